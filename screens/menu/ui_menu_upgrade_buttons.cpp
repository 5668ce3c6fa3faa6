/*
 * Refreshes the army, gear and castle upgrade buttons as one panel, picks which unaffordable ones
 * are offered for an advertisement, and runs the bounce that invites a first upgrade. OnEnable
 * wires the buttons' events to UpdateButtonsView, which lets each button settle its own state
 * first and then passes them through CheckButtonOnAds, so the offers rest on fresh states. The
 * list of offered buttons and the count of advertisements watched together bound how many offers
 * can stand. The bounce is a single endless sequence that is either let run to the end of its loop
 * or killed with the scales put back by hand.
 */
#include "screens/menu/ui_menu_upgrade_buttons.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/loop_stop.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/menu/menu_upgrade_scene.h"
#include "screens/menu/ui_army_button.h"
#include "screens/menu/ui_castle_button.h"
#include "screens/menu/ui_gear_button.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk {

namespace {
constexpr float kBounceOutOvershoot = 5.0f;
constexpr float kBounceBackOvershoot = 2.0f;

void SetActive(AMenuUpgradeButton* button, bool active) {
    if (button) button->gameObject().SetActive(active);
}
}  // namespace

void UIMenuUpgradeButtons::Inject(Engine::Injector& injector) {
    // Any of these may be null, and each use checks first: without a scene the level counts as 0,
    // without an advertiser nothing is offered, and without the economy save the bounce does not
    // start.
    scene_ = ResolveUpgradeScene(injector, world());
    advertiser_ = injector.TryGet<IAdvertiser>();
    balance_ = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
    economySave_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void UIMenuUpgradeButtons::Visit(Engine::FieldVisitor& v) {
    v.Field("armyButton", armyButton_);
    v.Field("gearButton", gearButton_);
    v.Field("castleButton", castleButton_);
    v.Field("bouncePower", bouncePower_);
}

void UIMenuUpgradeButtons::Start() {
    // OnEnable and OnDisable leave this count alone, so hiding and showing the panel does not by
    // itself hand out new advertisement upgrades.
    countWatchedAds_ = 0;
}

void UIMenuUpgradeButtons::OnEnable() {
    // Clearing first keeps a repeated enable from subscribing twice; a doubled handler would count
    // one advertisement as two of the three allowed.
    subscriptions_.Clear();
    AMenuUpgradeButton* buttons[] = {armyButton_.Get(), gearButton_.Get(), castleButton_.Get()};
    for (AMenuUpgradeButton* button : buttons) {
        if (!button) continue;
        // An upgrade of one button refreshes all three, and lets the bounce finish its loop so
        // that no button snaps back in size.
        subscriptions_.Add(button->OnUpgrade.Subscribe([this] {
            StopBounceButtons();
            UpdateButtonsView();
        }));
        // Only the count moves here; it is weighed against the limit at the next
        // UpdateButtonsView.
        subscriptions_.Add(button->OnUpgradeWithAds.Subscribe([this] { ++countWatchedAds_; }));
    }
    if (UIArmyButton* army = armyButton_.Get())
        subscriptions_.Add(army->OnNoSpaceInCastle.Subscribe([this] { StopBounceImmediately(); }));
    if (advertiser_)
        subscriptions_.Add(advertiser_->RewardedAdAvailabilityChanged().Subscribe([this](bool available) {
            if (available) UpdateButtonsView();
        }));
}

void UIMenuUpgradeButtons::OnDisable() {
    // The handlers capture a bare this, so they are dropped whenever the component is switched
    // off.
    subscriptions_.Clear();
}

void UIMenuUpgradeButtons::OnDestroy() {
    if (bounceSequence_.IsActive()) bounceSequence_.Kill();
}

void UIMenuUpgradeButtons::UpdateButtonsView() {
    if (auto* ui = controllers_ ? controllers_->instance() : nullptr) ui->UpdateNodes();
    // The castle first: a full army tells "castle at its top" from "castle can grow" by the castle
    // button's state, which must be this refresh's.
    if (UICastleButton* castle = castleButton_.Get()) castle->UpdateView();
    if (UIArmyButton* army = armyButton_.Get()) army->UpdateView();
    if (UIGearButton* gear = gearButton_.Get()) gear->UpdateView();
    // With MinLevelForAds at 5, level id 4 gets no offers and level id 5 does. The fallbacks of 0
    // pass this test, leaving the decision to the advertiser and the count.
    const int levelId = scene_ ? scene_->LevelId() : 0;
    const int minLevel = balance_ ? balance_->MinLevelForAds : 0;
    const bool offers = levelId >= minLevel && advertiser_ && advertiser_->HasRewardedVideos() &&
                        countWatchedAds_ < kMaxAdsForTime;
    if (!offers) {
        // Forgetting the places here means that once offers open again they are dealt afresh.
        buttonsWithAds_.clear();
        return;
    }
    // The order is the priority: with room for one offer and all three buttons short of money, the
    // army button gets it.
    CheckButtonOnAds(armyButton_.Get());
    CheckButtonOnAds(gearButton_.Get());
    CheckButtonOnAds(castleButton_.Get());
}

// Reads the limit anew at each refresh. A negative value counts as 0 and is logged once, since
// this runs on each refresh that checks an unaffordable button; a missing balance config also
// gives 0, without a warning.
int UIMenuUpgradeButtons::MaxAdsUpgradeForTime() {
    const int configured = balance_ ? balance_->MaxAdsUpgradeForTime : 0;
    if (configured >= 0) return configured;
    if (!warnedAdsLimit_)
        Engine::Log::Warning(
            "[UIMenuUpgradeButtons] MaxAdsUpgradeForTime is {}; no upgrade is offered for an "
            "advertisement",
            configured);
    warnedAdsLimit_ = true;
    return 0;
}

// Grants, keeps or withdraws one button's offer. A place in the list survives refreshes: a listed
// button that still lacks money gets its offer again even when the list is full, while one that
// has moved to another state gives its place up.
void UIMenuUpgradeButtons::CheckButtonOnAds(AMenuUpgradeButton* button) {
    if (!button) return;
    using State = AMenuUpgradeButton::UpgradeButtonState;
    const auto listed =
        std::find_if(buttonsWithAds_.begin(), buttonsWithAds_.end(),
                     [button](const Engine::Ref<AMenuUpgradeButton>& b) { return b.Get() == button; });
    const bool inList = listed != buttonsWithAds_.end();
    switch (button->CurrentState()) {
        // Already offered, so the callback is not bound a second time.
        case State::Ads:
            return;
        case State::NotEnoughMoney: {
            // The advertisements left cap the configured limit: with 2 configured and 2 of 3
            // watched, min(2, 1) leaves one place. UpdateButtonsView comes here only while fewer
            // than three are watched, so the subtraction gives at least 1.
            const int limit = std::min(MaxAdsUpgradeForTime(), kMaxAdsForTime - countWatchedAds_);
            if (!inList && static_cast<int>(buttonsWithAds_.size()) >= limit) return;
            if (!inList) buttonsWithAds_.emplace_back(button);
            // The callback gives the place back, so another button can take it at a later refresh.
            Engine::Ref<AMenuUpgradeButton> offered(button);
            button->SetAdsState(Engine::Owner(*this).Bind([this, offered] { RemoveFromAds(offered.Get()); }));
            return;
        }
        default:
            // The iterator is still valid here, because only the other case appends to the vector.
            if (inList) buttonsWithAds_.erase(listed);
            return;
    }
}

// Matches by identity and does nothing when the button is not listed, so a repeated call is
// harmless.
void UIMenuUpgradeButtons::RemoveFromAds(AMenuUpgradeButton* button) {
    std::erase_if(buttonsWithAds_,
                  [button](const Engine::Ref<AMenuUpgradeButton>& b) { return b.Get() == button; });
}

// A single upgrade of any kind rules the bounce out, including the kill reward, which has no
// button on this panel.
void UIMenuUpgradeButtons::TryBounceUpgradeButtons() {
    if (!economySave_ || !scene_) return;
    const bool nothingUpgraded = economySave_->GearLevel() == 0 && economySave_->ArmyLevel() == 0 &&
                                 economySave_->CastleLevel() == 0 && economySave_->KillRewardLevel() == 0;
    if (!nothingUpgraded) return;
    // Level 0 of pack 0 stays still, level 1 of pack 0 bounces, and so does level 0 of pack 3.
    const int inPack = scene_->LevelInPack();
    const int pack = scene_->PackId();
    // The second level of the first land, or the first level of a later one.
    if ((inPack == 1 && pack == 0) || (inPack == 0 && pack > 0)) BounceButtons();
}

void UIMenuUpgradeButtons::BounceButtons() {
    // Two live sequences would both drive the same scales.
    if (bounceSequence_.IsActive()) bounceSequence_.Kill();
    if (UIArmyButton* army = armyButton_.Get()) army->transform().SetLocalScale(Engine::Vector3::one());
    bounceSequence_ = Engine::Tweens::CreateSequence(world());
    // Appended steps run one after another: each button takes 0.5 s up to bouncePower_ and 0.5 s
    // back to 1, so three buttons make a loop of 3 s. A missing button shortens the loop.
    AMenuUpgradeButton* buttons[] = {armyButton_.Get(), gearButton_.Get(), castleButton_.Get()};
    for (AMenuUpgradeButton* button : buttons) {
        if (!button) continue;
        bounceSequence_.Append(Engine::Tweens::Scale(button->transform(), bouncePower_, kBounceStepSeconds)
                                   .SetEase(Engine::Ease::OutBack, kBounceOutOvershoot));
        bounceSequence_.Append(Engine::Tweens::Scale(button->transform(), 1.0f, kBounceStepSeconds)
                                   .SetEase(Engine::Ease::InBack, kBounceBackOvershoot));
    }
    // A count of -1 loops without end, so completion comes only after StopBounceButtons has asked
    // for the last loop.
    bounceSequence_.SetLoops(-1, Engine::LoopType::Restart)
        .SetLink(gameObject())
        .OnComplete(Engine::Owner(*this).Bind([this] { ResetScales(); }));
}

void UIMenuUpgradeButtons::StopBounceButtons() {
    if (bounceSequence_.IsActive()) Engine::Tweens::StopAtLoopEnd(bounceSequence_);
}

// Kill leaves a button at whatever size it had reached, hence the explicit reset.
void UIMenuUpgradeButtons::StopBounceImmediately() {
    if (!bounceSequence_.IsActive()) return;
    bounceSequence_.Kill();
    ResetScales();
}

void UIMenuUpgradeButtons::ResetScales() {
    AMenuUpgradeButton* buttons[] = {armyButton_.Get(), gearButton_.Get(), castleButton_.Get()};
    for (AMenuUpgradeButton* button : buttons)
        if (button) button->transform().SetLocalScale(Engine::Vector3::one());
}

// Sets all three on each call, so each public variant replaces the one before:
// ShowOnlyCastleButton after ShowOnlyArmyButton leaves just the castle button.
void UIMenuUpgradeButtons::SetShown(bool army, bool gear, bool castle) {
    SetActive(armyButton_.Get(), army);
    SetActive(gearButton_.Get(), gear);
    SetActive(castleButton_.Get(), castle);
}

void UIMenuUpgradeButtons::HideButtons() {
    SetShown(false, false, false);
}

void UIMenuUpgradeButtons::ShowButtons() {
    SetShown(true, true, true);
}

void UIMenuUpgradeButtons::ShowOnlyArmyButton() {
    SetShown(true, false, false);
}

void UIMenuUpgradeButtons::ShowOnlyCastleButton() {
    SetShown(false, false, true);
}

}  // namespace Bowfolk
