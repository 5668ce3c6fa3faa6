/*
 * Runs a menu upgrade button as a small state machine. The state setters record one of five states
 * and paint price, icon, tint and background to match; a tap then goes to TryUpgrade, which acts
 * on the recorded state alone. In the ads state the button also follows the reward service and
 * keeps a callback to run once the reward is earned. The remaining methods give the feedback for a
 * bought or refused upgrade and pass gold spending to the wallet.
 */
#include "screens/menu/a_menu_upgrade_button.h"

#include <fmt/format.h>

#include "battle/units/settings_assets.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/game/progression_signals.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "framework/ui/ui_controller.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/battle/ui_letterings.h"
#include "screens/menu/menu_upgrade_scene.h"

namespace Bowfolk {

namespace {
const Engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// Both overloads accept an unset target, so a template may leave optional parts out. This one
// switches the object itself, the other the object its component sits on.
void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
template <typename T>
void SetActive(const Engine::Ref<T>& ref, bool active) {
    if (T* live = ref.Get()) live->gameObject().SetActive(active);
}
}  // namespace

void AMenuUpgradeButton::Inject(Engine::Injector& injector) {
    scene_ = ResolveUpgradeScene(injector, world());
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    balance_ = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
    economySave_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    features_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    rewardService_ = injector.TryGet<Davizer::IRewardService>();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
}

void AMenuUpgradeButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("levelLabel", levelLabel_);
    v.Field("costLabel", costLabel_);
    v.Field("maxLevelLabel", maxLevelLabel_);
    v.Field("icon", icon_);
    v.Field("iconCoin", iconCoin_);
    v.Field("background", background_);
    v.Field("info", info_);
    v.Field("infoLabel", infoLabel_);
    v.Field("infoText", infoText_);
    v.Field("infoHighlightText", infoHighlightText_);
    v.Field("infoHighlightColorTag", infoHighlightColorTag_);
    v.Field("whiteMenu", whiteMenu_);
    v.Field("greyMenu", greyMenu_);
    v.Field("whiteCoin", whiteCoin_);
    v.Field("adsIcon", adsIcon_);
    v.Field("davizerIcon", davizerIcon_);
    v.Field("greyMaterial", greyMaterial_);
    v.Field("notEnoughMoneyCostColor", notEnoughMoneyCostColor_);
    v.Field("upgradeParticle", upgradeParticle_);
    v.Field("upgradeTaptics", upgradeTapticsName_);
    v.Field("failTaptics", failTapticsName_);
    v.Field("uiLetterings", uiLetterings_);
    v.Field("startLetteringsPos", startLetteringsPos_);
    v.Field("notAvailableSFX", notAvailableSFX_);
}

Engine::Text* AMenuUpgradeButton::CostLabel() const {
    return costLabel_.Get();
}

Thornvale::UI::UIController* AMenuUpgradeButton::controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

void AMenuUpgradeButton::Awake() {
    // The names filled in through Visit are turned into taptics once here, so a tap only has to
    // play them.
    upgradeTaptics_ = LoadSettingsTaptic(world(), upgradeTapticsName_, "AMenuUpgradeButton");
    failTaptics_ = LoadSettingsTaptic(world(), failTapticsName_, "AMenuUpgradeButton");
    UpdateInfo(false);
}

void AMenuUpgradeButton::OnEnable() {
    if (Engine::Button* tap = button_.Get()) click_ = tap->onClick().Subscribe([this] { TryUpgrade(); });
}

void AMenuUpgradeButton::OnDisable() {
    click_.Disconnect();
    // SetAdsState makes this subscription, not OnEnable, so it returns only when the ads state is
    // set again.
    rewardsUpdated_.Disconnect();
}

void AMenuUpgradeButton::OnDestroy() {
    // A tween still running would go on moving a transform that is being destroyed.
    if (buttonTween_.IsActive()) buttonTween_.Kill();
}

