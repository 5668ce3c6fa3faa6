#pragma once
#include "battle/units/player_ability.h"
#include "battle/units/spawn_group_info.h"

namespace Bowfolk {

// Adds one battle group to the player's army; it marches with the army in the player's turns.
class ArmyAbility final : public PlayerAbility {
public:
    ArmyAbility() : PlayerAbility("Army", Thornvale::Bowfolk::AbilityType::Army) {}
    void Apply(const AbilityContext& context) override;
    void Visit(Engine::FieldVisitor& v) override;

    const Armies::SpawnGroupInfo& spawnGroupInfo() const { return spawnGroupInfo_; }
    Armies::SpawnGroupInfo& spawnGroupInfo() { return spawnGroupInfo_; }

private:
    Armies::SpawnGroupInfo spawnGroupInfo_;
};

}  // namespace Bowfolk
