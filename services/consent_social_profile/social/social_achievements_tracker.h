#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/boot/i_late_initializable.h"
#include "services/consent_social_profile/social/achievement_ids.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}
namespace Bowfolk {
class Level;
}

namespace Ombrel::Social {

class ISocialService;

// Turns the game's signals into platform achievement unlocks and increments, and at start-up
// catches up on the heroes already owned. It keeps nothing between calls: every qualifying
// signal sends its request again and the platform holds the state. It starts each request and
// never waits for it, so no signal handler waits on the platform.
class SocialAchievementsTracker final : public Engine::IInitializable,
                                        public Engine::IDisposable,
                                        public Thornvale::Core::ILateInitializable {
public:
    SocialAchievementsTracker(std::shared_ptr<Engine::SignalBus> signalBus,
                              std::shared_ptr<ISocialService> social,
                              std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes,
                              std::shared_ptr<Thornvale::Core::IProvider<::Bowfolk::Level>> level,
                              std::shared_ptr<const AchievementIds> ids);
    explicit SocialAchievementsTracker(Engine::Injector& injector);

    // Subscribes to the ten signals.
    void Initialize() override;
    // Ends the subscriptions.
    void Dispose() override;
    // The heroes owned before this start: FirstHero, and HeroesRecruited by their count from three.
    void LateInitialize() override;

private:
    void Unlock(AchievementRole role);
    void Increment(AchievementRole role, int32_t steps);
    void OnUpgradeArmy(const std::string& upgradeType);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<ISocialService> social_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes_;
    std::shared_ptr<Thornvale::Core::IProvider<::Bowfolk::Level>> level_;
    std::shared_ptr<const AchievementIds> ids_;
    std::vector<Engine::Connection> subscriptions_;
};

}  // namespace Ombrel::Social
