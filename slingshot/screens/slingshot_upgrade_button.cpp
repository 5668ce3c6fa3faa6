/*
 * Runs one upgrade button from data to feedback. UpdateView copies the service's state into texts
 * and icons and has UpdateButtonState choose between coins, a rewarded action and a refusal; a tap
 * then follows the state chosen last. A coin purchase leaves the redraw to the service's level-up
 * event, which OnLevelUp answers with a plain refresh or with the full-bar bump first. Wallet and
 * reward events refresh the view too. A flag locks out further taps while a rewarded action runs.
 */
#include "slingshot/screens/slingshot_upgrade_button.h"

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
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "framework/ui/ui_controller.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "slingshot/contracts/i_slingshot_game_statistics.h"
#include "slingshot/gameplay/slingshot_game_settings.h"

namespace SlingshotGame {

const Engine::Color SlingshotUpgradeButton::InsufficientFundsPriceColor =
    Engine::Color(0.98f, 0.3f, 0.41f, 1.0f);

namespace {

// The invariant "0.##": at most two decimals, no trailing zeros.
std::string FormatValue(float value) {
    // Two fixed decimals guarantee a point, which stops the zero-trimming loop before it reaches
    // whole digits: 2.50 becomes 2.5, while 100.00 becomes "100." and then 100.
    std::string text = fmt::format("{:.2f}", static_cast<double>(value));
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 prints as -0.00 and trims to -0, which is shown as 0.
    return text == "-0" ? "0" : text;
}

void Show(Engine::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

void SlingshotUpgradeButton::Inject(Engine::Injector& injector) {
    Upgrades_ = injector.TryGet<ISlingshotUpgradesService>();
    Wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    UIController_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    Settings_ = injector.TryGet<SlingshotGameSettings>();
    RewardService_ = injector.TryGet<Bowfolk::Davizer::IRewardService>();
    Advertiser_ = injector.TryGet<Bowfolk::IAdvertiser>();
    Statistics_ = injector.TryGet<ISlingshotGameStatistics>();
}

void SlingshotUpgradeButton::Visit(Engine::FieldVisitor& v) {
    v.Field("type", type_);
    v.Field("button", button_);
    v.Field("level", level_);
    v.Field("value", value_);
    v.Field("price", price_);
    v.Field("valuePostfix", valuePostfix_);
    v.Field("icon", icon_);
    v.Field("progress", progress_);
    // The flash image over the bar; its name says image so nobody reads it as a picture name.
    v.Field("progressFlash", whiteProgressSprite_);
    v.Field("priceIcon", priceIcon_);
    v.Field("rewardedAdIcon", rewardedAdIcon_);
    v.Field("davizerIcon", davizerIcon_);
    v.Field("greyButton", greyButton_);
    v.Field("greyIcon", greyIcon_);
    v.Field("upgradeParticle", upgradeParticle_);
}

Thornvale::UI::UIController* SlingshotUpgradeButton::controller() const {
    return UIController_ ? UIController_->instance() : nullptr;
}

void SlingshotUpgradeButton::Start() {
    // Must come before the first UpdateView: the rewarded state puts another sprite on this icon,
    // and the original name would then be lost.
    if (Engine::Image* icon = priceIcon_.Get()) defaultPriceIcon_ = icon->spriteName();
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] { TryLevelUp(); });
    if (Upgrades_)
        levelUp_ = Upgrades_->UpgradeLevelUpEvent().Subscribe(
            [this](SlingshotUpgradeType type) { OnLevelUp(type); });
    // Coins and rewards can change the button's state without any level change, so both events
    // redraw it.
    if (Wallet_) walletUpdated_ = Wallet_->UpdatedEvent().Subscribe([this] { UpdateView(true); });
    if (RewardService_) rewardsUpdated_ = RewardService_->Updated().Subscribe([this] { UpdateView(true); });
    UpdateView(true);
}

void SlingshotUpgradeButton::OnDestroy() {
    // The callbacks capture this object, so none may stay connected once it is destroyed.
    clicked_.Disconnect();
    levelUp_.Disconnect();
    walletUpdated_.Disconnect();
    rewardsUpdated_.Disconnect();
    if (buttonTween_.IsActive()) buttonTween_.Kill();
    // The sequence's completion callback also captures this object.
    if (progressTween_.IsActive()) progressTween_.Kill();
}

int SlingshotUpgradeButton::Milestone() const {
    const int step = Upgrades_ ? Upgrades_->MilestoneStep() : 1;
    // A step below 2 counts as 1, also when the service is missing. This keeps the remainders
    // taken with it from dividing by zero.
    return step < 2 ? 1 : step;
}

void SlingshotUpgradeButton::UpdateView(bool updateProgress) {
    if (!Upgrades_) return;
    const UpgradeState state = Upgrades_->UpgradeFor(type_);
    if (Engine::Text* text = value_.Get()) text->SetText(FormatValue(state.Value) + valuePostfix_);
    // Levels count from 0 in the service and from 1 on screen. The sum is made in 64 bits, so the
    // largest int level does not overflow.
    if (Engine::Text* text = level_.Get()) text->SetText(fmt::format("LV.{}", int64_t{state.Level} + 1));
    if (Engine::Text* text = price_.Get()) text->SetText(std::to_string(state.Price));
    for (const Engine::Ref<Engine::Image>& ref : icon_)
        if (Engine::Image* image = ref.Get()) image->SetSpriteName(state.Icon);
    // Has to follow the price text above, because SetState overwrites that text with FREE in the
    // rewarded state.
    UpdateButtonState();
    // OnLevelUp passes false to leave a full bar as it is until its animation has ended.
    if (updateProgress) UpdateProgress();
}

void SlingshotUpgradeButton::UpdateButtonState() {
    const bool canLevelUp = Upgrades_ && Upgrades_->CanLevelUp(type_);
    const int attempts = Statistics_ ? Statistics_->TotalAttempts() : 0;
    // The fallbacks withhold the rewarded offer: with neither statistics nor settings, the coming
    // attempt is 1 and the first rewarded one is 3. With 2 attempts made, the coming one is 3 and
    // qualifies.
    const int firstAttempt = Settings_ ? Settings_->RewardedUpgradeFirstAttempt() : 3;
    const bool videos = Advertiser_ && Advertiser_->HasRewardedVideos();
    SetState(ChooseUpgradeButtonState(canLevelUp, attempts, firstAttempt, videos));
}

void SlingshotUpgradeButton::SetState(UpgradeButtonState state) {
    // TryLevelUp reads this value, so a tap follows the state the player was last shown.
    currentState_ = state;
    if (Engine::Text* text = price_.Get()) {
        text->SetText(state == UpgradeButtonState::Rewarded
                          ? std::string("FREE")
                          : std::to_string(Upgrades_ ? Upgrades_->UpgradeFor(type_).Price : 0));
        text->SetColor(state == UpgradeButtonState::NotEnoughMoney ? InsufficientFundsPriceColor
                                                                   : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    if (Engine::Image* icon = priceIcon_.Get()) {
        if (state == UpgradeButtonState::Rewarded) {
            // Any positive Davizer balance selects the Davizer icon; an empty balance or a missing
            // wallet selects the ad icon.
            const bool davizer =
                Wallet_ && Wallet_->GetAmountOf<Thornvale::Wallet::Davizer>() > Thornvale::Wallet::Amount(0);
            icon->SetSpriteName(davizer ? davizerIcon_ : rewardedAdIcon_);
        } else {
            // Puts back the name saved in Start, since an earlier rewarded state may have replaced
            // it.
            icon->SetSpriteName(defaultPriceIcon_);
        }
    }
    Show(greyButton_.Get(), state == UpgradeButtonState::NotEnoughMoney);
    Show(greyIcon_.Get(), state == UpgradeButtonState::NotEnoughMoney);
    // An unaffordable upgrade stays tappable, so that the tap can play the fail feedback. Only a
    // running rewarded action disables the button.
    if (Engine::Button* button = button_.Get()) button->SetInteractable(!rewardInProgress_);
}

void SlingshotUpgradeButton::UpdateProgress() {
    Engine::Slider* slider = progress_.Get();
    if (!slider || !Upgrades_) return;
    const int step = Milestone();
    const int level = Upgrades_->UpgradeFor(type_).Level;
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(static_cast<float>(step));
    // The bar shows the level being worked on, so it is never empty. With a step of 5, level 0
    // fills 1 of 5, level 4 fills all 5, and level 5 starts again at 1.
    slider->SetValueWithoutNotify(static_cast<float>(level % step + 1));
}

void SlingshotUpgradeButton::TryLevelUp() {
    // A tap on a locked upgrade, or during a rewarded action, ends here without even the fail
    // feedback.
    if (!Upgrades_ || !Upgrades_->IsUnlocked(type_) || rewardInProgress_) return;
    if (currentState_ == UpgradeButtonState::Rewarded) {
        // The coroutine goes on by itself; the tap does not wait for the ad.
        LevelUpForReward().Forget();
        return;
    }
    // The service has the final word. The stored state only separates the rewarded path, so a tap
    // in the unaffordable state also tries to buy.
    if (Upgrades_->TryLevelUp(type_)) {
        PlayUpgradeFeedback();
        return;
    }
    PlayFailFeedback();
}

Engine::Owned<void> SlingshotUpgradeButton::LevelUpForReward() {
    Thornvale::UI::UIController* ui = controller();
    if (ui) ui->BlockScreen(kRewardBlockSeconds);
    const std::string placement(RewardPlacementFor(type_));
    // Checked before the lock is taken, so leaving early has nothing to undo.
    if (!RewardService_ || !RewardService_->IsRewardAvailable(placement)) {
        // Only a missing reward is the network's fault: offline the no-internet popup, else the
        // network-problem one. A loaded ad plays offline too.
        if (ui && ui->CheckInternetConnection(true)) ui->ShowNetworkProblemPopup();
        co_return;
    }
    // Set before waiting: a wallet or reward event during the action calls UpdateView, and
    // SetState would otherwise make the button interactable again.
    rewardInProgress_ = true;
    if (Engine::Button* button = button_.Get()) button->SetInteractable(false);
    // Started apart from this body: a menu closed during the ad still grants the watched ad's level.
    Engine::Task<bool> grant = GrantRewardedUpgrade(RewardService_, Upgrades_, type_);
    bool granted = false;
    // An exception that escaped here would skip the lines that release the lock, and the button
    // would stay dead.
    try {
        granted = co_await grant;
    } catch (...) {
        // A failed action leaves the button usable; the task machinery has reported it.
    }
    if (granted) PlayUpgradeFeedback();
    // Cleared before the refresh, because SetState derives the button's interactable state from
    // this flag.
    rewardInProgress_ = false;
    UpdateView(true);
}

void SlingshotUpgradeButton::OnLevelUp(SlingshotUpgradeType type) {
    // The service reports level-ups of all types, and a button answers only to its own.
    if (type != type_) return;
    Engine::Slider* slider = progress_.Get();
    // Read before any refresh, while the bar may still show the old level. With a step of 5, going
    // from level 3 to 4 finds 0.8 and refreshes at once; going from 4 to 5 finds 1.0 and plays the
    // bump. A missing slider counts as 0.
    const float before = slider ? slider->normalizedValue() : 0.0f;
    if (before < 1.0f) {
        UpdateView(true);
    } else {
        // The milestone was just completed: the full bar bumps before it starts again.
        UpdateView(false);
        PlayFullProgressAnimation();
    }
    if (Thornvale::UI::UIController* ui = controller()) ui->UpdateNodes();
}

void SlingshotUpgradeButton::PlaySound(const std::string& name, bool restart) {
    if (name.empty()) return;
    const std::shared_ptr<Bowfolk::SoundData> sound = Bowfolk::LoadSettingsSound(world(), name);
    Bowfolk::SoundManager* sounds = sound ? Bowfolk::SoundManager::Instance(world()) : nullptr;
    if (!sounds) return;
    // Stopping the same sound first makes quick taps restart it instead of piling up copies.
    if (restart) sounds->StopSound(sound);
    sounds->PlaySound(sound);
}

void SlingshotUpgradeButton::PlayTaptic(const std::string& name) {
    if (name.empty()) return;
    const auto taptic = Bowfolk::LoadSettingsTaptic(world(), name, "SlingshotUpgradeButton");
    if (Bowfolk::TapticManager* taptics = taptic ? Bowfolk::TapticManager::Instance(world()) : nullptr)
        taptics->Play(taptic);
}

void SlingshotUpgradeButton::PlayUpgradeFeedback() {
    if (Settings_ && Upgrades_) {
        const int level = Upgrades_->UpgradeFor(type_).Level;
        // The level is already the new one here. With a step of 5, reaching level 5 plays the tier
        // sound and reaching level 4 the ordinary one.
        PlaySound(level % Milestone() == 0 ? Settings_->TierUpgradeSfx() : Settings_->UpgradeSfx(), true);
        PlayTaptic(Settings_->UpgradeTaptics());
    }
    // Completed, not killed: only the scale is reset by hand below, so a shake cut off midway
    // could leave the button out of place.
    if (buttonTween_.IsActive()) buttonTween_.Complete();
    transform().SetLocalScale(Engine::Vector3::one());
    buttonTween_ = Engine::Tweens::PunchScale(
        transform(), Engine::Vector3(BuyScalePower, BuyScalePower, BuyScalePower), TweenDuration, 1, 1.0f);
    buttonTween_.SetUpdate(true).SetLink(gameObject());
    if (Engine::ParticleSystem* particle = upgradeParticle_.Get()) {
        // The particle object may be inactive, so it is switched on before playing. Stop comes
        // first so that a second purchase restarts the burst.
        particle->gameObject().SetActive(true);
        particle->Stop(true);
        particle->Play(true);
    }
}

void SlingshotUpgradeButton::PlayFailFeedback() {
    // Missing settings silence the sound and the taptic, but the shake below still plays.
    if (Settings_) {
        PlaySound(Settings_->InsufficientFundsSfx(), true);
        PlayTaptic(Settings_->FailTaptics());
    }
    if (buttonTween_.IsActive()) buttonTween_.Complete();
    transform().SetLocalScale(Engine::Vector3::one());
    // Only the x component is set, so the button shakes sideways.
    buttonTween_ = Engine::Tweens::ShakePosition(
        transform(), TweenDuration, Engine::Vector3(FailShakePositionPower, 0, 0), FailShakeVibrato, 90.0f,
        false, true, Engine::ShakeRandomnessMode::Harmonic);
    buttonTween_.SetUpdate(true).SetLink(gameObject());
}

void SlingshotUpgradeButton::PlayFullProgressAnimation() {
    if (progressTween_.IsActive()) progressTween_.Kill();
    Engine::Slider* slider = progress_.Get();
    if (!slider) {
        UpdateProgress();
        return;
    }
    // A bump killed just above may have left the bar partly scaled; the new punch must start from
    // the normal size.
    slider->transform().SetLocalScale(Engine::Vector3::one());
    progressTween_ = Engine::Tweens::CreateSequence(world());
    progressTween_.Insert(
        0.0f, Engine::Tweens::PunchScale(
                  slider->transform(),
                  Engine::Vector3(ProgressBumpScalePower, ProgressBumpScalePower, ProgressBumpScalePower),
                  ProgressBumpDuration, 1, 1.0f));
    if (Engine::Image* flash = whiteProgressSprite_.Get()) {
        // Starts transparent again, as a killed flash can leave some alpha behind.
        flash->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        progressTween_.Insert(0.0f,
                              Engine::Tweens::Fade(*flash, ProgressFlashAlpha, ProgressFlashInDuration));
        // Placed where the fade-in ends, so the two fades never write the alpha at the same time.
        progressTween_.Insert(ProgressFlashInDuration,
                              Engine::Tweens::Fade(*flash, 0.0f, ProgressFlashOutDuration));
    }
    // OnLevelUp left the bar out of its refresh, so the new level reaches it here: with a step of
    // 5, level 5 drops it from 5 to 1.
    progressTween_.OnComplete([this] { UpdateProgress(); });
    progressTween_.SetUpdate(true).SetLink(gameObject());
}

}  // namespace SlingshotGame
