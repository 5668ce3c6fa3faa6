/*
 * Runs a popup that offers the slingshot mode and animates its showing and closing. Awake
 * subscribes to the buttons and records the resting alpha, the panel's position and scale, and the
 * reveal targets with their scales. OnStartShow puts these in their hidden pose, PlayShowAnimation
 * tweens them back to the recorded values, and PlayCloseAnimation fades out from wherever the
 * panel is. Awake has to come first, because the later steps change the very values it records.
 * Both buttons do nothing once the popup is closing.
 */
#include "slingshot/screens/open_slingshot_game_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "slingshot/contracts/i_slingshot_scene_loader.h"

namespace Bowfolk {

namespace {

// Without authored steps the two buttons pop in, Play first.
constexpr float kDefaultEnterDelay = 0.3f;
constexpr float kDefaultCloseDelay = 0.5f;
// The panel shrinks a little as it fades away.
constexpr float kClosedPanelScale = 0.95f;

}  // namespace

void OpenSlingshotGameScreen::RevealStep::Visit(Engine::FieldVisitor& v) {
    v.Field("Target", Target);
    v.Field("Delay", Delay);
}

void OpenSlingshotGameScreen::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    SceneLoader_ = injector.TryGet<SlingshotGame::ISlingshotSceneLoader>();
}

void OpenSlingshotGameScreen::Awake() {
    UIPopupScreen::Awake();
    if (Engine::Button* button = enterGameButton_.Get())
        enterClicked_ = button->onClick().Subscribe([this] { EnterGame(); });
    if (Engine::Button* button = closeButton_.Get())
        closeClicked_ = button->onClick().Subscribe([this] { ClosePopup(); });

    Engine::CanvasGroup* group = gameObject().GetComponent<Engine::CanvasGroup>();
    // A group is added when the object has none, so that the fades have something to work on.
    if (!group) group = gameObject().AddComponent<Engine::CanvasGroup>();
    canvasGroup_ = group;
    visibleAlpha_ = group->alpha();
    // The panel is taken to be the enter button's parent; without that button or a RectTransform
    // parent, the popup fades with no slide.
    if (Engine::Button* button = enterGameButton_.Get())
        if (Engine::Transform* parent = button->transform().parent())
            if (auto* rect = dynamic_cast<Engine::RectTransform*>(parent)) {
                panel_ = rect;
                panelPosition_ = rect->anchoredPosition();
                panelScale_ = rect->localScale();
            }

    // Steps without a target are skipped. Targets, delays and scales are filled in the same order
    // and share one index.
    for (const RevealStep& step : revealSteps_)
        if (Engine::Transform* target = step.Target.Get()) {
            revealTargets_.emplace_back(target);
            revealDelays_.push_back(step.Delay);
        }
    // The defaults apply only when no authored step has a target; a single valid step is enough to
    // leave out both buttons unless it names one.
    if (revealTargets_.empty()) {
        if (Engine::Button* button = enterGameButton_.Get()) {
            revealTargets_.emplace_back(&button->transform());
            revealDelays_.push_back(kDefaultEnterDelay);
        }
        if (Engine::Button* button = closeButton_.Get()) {
            revealTargets_.emplace_back(&button->transform());
            revealDelays_.push_back(kDefaultCloseDelay);
        }
    }
    // The scales have to be read here, before OnStartShow sets them to zero, or the reveal would
    // have nothing to grow to.
    for (const auto& target : revealTargets_) revealTargetScales_.push_back(target.Get()->localScale());
}

void OpenSlingshotGameScreen::EnterGame() {
    if (IsClosing()) return;
    if (!SceneLoader_) {
        Engine::Log::Error("[OpenSlingshotGameScreen] No scene loader; the slingshot mode is not entered");
        return;
    }
    // The popup stays: the scene switch takes it away with the main game's screens.
    SceneLoader_->LoadSlingshotScene();
}

void OpenSlingshotGameScreen::ClosePopup() {
    if (IsClosing()) return;
    Close(false);
}

