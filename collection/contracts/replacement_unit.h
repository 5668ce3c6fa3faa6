#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {
class Material;
}
namespace Bowfolk {
class UnitArchetype;
}

namespace Gods::Processors {

// One unit to place on a castle slot: its kind, an optional skin material and whether it pops in
// with its spawn effect (the spawner plays it once and clears the flag).
class ReplacementUnit {
public:
    ReplacementUnit() = default;
    ReplacementUnit(const Bowfolk::UnitArchetype* archetype, int32_t weight, bool needSpawnVFX,
                    std::shared_ptr<Engine::Material> material)
        : Archetype(archetype), Weight(weight), NeedSpawnVFX(needSpawnVFX), Material(std::move(material)) {}

    // Unit data assets are shared and outlive every placement.
    const Bowfolk::UnitArchetype* Archetype = nullptr;
    // Not read by the battle.
    int32_t Weight = 1;
    bool NeedSpawnVFX = false;
    std::shared_ptr<Engine::Material> Material;
};

}  // namespace Gods::Processors
