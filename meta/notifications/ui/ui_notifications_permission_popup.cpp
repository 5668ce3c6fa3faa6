#include "meta/notifications/ui/ui_notifications_permission_popup.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/task.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_screen_animation.h"
#include "meta/notifications/i_notifications_provider.h"
#include "persistence/game_saves/notification_permission_save.h"

namespace Thornvale::Bowfolk::Notifications::UI {

namespace {

Engine::Task<void> AskTheDevice(std::shared_ptr<Thornvale::Notifications::INotificationsProvider> provider) {
    const bool granted = co_await provider->RequestPermission();
    Engine::Log::Info("[Notifications] The player {} notifications", granted ? "allowed" : "did not allow");
}

}  // namespace

void UINotificationsPermissionPopup::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    save_ = injector.TryGet<NotificationPermissionSave>();
    provider_ = injector.TryGet<Thornvale::Notifications::INotificationsProvider>();
}

void UINotificationsPermissionPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("enableButton", enableButton_);
    v.Field("laterButton", laterButton_);
}

void UINotificationsPermissionPopup::OnEnable() {
    buttons_.clear();
    if (Engine::Button* button = enableButton_.Get())
        buttons_.push_back(button->onClick().Subscribe([this] { OnEnableClicked(); }));
    if (Engine::Button* button = laterButton_.Get())
        buttons_.push_back(button->onClick().Subscribe([this] { OnLaterClicked(); }));
}

void UINotificationsPermissionPopup::OnDisable() {
    buttons_.clear();
    UIPopupScreen::OnDisable();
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
        Engine::Log::Error("[Notifications] No notifications service to ask for the permission");
}

void UINotificationsPermissionPopup::OnLaterClicked() {
    if (answered_ || IsClosing()) return;
    answered_ = true;
    if (save_) save_->OnLaterClicked();
    Close(false);
}

bool UINotificationsPermissionPopup::TryCloseFromBackButton() {
    if (answered_ || IsClosing()) return false;
    OnLaterClicked();
    return true;
}

Engine::Sequence UINotificationsPermissionPopup::PlayShowAnimation() {
    if (auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>())
        return animation->OnShow();
    return UIPopupScreen::PlayShowAnimation();
}

Engine::Sequence UINotificationsPermissionPopup::PlayCloseAnimation() {
    if (auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>())
        return animation->OnHide();
    return UIPopupScreen::PlayCloseAnimation();
}

}  // namespace Thornvale::Bowfolk::Notifications::UI