void OpenSlingshotGameScreen::OnStartShow() {
    UIPopupScreen::OnStartShow();
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetAlpha(0.0f);
        // The close animation turns interaction off, so a popup shown again needs it restored
        // here.
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    if (Engine::RectTransform* panel = panel_.Get()) {
        // With an offset of 80 the panel starts 80 units above its resting place. Resetting the
        // scale undoes the shrink of an earlier close.
        SetPanelPosition(panelPosition_ + Engine::Vector2(0.0f, verticalOffset_));
        panel->SetLocalScale(panelScale_);
    }
    // Zero scale keeps each part unseen until its own delay has passed.
    for (const auto& target : revealTargets_)
        if (Engine::Transform* t = target.Get()) t->SetLocalScale(Engine::Vector3::zero());
}

Engine::Sequence OpenSlingshotGameScreen::PlayShowAnimation() {
    Engine::Sequence show = Engine::Tweens::CreateSequence(world());
    show.SetUpdate(true);
    if (Engine::CanvasGroup* group = canvasGroup_.Get())
        show.Insert(0.0f, Engine::Tweens::Fade(*group, visibleAlpha_, appearanceDuration_));
    if (panel_.Get()) {
        // The start point repeats the one set in OnStartShow; the two must agree, or the panel
        // would jump as the slide begins.
        const Engine::Vector2 from = panelPosition_ + Engine::Vector2(0.0f, verticalOffset_);
        const Engine::Vector2 to = panelPosition_;
        show.Insert(
            0.0f, Engine::Tweens::Float(world(), 0.0f, 1.0f, appearanceDuration_, [this, from, to](float t) {
                      SetPanelPosition(from + (to - from) * t);
                  }).SetEase(Engine::Ease::OutQuad));
    }
    // Reveals overlap when their delays are closer than the duration: with the default steps and a
    // duration of 0.36, Play grows from 0.3 to 0.66 and the close button from 0.5 to 0.86.
    for (size_t i = 0; i < revealTargets_.size(); ++i)
        if (Engine::Transform* target = revealTargets_[i].Get())
            show.Insert(revealDelays_[i],
                        Engine::Tweens::Scale(*target, revealTargetScales_[i], revealDuration_)
                            .SetEase(Engine::Ease::OutBack));
    show.SetLink(gameObject());
    return show;
}

Engine::Sequence OpenSlingshotGameScreen::PlayCloseAnimation() {
    Engine::Sequence close = Engine::Tweens::CreateSequence(world());
    close.SetUpdate(true);
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
        // Taps stop here while it fades, and reach nothing behind it either.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(true);
        close.Insert(0.0f, Engine::Tweens::Fade(*group, 0.0f, closeDuration_).SetEase(Engine::Ease::InQuad));
    }
    if (Engine::RectTransform* panel = panel_.Get()) {
        // Starting from the current position lets a close that comes in the middle of the slide go
        // on without a jump.
        const Engine::Vector2 from = panel->anchoredPosition();
        // The panel sinks by a quarter of the offset: 80 gives 20 units below its resting place.
        const Engine::Vector2 to = panelPosition_ - Engine::Vector2(0.0f, verticalOffset_ * 0.25f);
        close.Insert(0.0f, Engine::Tweens::Scale(*panel, panelScale_ * kClosedPanelScale, closeDuration_)
                               .SetEase(Engine::Ease::InQuad));
        close.Insert(0.0f,
                     Engine::Tweens::Float(world(), 0.0f, 1.0f, closeDuration_, [this, from, to](float t) {
                         SetPanelPosition(from + (to - from) * t);
                     }).SetEase(Engine::Ease::InQuad));
    }
    close.SetLink(gameObject());
    return close;
}

void OpenSlingshotGameScreen::SetPanelPosition(const Engine::Vector2& position) const {
    if (Engine::RectTransform* panel = panel_.Get()) panel->SetAnchoredPosition(position);
}

void OpenSlingshotGameScreen::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("enterGameButton", enterGameButton_);
    v.Field("closeButton", closeButton_);
    v.Field("revealSteps", revealSteps_);
    v.Field("appearanceDuration", appearanceDuration_);
    v.Field("revealDuration", revealDuration_);
    v.Field("closeDuration", closeDuration_);
    v.Field("verticalOffset", verticalOffset_);
}

}  // namespace Bowfolk
