/*
 * Swaps the map's buttons between drag and attack mode and turns their clicks into leaving the map
 * or opening the new route. Clicks are subscribed in OnEnable and dropped in OnDisable. Exit and
 * attack share the leaving_ flag, which is not lowered again, so the first press of either one
 * shuts out both.
 */
#include "meta/islands/ui/islands_screen.h"

#include "battle/level/level_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "meta/islands/islands_map.h"
#include "meta/islands/switch_islands_service.h"

namespace Bowfolk {

namespace {
void Hide(Engine::Button* button) {
    // Hiding is by scale alone: the object stays active, and PopIn can grow it back later.
    if (button) button->transform().SetLocalScale(Engine::Vector3::zero());
}
void PopIn(Engine::Button* button, Engine::Ease ease) {
    if (!button) return;
    // Starts from zero even if the button is already showing, so entering the same mode again
    // replays the pop.
    button->transform().SetLocalScale(Engine::Vector3::zero());
    Engine::Tweens::Scale(button->transform(), 1.0f, IslandsScreen::kPopSeconds)
        .SetEase(ease)
        .SetLink(button->gameObject());
}
}  // namespace

void IslandsScreen::Inject(Engine::Injector& injector) {
    levelController_ = injector.TryGet<LevelController>();
    switchIslands_ = injector.TryGet<SwitchIslandsService>();
    if (auto map = injector.TryGet<IslandsMap>()) map_ = map.get();
}

void IslandsScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("attackButton", attackButton_);
    v.Field("exitButton", exitButton_);
    v.Field("unlockNewLandButton", unlockNewLandButton_);
    v.Field("loadingMark", loadingMark_);
}

void IslandsScreen::OnEnable() {
    UIScreen::OnEnable();
    if (Engine::Button* b = exitButton_.Get())
        clicks_.Add(b->onClick().Subscribe([this] { OnExitClicked(); }));
    if (Engine::Button* b = attackButton_.Get())
        clicks_.Add(b->onClick().Subscribe([this] { OnAttackClicked(); }));
    if (Engine::Button* b = unlockNewLandButton_.Get())
        clicks_.Add(b->onClick().Subscribe([this] { UnlockNewLand(); }));
}

void IslandsScreen::OnDisable() {
    // Without this, enabling the screen again would subscribe a second time and one press would
    // run its handler twice.
    clicks_.Clear();
    UIScreen::OnDisable();
}

void IslandsScreen::DragMode() {
    Hide(attackButton_.Get());
    Hide(unlockNewLandButton_.Get());
    if (Engine::GameObject* mark = loadingMark_.Get()) mark->SetActive(false);
    PopIn(exitButton_.Get(), Engine::Ease::OutBack);
}

void IslandsScreen::AttackMode() {
    Hide(exitButton_.Get());
    Hide(unlockNewLandButton_.Get());
    if (Engine::GameObject* mark = loadingMark_.Get()) mark->SetActive(false);
    PopIn(attackButton_.Get(), Engine::Ease::Unset);
}

void IslandsScreen::UnlockNewLand() {
    // A missing map skips only this call; the button still shrinks away.
    if (IslandsMap* map = map_.Get()) map->OpenNewLand();
    if (Engine::Button* b = unlockNewLandButton_.Get())
        Engine::Tweens::Scale(b->transform(), 0.0f, kShrinkSeconds).SetLink(b->gameObject());
}

void IslandsScreen::OnExitClicked() {
    if (leaving_) return;
    leaving_ = true;
    if (Engine::GameObject* mark = loadingMark_.Get()) mark->SetActive(true);
    if (levelController_)
        levelController_->NewLevelScene();
    else
        Engine::Log::Error("[IslandsScreen] No level controller; the map cannot be left");
}

void IslandsScreen::OnAttackClicked() {
    if (leaving_) return;
    // Raised before the shrink starts, so taps during its 0.2 s are ignored.
    leaving_ = true;
    Engine::Button* b = attackButton_.Get();
    // The callback takes its own shared pointer and not this screen, so it needs nothing of the
    // screen when the shrink ends.
    const std::shared_ptr<SwitchIslandsService> switchIslands = switchIslands_;
    auto leave = [switchIslands] {
        if (switchIslands)
            switchIslands->LeaveMap();
        else
            Engine::Log::Error("[IslandsScreen] No land switching service; the map cannot be left");
    };
    // With no button there is no animation to wait for, so the map is left at once.
    if (!b) {
        leave();
        return;
    }
    Engine::Tweens::Scale(b->transform(), 0.0f, kShrinkSeconds)
        .SetEase(Engine::Ease::InBack)
        .OnComplete(leave);
}

}  // namespace Bowfolk
