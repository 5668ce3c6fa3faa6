#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/scene/object_template.h"

namespace Thornvale::UI {

// The window templates found so far, by window class name, shared by every factory of a world
// for the world's life. Only templates that made a window of their class are kept, so a
// missing or wrong one is looked up again next time.
class WindowTemplateCache final : public Engine::WorldSystem {
public:
    explicit WindowTemplateCache(Engine::World& /*world*/) {}

    std::shared_ptr<const Engine::ObjectTemplate> Find(std::string_view key) const {
        const auto it = templates_.find(key);
        return it == templates_.end() ? nullptr : it->second;
    }
    void Store(std::string key, std::shared_ptr<const Engine::ObjectTemplate> windowTemplate) {
        templates_.emplace(std::move(key), std::move(windowTemplate));
    }
    size_t size() const { return templates_.size(); }

private:
    std::map<std::string, std::shared_ptr<const Engine::ObjectTemplate>, std::less<>> templates_;
};

}  // namespace Thornvale::UI
