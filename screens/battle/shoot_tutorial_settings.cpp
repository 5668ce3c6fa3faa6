// The shooting tutorial's look-ups over its settings asset. They live with the tutorial, which
// is the only reader of the list and may use the ability unlock levels.
#include "screens/contracts/shoot_tutorial_settings.h"

#include "persistence/game_configs/abilities_config.h"

namespace Bowfolk {

namespace {

bool IsKnownStage(ShootTutorialStage stage) {
    const int32_t value = static_cast<int32_t>(stage);
    return value >= static_cast<int32_t>(ShootTutorialStage::Off) &&
           value <= static_cast<int32_t>(ShootTutorialStage::ArmyAbility);
}

}  // namespace

int ShootTutorialSettings::CheckAbilitiesLevel(const Thornvale::Bowfolk::AbilitiesConfig& config,
                                               const ShootTutorialInfo& info) {
    switch (info.Stage) {
        case ShootTutorialStage::BombAbility:
            return config.BombAbilityLevel;
        case ShootTutorialStage::DoubleArrowAbility:
            return config.DoubleArrowAbilityLevel;
        case ShootTutorialStage::ArmyAbility:
            return config.ArmyAbilityLevel;
        default:
            return IsKnownStage(info.Stage) ? info.Level : -1;
    }
}

bool ShootTutorialSettings::CheckOnTutorialLevel(const Thornvale::Bowfolk::AbilitiesConfig& config, int level,
                                                 ShootTutorialStage& stage) const {
    stage = ShootTutorialStage::Off;
    bool found = false;
    // The whole list is walked so that a doubled level is reported, not silently shadowed.
    for (size_t i = 0; i < tutorialsInfo.size(); ++i) {
        const ShootTutorialInfo& entry = tutorialsInfo[i];
        if (!IsKnownStage(entry.Stage)) {
            Engine::Log::Error(
                "[ShootTutorialSettings] Entry {} has the stage {}, which no ability or lesson "
                "of this game has; the entry is left out",
                i, static_cast<int32_t>(entry.Stage));
            continue;
        }
        if (CheckAbilitiesLevel(config, entry) != level) continue;
        if (found) {
            Engine::Log::Warning(
                "[ShootTutorialSettings] Entry {} teaches level id {} too; the first entry for "
                "that level wins and this one is left out",
                i, level);
            continue;
        }
        stage = entry.Stage;
        found = true;
    }
    return found;
}

}  // namespace Bowfolk
