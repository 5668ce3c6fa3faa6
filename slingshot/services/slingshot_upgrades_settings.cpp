/*
 * Looks up upgrade tuning and maps the settings to their stored fields. A caller first finds the
 * setup for an upgrade type, then asks that setup for a level. Both lookups return pointers into
 * the settings' own vectors, or null when there is nothing to point at, so a result must be
 * checked and must not be kept across a reload or a change of those vectors. The two Visit methods
 * run the same field list for reading and writing, apart from the jetpack presence flag, which is
 * set on reading alone.
 */
#include "slingshot/services/slingshot_upgrades_settings.h"

#include <algorithm>

namespace SlingshotGame {

// Levels outside the list are held to its ends, so callers may pass any stored level. With three
// levels, last is 2: level 7 gives entry 2 and level -1 gives entry 0.
const SlingshotUpgradeLevelSetup* SlingshotUpgradeSetup::SetupFor(int level) const {
    // Must come before the clamp: an empty list would make last -1, and std::clamp is undefined
    // when its upper bound is below its lower one.
    if (Levels.empty()) return nullptr;
    const int last = static_cast<int>(Levels.size()) - 1;
    return &Levels[static_cast<size_t>(std::clamp(level, 0, last))];
}

// The strings are the keys of the stored data, so renaming one cuts it off from assets already
// written with the old key.
void SlingshotJetpackUpgradeSetup::Visit(Engine::FieldVisitor& v) {
    v.Field("FreeAccessDuration", FreeAccessDuration);
    v.Field("RewardedAccessDuration", RewardedAccessDuration);
    v.Field("Duration", Duration);
    v.Field("Distance", Distance);
    v.Field("BoostAngle", BoostAngle);
    v.Field("MaxHorizontalSpeed", MaxHorizontalSpeed);
    v.Field("RecoveryDuration", RecoveryDuration);
    v.Field("MaxFallSpeed", MaxFallSpeed);
    v.Field("MinimumUpwardSpeed", MinimumUpwardSpeed);
    v.Field("TransitionPercent", TransitionPercent);
    v.Field("UnlockAtAerodynamicsLevel", UnlockAtAerodynamicsLevel);
}

// A linear search in list order: when a type is listed twice, the first setup wins and the later
// one has no effect here.
const SlingshotUpgradeSetup* SlingshotUpgradesSettings::SetupFor(SlingshotUpgradeType type) const {
    for (const SlingshotUpgradeSetup& setup : Setups)
        if (setup.Type == type) return &setup;
    return nullptr;
}

void SlingshotUpgradesSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("Setups", Setups);
    // Jetpack has usable defaults, so its values alone can't tell a missing setup from a real one;
    // the key's presence is asked instead. Any answer other than Present counts as no jetpack. A
    // write leaves the flag as it was.
    if (v.IsReading()) HasJetpackSetup = v.Peek("Jetpack") == Engine::FieldPresence::Present;
    v.Field("Jetpack", Jetpack);
    v.Field("MilestoneStep", MilestoneStep);
}

}  // namespace SlingshotGame
