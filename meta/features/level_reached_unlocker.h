#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/connection.h"
#include "meta/features/feature_unlocker.h"

namespace Bowfolk {
class LevelService;
}

namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {

// A feature that opens at a level.
struct LevelReachedUnlockerSetup final : IFeatureUnlockerSetup {
    FeatureKey FeatureKeyValue = FeatureKey::Shop;
    int32_t TargetLevel = 0;
    FeatureKey featureKey() const override { return FeatureKeyValue; }
};

// Opens its feature once the current level reaches the target; checks again after every won
// level until then.
class LevelReachedUnlocker final : public AFeatureUnlocker<LevelReachedUnlockerSetup> {
public:
    explicit LevelReachedUnlocker(std::shared_ptr<::Bowfolk::LevelService> levels)
        : levels_(std::move(levels)) {}
    void Setup(LevelReachedUnlockerSetup setup) override;

protected:
    bool IsUnlocked() override;

private:
    std::shared_ptr<::Bowfolk::LevelService> levels_;
    Engine::Connection levelFinished_;
};

}  // namespace Thornvale::Bowfolk::Meta::FeaturesUnlock
