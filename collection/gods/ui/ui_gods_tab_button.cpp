/*
 * Turns a click on the menu button into an asynchronous switch to the gods screen, with Open as
 * the shared way in for the click and for other callers.
 */
#include "collection/gods/ui/ui_gods_tab_button.h"

#include "collection/gods/ui/ui_gods_screen.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Gameplay::UI {

namespace {

Engine::Task<void> SwitchToGods(Thornvale::UI::UIController& ui) {
    // The controller is held by reference across this wait, so it must outlive the switch. A null
    // screen means there is nothing to show.
    UIGodsScreen* screen = co_await ui.SwitchScreenToAsync<UIGodsScreen>();
    if (screen) ui.ShowScreen(screen);
}

}  // namespace

void UIGodsTabButton::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void UIGodsTabButton::Awake() {
    // A button set in the serialized field wins; otherwise the one on this object is used.
    // OnEnable subscribes to whichever is found.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
}

void UIGodsTabButton::Open() {
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        SwitchToGods(*ui).Forget();
}

void UIGodsTabButton::OnEnable() {
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { Open(); });
}

void UIGodsTabButton::OnDisable() {
    click_.Disconnect();
}

void UIGodsTabButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

}  // namespace Gameplay::UI
