/*
 * Runs a popup that offers two kinds of restart or a plain close, and gives an interstitial ad one
 * chance on the way out. The clicks wired in Awake lead to Hide, Restart or FastRestart; both
 * restarts end in LevelRestarted on the injected level and differ in the string they pass and in
 * the save mark. Two flags that are set once and not reset here carry the state:
 * interstitialTried_ for the ad, restarting_ for the restart.
 */
#include "screens/results/ui_restart_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/results/result_level.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk {

namespace {
constexpr float kShowSeconds = 0.5f;
constexpr float kShowAmplitude = 1.2f;
constexpr float kShowPeriod = 0.3f;
constexpr float kCloseSeconds = 0.2f;
}  // namespace

void UIRestartScreen::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    level_ = BattleResultLevel::From(injector);
    // TryGet may leave these two null, so each use below checks the pointer first.
    advertiser_ = injector.TryGet<IAdvertiser>();
    gameStagesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::GameStagesSave>();
}

void UIRestartScreen::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("panel", panel_);
    v.Field("closeButton", closeButton_);
    v.Field("restartButton", restartButton_);
    v.Field("fastRestartButton", fastRestartButton_);
}

void UIRestartScreen::Awake() {
    if (Engine::Button* button = closeButton_.Get())
        connections_.Add(button->onClick().Subscribe([this] { Hide(); }));
    if (Engine::Button* button = restartButton_.Get())
        connections_.Add(button->onClick().Subscribe([this] { Restart(); }));
    if (Engine::Button* button = fastRestartButton_.Get())
        connections_.Add(button->onClick().Subscribe([this] { FastRestart(); }));
    if (!panel_.Get())
        Engine::Log::Error("[UIRestartScreen] '{}' has no panel; it shows and closes without moving",
                           gameObject().name());
}

void UIRestartScreen::OnStartShow() {
    transform().SetSiblingIndex(kSiblingIndex);
    gameObject().SetActive(true);
    // The show tween grows the panel from its current scale to 1, so it has to start at zero or
    // there would be nothing to see.
    if (Engine::Transform* panel = panel_.Get()) panel->SetLocalScale(Engine::Vector3::zero());
}

Engine::Sequence UIRestartScreen::PlayShowAnimation() {
    Engine::Sequence sequence = UIPopupScreen::PlayShowAnimation();
    if (Engine::Transform* panel = panel_.Get())
        sequence.Append(Engine::Tweens::Scale(*panel, 1.0f, kShowSeconds)
                            .SetEase(Engine::Ease::OutElastic, kShowAmplitude, kShowPeriod));
    return sequence;
}

Engine::Sequence UIRestartScreen::PlayCloseAnimation() {
    Engine::Sequence sequence = UIPopupScreen::PlayCloseAnimation();
    if (Engine::Transform* panel = panel_.Get())
        sequence.Append(Engine::Tweens::Scale(*panel, 0.0f, kCloseSeconds).SetEase(Engine::Ease::InSine));
    return sequence;
}

void UIRestartScreen::TryShowInterstitial() {
    // One try per popup: a restart from the popup also closes it, and the close must not try again.
    if (interstitialTried_) return;
    // Set before the checks, so a try that finds no advertiser, no level or a capped ad is used up
    // as well.
    interstitialTried_ = true;
    if (!advertiser_ || !level_) return;
    if (advertiser_->HasInterstitialAndNotCapped(kInterstitialPlacement, level_->LevelId()))
        advertiser_->ShowInterstitialAd(kInterstitialPlacement).Forget();
}

void UIRestartScreen::OnStartClose() {
    UIPopupScreen::OnStartClose();
    // Covers the close button and the back button; after a restart the flag turns this call into a
    // no-op.
    TryShowInterstitial();
}

void UIRestartScreen::Hide() {
    Close(false);
}

bool UIRestartScreen::TryCloseFromBackButton() {
    // A popup that is already closing does not take the press and is not closed a second time.
    if (IsClosing()) return false;
    Close(false);
    return true;
}

void UIRestartScreen::FastRestart() {
    // The first restart wins: a second press on either restart button stops here. Without a level
    // nothing happens and the flag stays clear.
    if (restarting_ || !level_) return;
    restarting_ = true;
    TryShowInterstitial();
    // Stored before LevelRestarted, so the mark is already in place when the restart runs.
    if (gameStagesSave_) gameStagesSave_->SetFastRestart(true);
    level_->LevelRestarted("restart");
}

void UIRestartScreen::Restart() {
    if (restarting_ || !level_) return;
    restarting_ = true;
    TryShowInterstitial();
    level_->LevelRestarted("exit_menu");
}

}  // namespace Bowfolk
