/*
 * Runs the two ways off the islands map. In attack mode the button pops in, gets its click
 * handler, pulses, and on a tap shrinks away before LeaveMap calls the switching service; in drag
 * mode the exit button shows the loading overlay and asks the level controller for a new level
 * scene. Both ways share leaving_, which is never set back, so one screen instance departs at most
 * once. Buttons are looked up through their Ref at each use and may be absent.
 */
#include "screens/results/islands_screen.h"

#include "battle/level/level_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "meta/islands/islands_map.h"
#include "meta/islands/switch_islands_service.h"

namespace Bowfolk {

namespace {
// Scales to zero but leaves the object active, so a later scale tween alone brings the button
// back.
void Collapse(Engine::Button* button) {
    if (button) button->transform().SetLocalScale(Engine::Vector3::zero());
}
void Deactivate(Engine::Button* button) {
    if (button) button->gameObject().SetActive(false);
}
// Returns the tween so that a caller can chain a completion step, as OnAttackClicked does. InBack
// first moves away from its target, so the button swells a little before it shrinks.
Engine::Tween Shrink(Engine::Button& button, float seconds, float overshoot, float period) {
    return Engine::Tweens::Scale(button.transform(), 0.0f, seconds)
        .SetEase(Engine::Ease::InBack, overshoot, period)
        .SetLink(button.gameObject());
}
}  // namespace

void IslandsScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    levelController_ = injector.TryGet<LevelController>();
    switchIslands_ = injector.TryGet<SwitchIslandsService>();
    // Kept as a Ref rather than a shared_ptr, so the screen does not prolong the map's life and
    // UnlockNewLand has to check it.
    if (auto map = injector.TryGet<IslandsMap>()) map_ = map.get();
}

void IslandsScreen::Awake() {
    if (Engine::Button* unlock = unlockNewLandButton_.Get())
        unlockClick_ = unlock->onClick().Subscribe([this] { UnlockNewLand(); });
}

void IslandsScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("unlockNewLandButton", unlockNewLandButton_);
    v.Field("attackButton", attackButton_);
    v.Field("exitButton", exitButton_);
    v.Field("loading", loading_);
}

void IslandsScreen::OnDisable() {
    // The pulse loops without end, so it has to be stopped explicitly.
    pulse_.Kill();
    UIScreen::OnDisable();
}

void IslandsScreen::AttackMode() {
    Collapse(exitButton_.Get());
    Collapse(unlockNewLandButton_.Get());
    Deactivate(unlockNewLandButton_.Get());
    Engine::Button* attack = attackButton_.Get();
    if (!attack) {
        Engine::Log::Error("[IslandsScreen] The template has no attack button; the map cannot be left");
        return;
    }
    attack->gameObject().SetActive(true);
    attack->transform().SetLocalScale(Engine::Vector3::zero());
    // The button answers only once it has popped in, and then pulses until it is pressed.
    Engine::Tweens::Scale(attack->transform(), 1.0f, kPopSeconds)
        .SetEase(Engine::Ease::OutBack, 2.0f)
        .SetLink(attack->gameObject())
        .OnComplete([this] {
            // Looked up again because the button may have gone during the 0.4 seconds of the pop.
            if (Engine::Button* button = attackButton_.Get())
                attackClick_ = button->onClick().Subscribe([this] { OnAttackClicked(); });
            StartPulse();
        });
}

void IslandsScreen::StartPulse() {
    Engine::Button* attack = attackButton_.Get();
    if (!attack) return;
    // The current scale becomes the resting size, so this must run after the pop has finished:
    // from 1.0 the pulse peaks at 1.2 and returns, 1.2 seconds per round. Started in mid-pop, it
    // would settle on a button that is too small.
    const Engine::Vector3 rest = attack->transform().localScale();
    pulse_.Kill();
    pulse_ = Engine::Tweens::CreateSequence(world());
    pulse_.Append(Engine::Tweens::Scale(attack->transform(), rest * 1.2f, kPulseSeconds)
                      .SetEase(Engine::Ease::OutBack, 5.0f, 0.85f));
    pulse_.Append(Engine::Tweens::Scale(attack->transform(), rest, kPulseSeconds)
                      .SetEase(Engine::Ease::InBack, 2.0f, 0.85f));
    pulse_.SetLoops(-1).SetLink(attack->gameObject());
}

void IslandsScreen::OnAttackClicked() {
    Engine::Button* attack = attackButton_.Get();
    // The first tap takes the button out of play, so a second one cannot start another departure.
    if (!attack || !attack->interactable() || leaving_) return;
    attack->SetInteractable(false);
    // The pulse and the shrink both drive the button's scale, so the pulse has to end first.
    pulse_.Kill();
    Shrink(*attack, kPopSeconds, 2.0f, 0.85f).OnComplete([this] { LeaveMap(); });
}

void IslandsScreen::LeaveMap() {
    // LeaveMap is public and can be called without a tap, so it needs its own guard. The flag is
    // set before the service call, which makes a nested call return at once.
    if (leaving_) return;
    leaving_ = true;
    if (switchIslands_)
        switchIslands_->LeaveMap();
    else
        Engine::Log::Error("[IslandsScreen] No land switching service; the map cannot be left");
    // After a tap the button is already at zero scale; this shrink matters when LeaveMap is called
    // directly.
    if (Engine::Button* attack = attackButton_.Get()) Shrink(*attack, kPopSeconds, 2.0f, 1.0f);
}

void IslandsScreen::DragMode() {
    Deactivate(attackButton_.Get());
    Deactivate(unlockNewLandButton_.Get());
    if (Engine::GameObject* mark = loading_.Get()) mark->SetActive(false);
    Engine::Button* exit = exitButton_.Get();
    if (!exit) {
        Engine::Log::Error("[IslandsScreen] The template has no exit button; the map cannot be left");
        return;
    }
    // Nothing here activates the exit button, so it must already be active; only its scale
    // changes. Unlike the attack button, it takes taps while still popping in.
    exit->transform().SetLocalScale(Engine::Vector3::zero());
    Engine::Tweens::Scale(exit->transform(), 1.0f, kPopSeconds)
        .SetEase(Engine::Ease::OutBack)
        .SetLink(exit->gameObject());
    exitClick_ = exit->onClick().Subscribe([this] { OnExitClicked(); });
}

void IslandsScreen::OnExitClicked() {
    if (leaving_) return;
    leaving_ = true;
    // The overlay comes first: the battle's load takes a moment to show.
    if (Engine::GameObject* mark = loading_.Get()) mark->SetActive(true);
    if (levelController_)
        levelController_->NewLevelScene();
    else
        Engine::Log::Error("[IslandsScreen] No level controller; the map cannot be left");
}

void IslandsScreen::UnlockNewLand() {
    if (IslandsMap* map = map_.Get()) map->OpenNewLand();
    if (Engine::Button* unlock = unlockNewLandButton_.Get())
        Shrink(*unlock, kUnlockShrinkSeconds, 2.0f, 1.0f);
}

}  // namespace Bowfolk