void AMenuUpgradeButton::TryUpgrade() {
    // Uses the state last set and does not compare price and wallet again, so a change in either
    // counts here only after a setter has run.
    switch (currentState_) {
        case UpgradeButtonState::EnoughMoney:
            if (auto* ui = controller()) ui->BlockScreen(kUpgradeBlockSeconds);
            Upgrade();
            break;
        case UpgradeButtonState::Ads:
            // The tap handler cannot wait for the ad, so the coroutine is left to run on its own.
            ShowAds().Forget();
            break;
        case UpgradeButtonState::MaxLevel:
            UpgradeWithMaxLevel();
            break;
        case UpgradeButtonState::NotEnoughMoney:
        case UpgradeButtonState::Unavailable:
            // Both grey states take the same refusal path; they differ only in how the price is
            // coloured.
            if (auto* ui = controller()) ui->BlockScreen(kUpgradeBlockSeconds);
            UpgradeWithUnavailable();
            break;
    }
}

Engine::Owned<void> AMenuUpgradeButton::ShowAds() {
    Thornvale::UI::UIController* ui = controller();
    // Without a controller the connection counts as present, but then no popup can be shown
    // either.
    const bool online = ui ? ui->CheckInternetConnection(true) : true;
    if (ui) ui->BlockScreen(kAdsBlockSeconds);
    // The same placement string is used to ask for availability and to request the reward, so the
    // two calls cannot disagree.
    const std::string where = kPlacementPrefix + placement();
    if (rewardService_ && rewardService_->IsRewardAvailable(where)) {
        // Held by value: the service outlives this frame even if the menu goes meanwhile.
        std::shared_ptr<Davizer::IRewardService> rewards = rewardService_;
        const Davizer::Result result = co_await rewards->TryGetReward(where);
        if (Davizer::ShouldReceiveReward(result)) UpgradeWithAds();
        // Leaves before the popup below: an ad that ends without a reward changes nothing and
        // shows no network message from here.
        co_return;
    }
    // Reached when no reward is available. If the connection check failed, this line stays silent
    // and only that check has dealt with the problem.
    if (online && ui) ui->ShowNetworkProblemPopup();
}

void AMenuUpgradeButton::UpgradeWithAds() {
    // Calling an empty std::function throws, hence the test. The callback stays stored after use
    // until the next SetAdsState replaces it.
    if (adsUpgradeCallback_) adsUpgradeCallback_();
}

void AMenuUpgradeButton::UpdateLevel(int32_t level) {
    // Levels count from 0 and are shown from 1, so level 0 reads "LVL 1". Widening to 64 bits
    // before adding keeps the largest int32_t, 2147483647, from overflowing.
    if (Engine::Text* label = levelLabel_.Get()) label->SetText(fmt::format("LVL {}", int64_t{level} + 1));
}

void AMenuUpgradeButton::UpdateInfo(bool isMaxLevel) {
    // A missing features config hides the info, just as a switched-off flag or the maximum level
    // does.
    const bool shown = features_ && features_->UpgradeButtonsInfoEnabled && !isMaxLevel;
    SetActive(info_.Get(), shown);
    if (!shown) return;
    // The template field supplies the opening colour tag and the closing one is added here, so the
    // field must hold one opening tag. Only the highlight text is coloured; infoText_ follows it
    // after a space.
    if (Engine::Text* label = infoLabel_.Get())
        label->SetText(infoHighlightColorTag_ + GetInfoHighlightText() + "</color> " + infoText_);
}

void AMenuUpgradeButton::SetGrey(bool grey) {
    // White is the neutral tint: it gives the sprites their own colours back after a grey state.
    const Engine::Color& tint = grey ? greyMaterial_ : kWhite;
    if (Engine::Image* image = icon_.Get()) image->SetColor(tint);
    if (Engine::Image* image = iconCoin_.Get()) image->SetColor(tint);
}

void AMenuUpgradeButton::SetBackground(const std::string& sprite) {
    // An empty name keeps the current background instead of clearing it.
    if (Engine::Image* image = background_.Get(); image && !sprite.empty()) image->SetSpriteName(sprite);
}

void AMenuUpgradeButton::SetCost(const std::string& text, const Engine::Color* color) {
    Engine::Text* cost = costLabel_.Get();
    if (!cost) return;
    cost->SetText(text);
    // A null colour leaves the label's colour as it is.
    if (color) cost->SetColor(*color);
}

