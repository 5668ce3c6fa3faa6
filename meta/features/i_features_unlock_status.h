#pragma once
#include "engine/core/event.h"
#include "persistence/game_saves/game_save_components.h"

namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {

// Whether a menu feature is open now; Updated is raised after every won level, when the answer
// may have changed.
class IFeaturesUnlockStatus {
public:
    virtual ~IFeaturesUnlockStatus() = default;
    virtual bool IsUnlocked(Thornvale::Bowfolk::Save::FeatureKey feature) const = 0;
    virtual Engine::Event<>& Updated() = 0;
};

}  // namespace Thornvale::Bowfolk::Meta::FeaturesUnlock
