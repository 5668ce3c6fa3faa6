#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace Bowfolk {

class ArrowSettings;

// The world's arrow settings assets by name ("Projectiles/PlayerArrowSettings"), each read,
// checked and resolved once and shared read only. A missing or broken asset is one error line
// and null (asking again gives null without another line).
class ArrowSettingsLibrary final : public Engine::WorldSystem {
public:
    explicit ArrowSettingsLibrary(Engine::World& world) : world_(&world) {}

    std::shared_ptr<const ArrowSettings> Settings(std::string_view name);

private:
    Engine::World* world_;
    std::map<std::string, std::shared_ptr<const ArrowSettings>, std::less<>> settings_;
};

}  // namespace Bowfolk