void AMenuUpgradeButton::SubscribeRewards(bool subscribe) {
    // Dropping the old connection first means that setting the ads state twice still leaves one
    // handler; with `subscribe` false this is the whole effect.
    rewardsUpdated_.Disconnect();
    if (subscribe && rewardService_)
        rewardsUpdated_ = rewardService_->Updated().Subscribe([this] { UpdateView(); });
}

void AMenuUpgradeButton::SetEnoughMoneyState() {
    currentState_ = UpgradeButtonState::EnoughMoney;
    // Prints currentPrice_ as it stands, so the price must be stored before this setter is called.
    SetCost(fmt::format("{}", currentPrice_), &kWhite);
    // The ads state puts another sprite on this same image, so the coin has to be restored when
    // leaving it.
    if (Engine::Image* coin = iconCoin_.Get(); coin && !whiteCoin_.empty()) coin->SetSpriteName(whiteCoin_);
    SetGrey(false);
    SetBackground(whiteMenu_);
    SubscribeRewards(false);
    if (Engine::Button* tap = button_.Get()) tap->SetInteractable(true);
    UpdateInfo(false);
    // Comes last, when the state and all its visuals are already in place.
    OnStateSet();
}

void AMenuUpgradeButton::SetAdsState(std::function<void()> upgradeCallback) {
    currentState_ = UpgradeButtonState::Ads;
    // Only the label changes: currentPrice_ keeps its value while "FREE" is shown.
    SetCost("FREE", &kWhite);
    UpdateAdIcon();
    SetGrey(false);
    SetBackground(whiteMenu_);
    // While an ad is on offer, each reward service update refreshes the view, so the button can
    // follow a change in availability.
    SubscribeRewards(true);
    adsUpgradeCallback_ = std::move(upgradeCallback);
    UpdateInfo(false);
    OnStateSet();
}

// Meant to be called with false as well: that swaps the maximum label for cost and coin but leaves
// currentState_ alone, so another setter must choose the state. Call it before SetAdsState, not
// after, because it ends the rewards subscription in either case.
void AMenuUpgradeButton::SetMaxLevelState(bool isMaxLevel) {
    SubscribeRewards(false);
    SetActive(maxLevelLabel_, isMaxLevel);
    SetActive(costLabel_, !isMaxLevel);
    SetActive(iconCoin_, !isMaxLevel);
    if (isMaxLevel) {
        currentState_ = UpgradeButtonState::MaxLevel;
        SetGrey(true);
        SetBackground(greyMenu_);
    }
    UpdateInfo(isMaxLevel);
    OnStateSet();
}

void AMenuUpgradeButton::SetNotEnoughMoneyState() {
    SetGreyPriceState(UpgradeButtonState::NotEnoughMoney, notEnoughMoneyCostColor_);
}

void AMenuUpgradeButton::SetUnavailableState() {
    SetGreyPriceState(UpgradeButtonState::Unavailable, kWhite);
}

void AMenuUpgradeButton::SetGreyPriceState(UpgradeButtonState state, const Engine::Color& costColor) {
    currentState_ = state;
    SetCost(fmt::format("{}", currentPrice_), &costColor);
    // Same restoration as in the affordable state, since the ads icon may still be on this image.
    if (Engine::Image* coin = iconCoin_.Get(); coin && !whiteCoin_.empty()) coin->SetSpriteName(whiteCoin_);
    SetGrey(true);
    SetBackground(greyMenu_);
    SubscribeRewards(false);
    UpdateInfo(false);
    OnStateSet();
}

void AMenuUpgradeButton::UpdateAdIcon() {
    Engine::Image* coin = iconCoin_.Get();
    if (!coin) return;
    // A single unit is enough: a balance of 1 picks davizerIcon_, while 0 or a missing wallet
    // picks adsIcon_.
    const bool davizer =
        wallet_ && wallet_->GetAmountOf<Thornvale::Wallet::Davizer>() > Thornvale::Wallet::Amount(0);
    const std::string& sprite = davizer ? davizerIcon_ : adsIcon_;
    if (!sprite.empty()) coin->SetSpriteName(sprite);
}

