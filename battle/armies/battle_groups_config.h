#pragma once
#include <cstdint>
#include <vector>

#include "battle/units/spawn_group_info.h"
#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
}

namespace Bowfolk::Armies {

// The enemy army as a level's content authors it: its groups in order, the heading of every
// spawned warrior, the march speed and the number of turns the march takes. It also reports the
// box that the army will occupy, for the level's bounds.
class BattleGroupsConfig : public Engine::Component {
    BOWFOLK_COMPONENT(BattleGroupsConfig)

public:
    // Slots counted per group at most (bounds of a bad count stay cheap).
    static constexpr int32_t kMaxUnitsPerGroup = 1000;

    void Inject(Engine::Injector& injector) override;

    // The box around every group's slots; a zero box at the configuration's own position when
    // it has no groups.
    Engine::Bounds GetBounds() const;

    const std::vector<SpawnGroupInfo>& groupsInfo() const { return groupsInfo_; }
    std::vector<SpawnGroupInfo>& groupsInfo() { return groupsInfo_; }
    float SpawnAngle = -90.0f;
    float Speed = 6.0f;
    int32_t StepsQuantity = 4;
    Engine::DiContainer* instantiator() const { return instantiator_; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    std::vector<SpawnGroupInfo> groupsInfo_;
    Engine::DiContainer* instantiator_ = nullptr;
};

}  // namespace Bowfolk::Armies
