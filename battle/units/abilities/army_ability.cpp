/*
 * Passes a configured battle group to the player's side, resolving the group's archetype from its
 * name when it is not yet set.
 */
#include "battle/units/abilities/army_ability.h"

#include "battle/units/i_ability_side.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace Bowfolk {

void ArmyAbility::Apply(const AbilityContext& context) {
    // Raised before the checks, so listeners hear of the use even when no group is added.
    RaiseOnApply();
    IAbilitySide* side = context.player;
    if (!side || !side->HasArmyService()) {
        Engine::Log::Warning("[ArmyAbility] the player's side has no army service; no group is added");
        return;
    }
    // A found archetype is kept for later uses; one that stayed null is looked up again next time.
    if (!spawnGroupInfo_.Archetype && !spawnGroupInfo_.ArchetypeName.empty())
        if (Engine::World* world = context.World())
            spawnGroupInfo_.Archetype =
                world->GetOrCreateSystem<UnitDataLibrary>().Archetype(spawnGroupInfo_.ArchetypeName);
    side->AddBattleGroup(spawnGroupInfo_);
}

void ArmyAbility::Visit(Engine::FieldVisitor& v) {
    PlayerAbility::Visit(v);
    v.Field("spawnGroupInfo", spawnGroupInfo_);
}

}  // namespace Bowfolk
