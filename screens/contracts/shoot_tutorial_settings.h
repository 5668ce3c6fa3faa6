#pragma once
#include <cstdint>
#include <vector>

#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Bowfolk {
class AbilitiesConfig;
}

namespace Bowfolk {

// What the battle screen's shooting tutorial teaches on a level.
enum class ShootTutorialStage : int32_t {
    Off = 0,
    Aim = 1,
    AimWithTrajectory = 2,
    BombAbility = 3,
    DoubleArrowAbility = 4,
    ArmyAbility = 5,
};

inline constexpr Engine::EnumEntry kShootTutorialStageNames[] = {
    {"Off", 0},        {"Aim", 1}, {"AimWithTrajectory", 2}, {"BombAbility", 3}, {"DoubleArrowAbility", 4},
    {"ArmyAbility", 5}};
constexpr Engine::EnumNames FieldEnumNames(ShootTutorialStage) {
    return {"ShootTutorialStage", kShootTutorialStageNames};
}

// One entry of the tutorial list: a 0-based level id and the stage taught there (an ability
// stage runs on its ability's unlock level instead of the entry's own).
struct ShootTutorialInfo {
    int32_t Level = 0;
    ShootTutorialStage Stage = ShootTutorialStage::Off;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Level", Level);
        v.Field("Stage", Stage);
    }
};

// The shooting tutorial's data, loaded as the settings asset "Settings/ShootTutorialSettings":
// which levels teach what, and how close in angle (degrees) and power the aim must come to a
// guide path before it snaps onto it. The battle's aiming reads the snap ranges; the battle
// screen's tutorial reads the list (its look-ups are defined with the tutorial, in screens/battle).
class ShootTutorialSettings {
public:
    std::vector<ShootTutorialInfo> tutorialsInfo;
    // Aim snapping
    float SnapAngleRange = 15.0f;
    float SnapPowerRange = 10.0f;

    // The stage of the first entry that runs on `level`; false (and Off) when none does. An entry
    // with a stage this game does not know is left out with an error; a later entry on a level
    // already taken is left out with a warning.
    bool CheckOnTutorialLevel(const Thornvale::Bowfolk::AbilitiesConfig& config, int level,
                              ShootTutorialStage& stage) const;
    // The level id an entry runs on: an ability stage's unlock level, else the entry's own; -1
    // for a stage this game does not know.
    static int CheckAbilitiesLevel(const Thornvale::Bowfolk::AbilitiesConfig& config,
                                   const ShootTutorialInfo& info);

    void Visit(Engine::FieldVisitor& v) {
        v.Field("tutorialsInfo", tutorialsInfo);
        v.Field("SnapAngleRange", SnapAngleRange);
        v.Field("SnapPowerRange", SnapPowerRange);
        // A negative range would never snap and reads as a typo: it counts as 0.
        ClampRange("SnapAngleRange", SnapAngleRange);
        ClampRange("SnapPowerRange", SnapPowerRange);
    }

private:
    static void ClampRange(const char* name, float& range) {
        if (range >= 0.0f) return;
        Engine::Log::Warning("[ShootTutorialSettings] {} is {}; it cannot be below 0 and counts as 0", name,
                             range);
        range = 0.0f;
    }
};

}  // namespace Bowfolk
