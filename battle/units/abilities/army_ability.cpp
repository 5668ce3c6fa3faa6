#include "battle/units/abilities/army_ability.h"

#include "battle/sides/player_army_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace Bowfolk {

void ArmyAbility::Apply(const AbilityContext& context) {
    RaiseOnApply();
    PlayerArmyService* army = context.player ? context.player->ArmyService() : nullptr;
    if (!army) {
        Engine::Log::Warning("[ArmyAbility] the player's side has no army service; no group is added");
        return;
    }
    if (!spawnGroupInfo_.Archetype && !spawnGroupInfo_.ArchetypeName.empty())
        if (Engine::World* world = context.World())
            spawnGroupInfo_.Archetype =
                world->GetOrCreateSystem<UnitDataLibrary>().Archetype(spawnGroupInfo_.ArchetypeName);
    army->AddBattleGroup(spawnGroupInfo_);
}

void ArmyAbility::Visit(Engine::FieldVisitor& v) {
    PlayerAbility::Visit(v);
    v.Field("spawnGroupInfo", spawnGroupInfo_);
}

}  // namespace Bowfolk
