#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/connection.h"
#include "engine/di/lifecycle_interfaces.h"
#include "meta/features/i_features_unlock_status.h"

namespace Engine {
class Injector;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
namespace Save {
class HeroesSave;
}
}  // namespace Thornvale::Bowfolk

namespace Bowfolk {
class LevelService;
}

namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {

using FeatureKey = Thornvale::Bowfolk::Save::FeatureKey;

// Works out, on every question, which menu features are open from the current level, the
// unlock levels of the remote config and the heroes the player owns; nothing of it is stored,
// so a config change can close a feature again.
class FeaturesUnlockStatus final : public IFeaturesUnlockStatus, public Engine::IInitializable {
public:
    // Levels for features that never open.
    static constexpr int32_t kNever = 2147483647;

    FeaturesUnlockStatus() = default;
    // Outside a container; any of them may be null (default unlock levels, level 0, no heroes).
    FeaturesUnlockStatus(std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> config,
                         std::shared_ptr<::Bowfolk::LevelService> levels,
                         std::shared_ptr<const Thornvale::Bowfolk::Save::HeroesSave> heroes);
    void Inject(Engine::Injector& injector);

    // Hears the won levels.
    void Initialize() override;

    bool IsUnlocked(FeatureKey feature) const override;
    // The level a feature opens at; kNever for features that never open by level.
    int32_t GetUnlockLevel(FeatureKey feature) const;
    int32_t CurrentLevel() const;
    int32_t OwnedHeroes() const;

    Engine::Event<>& Updated() override { return updated_; }

private:
    const Thornvale::Bowfolk::FeaturesConfig& Config() const;

    std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> config_;
    std::shared_ptr<::Bowfolk::LevelService> levels_;
    std::shared_ptr<const Thornvale::Bowfolk::Save::HeroesSave> heroes_;
    Engine::Event<> updated_;
    Engine::Connection levelFinished_;
};

}  // namespace Thornvale::Bowfolk::Meta::FeaturesUnlock
