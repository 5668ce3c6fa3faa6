/*
 * Runs a popup that takes one answer, from either button or the back button, records it in the
 * save and closes. Awake stores the root's authored scale, OnStartShow collapses the root and
 * subscribes the buttons, and the show animation grows it back to the stored scale. The answered_
 * flag and IsClosing() gate each way of answering, so input during the close animation changes
 * nothing. A missing save, provider, root or button is tolerated.
 */
#include "meta/notifications/ui/ui_notifications_permission_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/task.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "meta/notifications/i_notifications_provider.h"
#include "persistence/game_saves/notification_permission_save.h"

namespace Thornvale::Bowfolk::Notifications::UI {

namespace {

// Times are in seconds; the amplitude and period shape only the elastic ease of the show
// animation.
constexpr float kShowSeconds = 0.5f;
constexpr float kShowAmplitude = 1.2f;
constexpr float kShowPeriod = 0.3f;
constexpr float kCloseSeconds = 0.2f;

// The provider is taken by value so that the suspended coroutine owns a share of it; a reference
// could dangle once the click handler had returned. Nothing here touches the popup, which may be
// gone when the device answers.
Engine::Task<void> AskTheDevice(std::shared_ptr<Thornvale::Notifications::INotificationsProvider> provider) {
    const bool granted = co_await provider->RequestPermission();
    Engine::Log::Info("[UINotificationsPermissionPopup] The player {} notifications",
                      granted ? "allowed" : "did not allow");
}

}  // namespace

void UINotificationsPermissionPopup::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    save_ = injector.TryGet<NotificationPermissionSave>();
    provider_ = injector.TryGet<Thornvale::Notifications::INotificationsProvider>();
}

void UINotificationsPermissionPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("root", root_);
    v.Field("enableButton", enableButton_);
    v.Field("laterButton", laterButton_);
}

// Has to run before OnStartShow, which sets the scale to zero: read after that, the stored size
// would be zero and the show animation would end with nothing visible.
void UINotificationsPermissionPopup::Awake() {
    if (Engine::Transform* root = root_.Get())
        _rootOriginScale = root->localScale();
    else
        Engine::Log::Error(
            "[UINotificationsPermissionPopup] '{}' has no root; it shows and closes without moving",
            gameObject().name());
}

void UINotificationsPermissionPopup::OnStartShow() {
    if (Engine::Transform* root = root_.Get()) root->SetLocalScale(Engine::Vector3::zero());
    // Connections from an earlier show are dropped first, so the list holds at most one per
    // button.
    buttons_.clear();
    if (Engine::Button* button = enableButton_.Get())
        buttons_.push_back(button->onClick().Subscribe([this] { OnEnableClicked(); }));
    if (Engine::Button* button = laterButton_.Get())
        buttons_.push_back(button->onClick().Subscribe([this] { OnLaterClicked(); }));
}

void UINotificationsPermissionPopup::OnEnableClicked() {
    if (answered_ || IsClosing()) return;
    answered_ = true;
    if (save_) save_->OnLaterClicked();
    // The device's own question comes after the popup has gone; the provider outlives it.
    std::shared_ptr<Thornvale::Notifications::INotificationsProvider> provider = provider_;
    Close(false);
    if (provider)
        AskTheDevice(std::move(provider)).Forget();
    else
        Engine::Log::Error(
            "[UINotificationsPermissionPopup] No notifications service to ask for the permission");
}

void UINotificationsPermissionPopup::OnLaterClicked() {
    if (answered_ || IsClosing()) return;
    answered_ = true;
    if (save_) save_->OnLaterClicked();
    Close(false);
}

// Tests the guard itself because OnLaterClicked returns nothing: true means this press gave the
// answer, false that the popup was already answered or closing.
bool UINotificationsPermissionPopup::TryCloseFromBackButton() {
    if (answered_ || IsClosing()) return false;
    OnLaterClicked();
    return true;
}

Engine::Sequence UINotificationsPermissionPopup::PlayShowAnimation() {
    Engine::Sequence sequence = UIPopupScreen::PlayShowAnimation();
    if (Engine::Transform* root = root_.Get())
        sequence.Append(Engine::Tweens::Scale(*root, _rootOriginScale, kShowSeconds)
                            .SetEase(Engine::Ease::OutElastic, kShowAmplitude, kShowPeriod));
    return sequence;
}

Engine::Sequence UINotificationsPermissionPopup::PlayCloseAnimation() {
    Engine::Sequence sequence = UIPopupScreen::PlayCloseAnimation();
    if (Engine::Transform* root = root_.Get())
        sequence.Append(Engine::Tweens::Scale(*root, 0.0f, kCloseSeconds).SetEase(Engine::Ease::InSine));
    return sequence;
}

}  // namespace Thornvale::Bowfolk::Notifications::UI
