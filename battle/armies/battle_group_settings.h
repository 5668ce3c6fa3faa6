#pragma once
#include <memory>
#include <string>

#include "engine/core/fwd.h"
#include "engine/math/vector2.h"

namespace Bowfolk {
class UnitArchetype;
}

// A data asset describing a group's spacing for one archetype; kept for content, no battle
// code reads it.
class BattleGroupSettings {
public:
    const std::shared_ptr<const Bowfolk::UnitArchetype>& UnitArchetype() const { return unitArchetype_; }
    const Engine::Vector2& Size() const { return size_; }
    float StepBetweenUnits() const { return stepBetweenUnits_; }
    float StepBetweenColumns() const { return stepBetweenColumns_; }

    // The archetype is read by name from the world's unit data.
    void Visit(Engine::FieldVisitor& v, Engine::World& world);

private:
    std::string unitArchetypeName_;
    std::shared_ptr<const Bowfolk::UnitArchetype> unitArchetype_;
    Engine::Vector2 size_;
    float stepBetweenUnits_ = 0.0f;
    float stepBetweenColumns_ = 0.0f;
};