void AMenuUpgradeButton::NotAvailable(const std::string& reason) {
    if (UILetterings* letterings = uiLetterings_.Get()) {
        // Without a start marker the lettering begins at the default vector.
        const Engine::RectTransform* start = startLetteringsPos_.Get();
        letterings->ShowLettering(reason, start ? start->anchoredPosition() : Engine::Vector2());
    }
    if (TapticManager* taptics = TapticManager::Instance(world())) taptics->Play(failTaptics_);
    PlaySound(notAvailableSFX_);
    PlayFailAnimation();
}

void AMenuUpgradeButton::PlayFailAnimation() {
    // Completing the running tween, rather than killing it midway, brings the button to its end
    // pose, so quick repeated taps do not start each shake from a shifted position.
    if (buttonTween_.IsActive()) buttonTween_.Complete();
    // The handle is shared with PlayBuyAnimation, so the tween just ended may have been a scale
    // punch; the shake itself never touches scale.
    transform().SetLocalScale(Engine::Vector3::one());
    // Only the x component is set, so the button shakes sideways.
    buttonTween_ = Engine::Tweens::ShakePosition(transform(), kTweenDuration,
                                                 Engine::Vector3(kShakePosPower, 0, 0), kShakeVibrato, 90.0f,
                                                 false, true, Engine::ShakeRandomnessMode::Harmonic);
    buttonTween_.SetLink(gameObject());
}

void AMenuUpgradeButton::PlayBuyAnimation() {
    // Also ends a refusal shake that is still running, because both animations use this one
    // handle.
    if (buttonTween_.IsActive()) buttonTween_.Complete();
    transform().SetLocalScale(Engine::Vector3::one());
    buttonTween_ = Engine::Tweens::PunchScale(
        transform(), Engine::Vector3(kScalePower, kScalePower, kScalePower), kTweenDuration, 1, 1.0f);
    buttonTween_.SetLink(gameObject());
}

void AMenuUpgradeButton::PlayUpgradeParticle() {
    Engine::ParticleSystem* particle = upgradeParticle_.Get();
    if (!particle) return;
    // The effect's object may be inactive in the template, and an inactive one would not play.
    particle->gameObject().SetActive(true);
    // Stopping first lets a second upgrade in quick succession restart the effect instead of
    // running into the previous one.
    particle->Stop(true);
    particle->Play(true);
}

void AMenuUpgradeButton::PlayUpgradeTaptics() {
    if (TapticManager* taptics = TapticManager::Instance(world())) taptics->Play(upgradeTaptics_);
}

void AMenuUpgradeButton::PlaySound(const std::string& sound) {
    // An empty name means no sound is configured; returning here also avoids creating the sound
    // library for nothing.
    if (sound.empty()) return;
    if (auto* manager = SoundManager::Instance(world()))
        manager->PlaySound(world().GetOrCreateSystem<SoundDataLibrary>().Load(sound));
}

bool AMenuUpgradeButton::CanSpendGold(int32_t price) const {
    // Only asks and takes nothing; a missing wallet means the price cannot be paid.
    return wallet_ && wallet_->CanSpent(Thornvale::Wallet::Money(
                          Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(),
                          Thornvale::Wallet::Amount(price)));
}

bool AMenuUpgradeButton::TrySpendGold(int32_t price) {
    // Takes the gold when it returns true, so the caller must then grant the upgrade; a missing
    // wallet refuses.
    return wallet_ && wallet_->TrySpend(Thornvale::Wallet::Money(
                          Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(),
                          Thornvale::Wallet::Amount(price)));
}

void AMenuUpgradeButton::SpendRefused() {
    // The view is refreshed before the refusal feedback, so the button already reflects the
    // current balance when the message and shake appear.
    UpdateView();
    NotAvailable("Not enough money");
}

void AMenuUpgradeButton::FireUpgradeSignal(const std::string& upgradeType, bool free, int32_t level) {
    if (!signalBus_) return;
    // The level goes out unchanged, without the 1 that UpdateLevel adds for display: a 4 passed
    // here is sent as 4, while the label for 4 reads "LVL 5".
    signalBus_->Fire(Signals::UpgradeArmy{
        upgradeType, free ? Signals::CurrencyType::Free : Signals::CurrencyType::Coins, level});
}

}  // namespace Bowfolk
