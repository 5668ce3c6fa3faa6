#include "persistence/configs/config.h"

#include <algorithm>

namespace Thornvale::Configs {

void Config::MarkApplied() {
    applied_ = true;
    // A copy: a handler may remove itself.
    const auto handlers = appliedHandlers_;
    for (const auto& [id, handler] : handlers)
        if (handler) handler();
}

int Config::AddAppliedHandler(std::function<void()> handler) {
    const int id = nextHandlerId_++;
    appliedHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void Config::RemoveAppliedHandler(int id) {
    std::erase_if(appliedHandlers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Thornvale::Configs
