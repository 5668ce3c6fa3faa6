/*
 * Setup stores the target and checks at once, then has every finished level check again; without a
 * level service the feature stays locked.
 */
#include "meta/features/level_reached_unlocker.h"

#include "battle/level/level_service.h"

namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {

void LevelReachedUnlocker::Setup(LevelReachedUnlockerSetup setup) {
    AFeatureUnlocker::Setup(std::move(setup));
    if (!levels_) return;
    levelFinished_ = levels_->OnLevelFinished.Subscribe([this](const ::Bowfolk::LevelInfo&) { Check(); });
}

bool LevelReachedUnlocker::IsUnlocked() {
    return levels_ && levels_->CurrentLevel() >= setup().TargetLevel;
}

}  // namespace Thornvale::Bowfolk::Meta::FeaturesUnlock
