#include "screens/battle/spotlight_popup.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/routines/owner.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "screens/battle/ui_game_screen.h"

namespace Bowfolk {

namespace {

constexpr float kFingerAmplitude = 1.2f;
constexpr float kFingerPeriod = 0.3f;
constexpr float kPulse = 0.1f;

}  // namespace

void SpotlightPopup::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void SpotlightPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("button", button_);
    v.Field("background", background_);
    v.Field("finger", finger_);
    v.Field("fingerOffset", fingerOffset_);
}

void SpotlightPopup::Setup(Engine::Transform& ballon, std::function<void()> callback) {
    ballon_ = &ballon;
    callback_ = std::move(callback);
    if (Engine::Image* background = background_.Get())
        background->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    if (Engine::Transform* finger = finger_.Get()) {
        finger->gameObject().SetActive(false);
        finger->SetLocalScale(Engine::Vector3::zero());
    }
    fingerDelay_ = Engine::Tweens::CreateSequence(world());
    fingerDelay_.AppendInterval(kFingerDelay);
    fingerDelay_.AppendCallback(Engine::Owner(*this).Bind([this] {
        if (!clicked_ && gameObject().activeInHierarchy())
            fingerRoutine_ = Engine::StartCoroutine(*this, FingerCoroutine());
    }));
    fingerDelay_.SetLink(gameObject());
    click_.Disconnect();
    if (Engine::Button* button = button_.Get())
        click_ = button->onClick().Subscribe([this] { OnTap(); });
    else
        Engine::Log::Error("[SpotlightPopup] '{}' has no button to tap; only the back key closes it",
                           gameObject().name());
    BorrowRestartButton();
    Follow();
}

void SpotlightPopup::BorrowRestartButton() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    UIGameScreen* battle = nullptr;
    if (!ui || !ui->TryGetActiveScreen(battle)) return;
    Engine::Transform* button = battle->RestartButton();
    if (!button || restartButtonBorrowed_) return;
    restartButton_ = button;
    restartButtonParent_ = button->parent();
    restartButtonBorrowed_ = true;
    // Drawn last, so it stays above the background; it keeps its place on screen.
    button->SetParent(&transform(), true);
}

void SpotlightPopup::ReturnRestartButton() {
    if (!restartButtonBorrowed_) return;
    restartButtonBorrowed_ = false;
    Engine::Transform* button = restartButton_.Get();
    restartButton_ = nullptr;
    if (!button) return;
    if (Engine::Transform* parent = restartButtonParent_.Get();
        parent && !parent->gameObject().IsDestroyPending()) {
        button->SetParent(parent, true);
        return;
    }
    // The battle screen went first: a button with no screen behind it would restart nothing.
    Engine::Log::Info("[SpotlightPopup] The restart button's screen is gone; the button goes with the popup");
    Engine::Destroy(&button->gameObject());
}

void SpotlightPopup::Follow() {
    Engine::Transform* ballon = ballon_.Get();
    const Engine::Camera* camera = Engine::Camera::main(world());
    if (!ballon || !camera) return;
    const Engine::Vector3 at = ballon->position();
    // The popup lies on an overlay canvas, whose world units are screen pixels.
    if (Engine::Button* button = button_.Get()) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(at);
        button->transform().SetPosition({screen.x, screen.y, 0.0f});
    }
    if (Engine::Transform* finger = finger_.Get()) {
        const Engine::Vector3 screen =
            camera->WorldToScreenPoint(at + Engine::Vector3(fingerOffset_.x, fingerOffset_.y, 0.0f));
        finger->SetPosition({screen.x, screen.y, 0.0f});
    }
}

void SpotlightPopup::LateUpdate() {
    Follow();
}

Engine::Routine SpotlightPopup::FingerCoroutine() {
    Engine::Transform* finger = finger_.Get();
    if (!finger) co_return;
    finger->gameObject().SetActive(true);
    fingerTween_ = Engine::Tweens::Scale(*finger, 1.0f, kFingerShowTime)
                       .SetEase(Engine::Ease::OutElastic, kFingerAmplitude, kFingerPeriod)
                       .SetLink(finger->gameObject());
    co_await Engine::WaitForSeconds{kFingerShowTime};
    while (!clicked_) {
        if ((finger = finger_.Get()) == nullptr) co_return;
        const float t = world().time().time();
        const float scale = 1.0f + kPulse * std::sin(std::numbers::pi_v<float> * t);
        finger->SetLocalScale({scale, scale, scale});
        co_await Engine::NextFrame{};
    }
}

bool SpotlightPopup::fingerShown() const {
    const Engine::Transform* finger = finger_.Get();
    return finger && finger->gameObject().activeSelf();
}

void SpotlightPopup::OnTap() {
    if (clicked_) return;
    clicked_ = true;
    auto finish = Engine::Owner(*this).Bind([this] {
        std::function<void()> callback = std::move(callback_);
        callback_ = nullptr;
        Close(false);
        if (callback) callback();
    });
    Engine::Transform* finger = finger_.Get();
    if (fingerTween_.IsActive()) fingerTween_.Kill();
    if (!finger || !gameObject().activeInHierarchy()) {
        finish();
        return;
    }
    fingerTween_ = Engine::Tweens::Scale(*finger, 0.0f, kFingerShrinkTime)
                       .SetEase(Engine::Ease::InQuad)
                       .SetLink(gameObject())
                       .OnComplete(std::move(finish));
}

bool SpotlightPopup::TryCloseFromBackButton() {
    if (clicked_) return false;
    OnTap();
    return true;
}

void SpotlightPopup::OnStartClose() {
    UIPopupScreen::OnStartClose();
    ReturnRestartButton();
    click_.Disconnect();
    gameObject().SetActive(false);
}

}  // namespace Bowfolk
