/*
 * Maps an ability to its configured unlock level and exposes those levels to the field visitor,
 * along with the preview level, which GetLevelBy never returns.
 */
#include "persistence/game_configs/abilities_config.h"

namespace Thornvale::Bowfolk {

int32_t AbilitiesConfig::GetLevelBy(AbilityType type) const {
    switch (type) {
        case AbilityType::Bomb:
            return BombAbilityLevel;
        case AbilityType::DoublingArrows:
            return DoubleArrowAbilityLevel;
        case AbilityType::Army:
            return ArmyAbilityLevel;
        case AbilityType::Pig:
            return PigAbilityLevel;
        case AbilityType::Meteor:
            return MeteorAbilityLevel;
        default:
            // None lands here too. A plain "player level >= unlock level" test would pass for -1,
            // so a caller must handle it first.
            return -1;
    }
}

void AbilitiesConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("BombAbilityLevel", BombAbilityLevel);
    v.Field("DoubleArrowAbilityLevel", DoubleArrowAbilityLevel);
    v.Field("ArmyAbilityLevel", ArmyAbilityLevel);
    v.Field("PigAbilityLevel", PigAbilityLevel);
    v.Field("MeteorAbilityLevel", MeteorAbilityLevel);
    v.Field("LockedAbilityPreviewLevel", LockedAbilityPreviewLevel);
}

}  // namespace Thornvale::Bowfolk
