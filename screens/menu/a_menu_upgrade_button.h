#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/routines/owned.h"
#include "engine/tween/tween.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class SignalBus;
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
namespace Thornvale::Bowfolk {
class BalanceConfig;
class FeaturesConfig;
namespace Save {
class EconomySave;
}
}  // namespace Thornvale::Bowfolk

namespace Bowfolk {

class IMenuUpgradeScene;
class TapticSettings;
class UILetterings;
namespace Davizer {
class IRewardService;
}

// The base of the main menu's upgrade buttons: the next upgrade's level and gold price, and one of
// five states that decides what a tap does (buy, upgrade for free after a rewarded action, or say
// why not). The subclasses say what is upgraded and pick the state in UpdateView.
class AMenuUpgradeButton : public Engine::Component {
public:
    enum class UpgradeButtonState : int32_t {
        EnoughMoney = 0,
        Ads = 1,
        MaxLevel = 2,
        NotEnoughMoney = 3,
        Unavailable = 4
    };

    static constexpr float kTweenDuration = 0.25f;
    static constexpr float kScalePower = -0.1f;
    static constexpr float kShakePosPower = 20.0f;
    static constexpr int kShakeVibrato = 25;
    // How long a gold tap keeps the menu from taking more input, in seconds.
    static constexpr float kUpgradeBlockSeconds = 0.3f;
    // How long a tap that asks for a rewarded action blocks input, in seconds.
    static constexpr float kAdsBlockSeconds = 0.5f;
    static constexpr const char* kPlacementPrefix = "menu_screen_free_";

    // Raised by the subclasses after each completed upgrade step.
    Engine::Event<> OnUpgrade;
    // Raised by the subclasses when an upgrade paid by a rewarded action begins.
    Engine::Event<> OnUpgradeWithAds;

    UpgradeButtonState CurrentState() const { return currentState_; }
    int32_t CurrentPrice() const { return currentPrice_; }
    Engine::Text* CostLabel() const;
    Engine::Button* button() const { return button_.Get(); }

    // The button's tap.
    void TryUpgrade();

    virtual void UpdateView() = 0;

    void SetEnoughMoneyState();
    void SetAdsState(std::function<void()> upgradeCallback);
    void SetMaxLevelState(bool isMaxLevel);
    void SetNotEnoughMoneyState();
    void SetUnavailableState();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    virtual std::string placement() const = 0;
    virtual void Upgrade() = 0;
    virtual void UpgradeWithAds();
    virtual void UpgradeWithMaxLevel() = 0;
    virtual void UpgradeWithUnavailable() = 0;
    virtual std::string GetInfoHighlightText() const { return infoHighlightText_; }
    // Runs after every state setter, for a subclass's extra look of a state.
    virtual void OnStateSet() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shared steps of the subclasses.
    void UpdateLevel(int32_t level);
    void UpdateInfo(bool isMaxLevel);
    void NotAvailable(const std::string& reason);
    void PlayBuyAnimation();
    void PlayUpgradeParticle();
    void PlayUpgradeTaptics();
    void PlaySound(const std::string& sound);
    // Whether the wallet covers `price` gold.
    bool CanSpendGold(int32_t price) const;
    // Spends `price` gold; false (nothing spent) when the wallet does not cover it.
    bool TrySpendGold(int32_t price);
    // A tap whose spend the wallet refused: the price or the balance changed since the last
    // refresh (two taps in one frame, a button no panel refreshes). The button looks again and
    // says why nothing happened.
    void SpendRefused();
    void FireUpgradeSignal(const std::string& upgradeType, bool free, int32_t level);

    Engine::Owned<void> ShowAds();

    std::shared_ptr<IMenuUpgradeScene> scene_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Davizer::IRewardService> rewardService_;
    std::shared_ptr<Engine::SignalBus> signalBus_;

    int32_t currentPrice_ = 0;
    Engine::Tween buttonTween_;
    std::function<void()> adsUpgradeCallback_;

private:
    Thornvale::UI::UIController* controller() const;
    void UpdateAdIcon();
    // The grey tint on the icon and coin (a tint stands for the greyed-out material).
    // The two grey states that still show the price: too dear now, or nowhere to put it.
    void SetGreyPriceState(UpgradeButtonState state, const Engine::Color& costColor);
    void SetGrey(bool grey);
    void SetBackground(const std::string& sprite);
    void SetCost(const std::string& text, const Engine::Color* color);
    void SubscribeRewards(bool subscribe);
    void PlayFailAnimation();

    UpgradeButtonState currentState_ = UpgradeButtonState::EnoughMoney;

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> levelLabel_;
    Engine::Ref<Engine::Text> costLabel_;
    Engine::Ref<Engine::Text> maxLevelLabel_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Image> iconCoin_;
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::GameObject> info_;
    Engine::Ref<Engine::Text> infoLabel_;
    std::string infoText_;
    std::string infoHighlightText_;
    std::string infoHighlightColorTag_ = "<color=#FFD43B>";
    std::string whiteMenu_;
    std::string greyMenu_;
    std::string whiteCoin_;
    std::string adsIcon_;
    std::string davizerIcon_;
    Engine::Color greyMaterial_ = Engine::Color(0.55f, 0.55f, 0.55f, 1.0f);
    Engine::Color notEnoughMoneyCostColor_ = Engine::Color(1.0f, 0.38039216f, 0.38039216f, 1.0f);
    Engine::Ref<Engine::ParticleSystem> upgradeParticle_;
    std::string upgradeTapticsName_;
    std::string failTapticsName_;
    std::shared_ptr<const TapticSettings> upgradeTaptics_;
    std::shared_ptr<const TapticSettings> failTaptics_;
    Engine::Ref<UILetterings> uiLetterings_;
    Engine::Ref<Engine::RectTransform> startLetteringsPos_;
    std::string notAvailableSFX_;

    Engine::Connection click_;
    Engine::Connection rewardsUpdated_;
};

}  // namespace Bowfolk
