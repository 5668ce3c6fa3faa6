/*
 * Connects the back button while the screen is enabled and sends a press to
 * UIMenuScreen::ReturnTo. The controller is looked up through its provider at each press, not
 * stored.
 */
#include "framework/ui/ui_menu_child_screen.h"

#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"

namespace Thornvale::UI {

void UIMenuChildScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    // The provider is optional; without it Controller() gives null and the back button does
    // nothing.
    controllers_ = injector.TryGet<Core::IProvider<UIController>>();
}

void UIMenuChildScreen::OnEnable() {
    if (Engine::Button* back = backButton_.Get()) back_ = back->onClick().Subscribe([this] { BackToMenu(); });
}

void UIMenuChildScreen::OnDisable() {
    back_.Disconnect();
    UIScreen::OnDisable();
}

void UIMenuChildScreen::BackToMenu() {
    // Keeps a second press during closing from starting another switch.
    if (IsClosing()) return;
    if (UIController* ui = Controller()) UIMenuScreen::ReturnTo(*ui).Forget();
}

UIController* UIMenuChildScreen::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

void UIMenuChildScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("backButton", backButton_);
}

}  // namespace Thornvale::UI
