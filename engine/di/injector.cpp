#include "engine/di/injector.h"

#include "engine/di/di_container.h"

namespace Engine {

std::shared_ptr<void> Injector::GetErased(std::type_index type, std::string_view id, bool optional) {
    // Extra arguments answer plain requests for their types, each one once.
    if (extras_ && id.empty())
        for (ExtraArg& extra : *extras_)
            if (auto object = extra.Take(type)) return object;
    return container_->ResolveErased(type, id, optional);
}

std::vector<std::shared_ptr<void>> Injector::GetAllErased(std::type_index type) {
    return container_->ResolveAllErased(type, Lookup::Chain);
}

}  // namespace Engine
