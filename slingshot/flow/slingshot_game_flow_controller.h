#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/scene/component_registry.h"
#include "slingshot/contracts/slingshot_attempt_body_data.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Wallet {
class IBackpack;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class ISlingshotLevelProgressService;
class ISlingshotLevelProvider;
class ISlingshotUpgradesService;
class SlingshotShooter;

// Decides a settled shot's result: the distance joins the level's progress with the pose the
// stuntman came to rest in, its income goes to the backpack, and the level is completing when the
// finish was reached, else failing. The result screens' going on resets the attempt for the next
// launch.
class SlingshotGameFlowController final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotGameFlowController)

public:
    struct Services {
        Engine::SignalBus* SignalBus = nullptr;
        std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter;
        std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParent;
        std::shared_ptr<Thornvale::Wallet::IBackpack> Backpack;
        std::shared_ptr<ISlingshotUpgradesService> Upgrades;
        std::shared_ptr<ISlingshotLevelProgressService> LevelProgress;
        std::shared_ptr<ISlingshotLevelProvider> LevelProvider;
    };

    // floor(floor(d) × income) coins for d metres: floor(d) as an integer, times the income in
    // single precision, rounded down; a non-finite or negative result pays nothing.
    static int DistanceIncome(float distance, float income);

    void Inject(Engine::Injector& injector) override;
    void Use(Services services) { s_ = std::move(services); }

    // The distance income paid for the current attempt; 0 once it is reset.
    int LastReward() const { return lastReward_; }

    void OnShotSettled();
    // Ends the attempt at once as completing or failing with the shooter's distance so far, as
    // a settled shot would (the development build's level buttons); nothing once it has ended.
    void EndAttempt(bool completing);
    void ResetAttempt();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    SlingshotShooter* Shooter() const;
    // A settled shot's result: completing when `completing` says so, else when the finish was reached.
    void Settle(std::optional<bool> completing);
    // The stuntman's body as it lies now, relative to the live level; none without either.
    std::optional<SlingshotAttemptBodyData> CaptureBody() const;

    Services s_;
    bool settled_ = false;
    int lastReward_ = 0;
    std::vector<Engine::Connection> subscriptions_;
};

}  // namespace SlingshotGame
