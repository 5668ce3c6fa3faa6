#pragma once
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/tween/tween.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"

namespace SlingshotGame {

// The level-ups of one upgrade as a look follows them (an outfit, a skin, a pop): the service,
// one subscription to its event for that type, and the tier arithmetic of its milestone step.
class SlingshotUpgradeListener {
public:
    explicit SlingshotUpgradeListener(SlingshotUpgradeType type) : type_(type) {}

    // A new service drops the subscription to the old one.
    void Use(std::shared_ptr<ISlingshotUpgradesService> upgrades) {
        upgrades_ = std::move(upgrades);
        levelUp_ = {};
    }
    // Calls `handler` on every level-up of the type; once subscribed, later calls do nothing.
    void Listen(std::function<void()> handler) {
        if (!upgrades_ || levelUp_.connected()) return;
        levelUp_ = upgrades_->UpgradeLevelUpEvent().Subscribe([this, handler](SlingshotUpgradeType type) {
            if (type == type_) handler();
        });
    }
    void Stop() { levelUp_ = {}; }

    bool HasService() const { return upgrades_ != nullptr; }
    int Level() const { return upgrades_ ? upgrades_->UpgradeFor(type_).Level : 0; }
    // Every milestone step of levels is a tier; a step below 2 makes every level one.
    int Divisor() const {
        const int step = upgrades_ ? upgrades_->MilestoneStep() : 1;
        return step >= 2 ? step : 1;
    }
    int Tier() const { return Level() / Divisor(); }
    // The level just reached starts a tier.
    bool IsNewTier() const { return Level() % Divisor() == 0; }

private:
    SlingshotUpgradeType type_;
    std::shared_ptr<ISlingshotUpgradesService> upgrades_;
    Engine::Connection levelUp_;
};

// A look that pops on every level-up of one upgrade (the stuntman for aerodynamics, the sling
// for launch force): the ordinary effect on most levels, the stronger one on a tier's first.
class SlingshotLevelUpPop : public Engine::Component {
public:
    void Inject(Engine::Injector& injector) override;
    // Outside a scene's container (tests).
    void Use(std::shared_ptr<ISlingshotUpgradesService> upgrades);

    virtual void PlayAnimation() = 0;
    virtual void PlayTierUpgradeAnimation() = 0;
    bool IsPopping() const { return upgradeAnimation_.IsActive(); }

protected:
    explicit SlingshotLevelUpPop(SlingshotUpgradeType type) : UpgradesService_(type) {}
    void Start() override;
    void OnDestroy() override;
    // Ends a running pop at its end and pops the object again.
    void Pop();

private:
    void Listen();

    SlingshotUpgradeListener UpgradesService_;
    Engine::Tween upgradeAnimation_;
};

}  // namespace SlingshotGame
