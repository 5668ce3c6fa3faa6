/*
 * Declares a menu button that joins an upgrade service, a wallet and a reward service to a set of
 * optional widgets. The refresh methods build on each other: UpdateView calls UpdateButtonState,
 * which calls SetState, and may then call UpdateProgress. Services are set by Inject, which has to
 * run before Start, where the event subscriptions are made.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/screens/slingshot_upgrade_rewards.h"

namespace Engine {
class Button;
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Bowfolk {
class IAdvertiser;
namespace Davizer {
class IRewardService;
}
}  // namespace Bowfolk

namespace SlingshotGame {

class ISlingshotGameStatistics;
class SlingshotGameSettings;

// One coin-paid upgrade on the mode's menu: its level, value, price and milestone progress; a tap
// buys the next level, or takes it for a rewarded action when the player can not afford it.
class SlingshotUpgradeButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotUpgradeButton)

public:
    static constexpr float TweenDuration = 0.25f;
    // Negative, so the purchase punch shrinks the button, while the positive bar bump enlarges the
    // bar.
    static constexpr float BuyScalePower = -0.1f;
    static constexpr float ProgressBumpScalePower = 0.2f;
    static constexpr float ProgressBumpDuration = 0.3f;
    static constexpr float ProgressFlashAlpha = 0.75f;
    static constexpr float ProgressFlashInDuration = 0.08f;
    // Fade-in and fade-out together take 0.26 seconds, so the flash is over before the 0.3-second
    // bump ends and the bar is reset.
    static constexpr float ProgressFlashOutDuration = 0.18f;
    static constexpr float FailShakePositionPower = 20.0f;
    static constexpr int FailShakeVibrato = 25;
    static constexpr float kRewardBlockSeconds = 0.5f;
    static const Engine::Color InsufficientFundsPriceColor;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    SlingshotUpgradeType Type() const { return type_; }
    UpgradeButtonState CurrentState() const { return currentState_; }
    bool RewardInProgress() const { return rewardInProgress_; }

    // Does nothing without the upgrade service. Pass false to leave the bar untouched while the
    // rest is refreshed.
    void UpdateView(bool updateProgress);
    // The button's tap.
    void TryLevelUp();
    // Chooses the state afresh from the services; SetState applies a given one without checking
    // that it fits.
    void UpdateButtonState();
    void SetState(UpgradeButtonState state);
    void UpdateProgress();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelUp(SlingshotUpgradeType type);
    // Only the feedback belongs to the button; the grant runs on its own.
    Engine::Owned<void> LevelUpForReward();
    void PlayUpgradeFeedback();
    void PlayFailFeedback();
    void PlayFullProgressAnimation();
    void PlaySound(const std::string& name, bool restart);
    void PlayTaptic(const std::string& name);
    // Levels per filled bar, at least 1. With 1 every level fills the bar and counts as a
    // milestone.
    int Milestone() const;
    Thornvale::UI::UIController* controller() const;

    std::shared_ptr<ISlingshotUpgradesService> Upgrades_;
    std::shared_ptr<Thornvale::Wallet::IWallet> Wallet_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController_;
    std::shared_ptr<SlingshotGameSettings> Settings_;
    std::shared_ptr<Bowfolk::Davizer::IRewardService> RewardService_;
    std::shared_ptr<Bowfolk::IAdvertiser> Advertiser_;
    std::shared_ptr<ISlingshotGameStatistics> Statistics_;

    SlingshotUpgradeType type_ = SlingshotUpgradeType::LaunchForce;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> level_;
    Engine::Ref<Engine::Text> value_;
    Engine::Ref<Engine::Text> price_;
    std::string valuePostfix_;
    // All of these images get the same sprite, the icon named by the upgrade's state.
    std::vector<Engine::Ref<Engine::Image>> icon_;
    Engine::Ref<Engine::Slider> progress_;
    Engine::Ref<Engine::Image> whiteProgressSprite_;
    Engine::Ref<Engine::Image> priceIcon_;
    // This and the next are sprite names put on the price icon, not references to images of their
    // own.
    std::string rewardedAdIcon_;
    std::string davizerIcon_;
    Engine::Ref<Engine::Image> greyButton_;
    Engine::Ref<Engine::Image> greyIcon_;
    Engine::Ref<Engine::ParticleSystem> upgradeParticle_;

    // Holds until the first refresh in Start, and for good when there is no upgrade service; taps
    // are ignored in that case.
    UpgradeButtonState currentState_ = UpgradeButtonState::EnoughMoney;
    // True from just before the rewarded grant starts until it has ended, whether granted, refused
    // or failed.
    bool rewardInProgress_ = false;
    std::string defaultPriceIcon_;
    // Shared by the purchase punch and the fail shake, so the newer feedback ends the older.
    Engine::Tween buttonTween_;
    // Kept apart from the button's tween because it moves the slider, and both can run after one
    // purchase.
    Engine::Sequence progressTween_;

    // OnDestroy disconnects each of these four; a new subscription has to be added there too.
    Engine::Connection clicked_;
    Engine::Connection levelUp_;
    Engine::Connection walletUpdated_;
    Engine::Connection rewardsUpdated_;
};

}  // namespace SlingshotGame
