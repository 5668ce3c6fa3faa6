#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace Bowfolk {

class UnitArchetype;
class UnitSettings;

// The world's unit data assets by name ("Units/PlayerArcher"), each read once and shared read
// only, so every unit of a kind points at the same settings. A missing or broken asset is one
// error line and null (asking again gives null without another line).
class UnitDataLibrary final : public Engine::WorldSystem {
public:
    explicit UnitDataLibrary(Engine::World& world) : world_(&world) {}

    std::shared_ptr<const UnitSettings> Settings(std::string_view name);
    // Also null, after one error line, for an archetype whose size.x is 0 or less: it would take
    // no castle slot and its spawner would never get past it.
    std::shared_ptr<const UnitArchetype> Archetype(std::string_view name);

private:
    Engine::World* world_;
    std::map<std::string, std::shared_ptr<const UnitSettings>, std::less<>> settings_;
    std::map<std::string, std::shared_ptr<const UnitArchetype>, std::less<>> archetypes_;
};

}  // namespace Bowfolk
