/*
 * Keeps a spot over a world-space target until the player taps or presses back. Setup supplies the
 * target and callback, LateUpdate then tracks the target and times the finger, and OnTap ends it
 * all. The tapped_ flag stops the tracking and makes later taps do nothing.
 */
#include "collection/heroes/ui/spotlight_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"

namespace Bowfolk {

void SpotlightPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("spot", spot_);
    v.Field("finger", finger_);
    v.Field("tapButton", tapButton_);
}

void SpotlightPopup::Setup(Engine::Transform& target, std::function<void()> callback) {
    target_ = &target;
    callback_ = std::move(callback);
    shownFor_ = 0.0f;
    if (Engine::Transform* finger = finger_.Get()) finger->gameObject().SetActive(false);
    // Places the spot at once instead of leaving it at its old position until the first
    // LateUpdate.
    Follow();
}

bool SpotlightPopup::fingerShown() const {
    const Engine::Transform* finger = finger_.Get();
    return finger && finger->gameObject().activeSelf();
}

void SpotlightPopup::OnEnable() {
    if (Engine::Button* button = tapButton_.Get()) click_ = button->onClick().Subscribe([this] { OnTap(); });
}

void SpotlightPopup::OnDisable() {
    click_.Disconnect();
}

void SpotlightPopup::Follow() {
    Engine::Transform* target = target_.Get();
    Engine::Transform* spot = spot_.Get();
    const Engine::Camera* camera = Engine::Camera::main(world());
    if (!target || !spot || !camera) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(target->position());
    // The popup lies on an overlay canvas, whose world units are screen pixels.
    spot->SetPosition({screen.x, screen.y, 0.0f});
}

void SpotlightPopup::LateUpdate() {
    if (tapped_) return;
    Follow();
    shownFor_ += world().time().deltaTime();
    // Time adds up frame by frame, so the finger appears on the first frame at or past the delay:
    // with 0.1 s frames, on the third.
    if (shownFor_ >= kFingerDelay)
        if (Engine::Transform* finger = finger_.Get(); finger && !finger->gameObject().activeSelf())
            finger->gameObject().SetActive(true);
}

bool SpotlightPopup::TryCloseFromBackButton() {
    if (tapped_) return false;
    OnTap();
    return true;
}

void SpotlightPopup::OnTap() {
    if (tapped_) return;
    tapped_ = true;
    if (Engine::Transform* finger = finger_.Get(); finger && finger->gameObject().activeSelf())
        shrink_ = Engine::Tweens::Scale(*finger, 0.0f, kFingerShrinkTime).SetLink(finger->gameObject());
    // The callback is moved to a local before Close, so calling it afterwards does not depend on
    // this popup's members, and it can run only once.
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    Close(false);
    if (callback) callback();
}

}  // namespace Bowfolk
