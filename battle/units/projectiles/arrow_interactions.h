#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Engine {
class PhysicsMaterial;
}

namespace Bowfolk {

// What an arrow does when it strikes a surface: sinks in, bounces off, sinks in and sticks,
// vanishes, or nothing more (a unit).
enum class ArrowInteractions : int32_t { Pierce = 0, Bounce = 1, PierceAndAttach = 2, Destroy = 3, Unit = 4 };

inline constexpr Engine::EnumEntry kArrowInteractionsNames[] = {
    {"Pierce", 0}, {"Bounce", 1}, {"PierceAndAttach", 2}, {"Destroy", 3}, {"Unit", 4}};
constexpr Engine::EnumNames FieldEnumNames(ArrowInteractions) {
    return {"ArrowInteractions", kArrowInteractionsNames, 0, 4};
}

// One surface rule of an arrow kind: the physics material (by asset name, resolved once) and what
// the arrow does on it.
struct ArrowInteractionSetting {
    ArrowInteractions arrowInteractions = ArrowInteractions::Pierce;
    std::string materialName;
    std::shared_ptr<Engine::PhysicsMaterial> material;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("arrowInteractions", arrowInteractions);
        v.Field("material", materialName);
    }
};

}  // namespace Bowfolk
