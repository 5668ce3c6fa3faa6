/*
 * Starts an asynchronous screen switch when its button is clicked, and shows the screen once it
 * has arrived. The click subscription lives only while the component is enabled.
 */
#include "framework/ui/switch_screen_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Thornvale::UI {

namespace {

// Takes the key by value, so the coroutine keeps its own copy while it waits, whatever happens to
// the button.
Engine::Task<void> SwitchTo(UIController& ui, std::string key) {
    UIScreen* screen = co_await ui.SwitchScreenToAsync<UIScreen>(std::move(key));
    // A switch that yields no screen shows nothing.
    if (screen) ui.ShowScreen(screen);
}

}  // namespace

void SwitchScreenButton::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Core::IProvider<UIController>>();
}

void SwitchScreenButton::Awake() {
    // Fills button_ before OnEnable subscribes to it; an assigned button is kept.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
}

void SwitchScreenButton::Switch() {
    if (screenKey_.empty()) {
        Engine::Log::Warning("[SwitchScreenButton] '{}' names no screen to switch to", gameObject().name());
        return;
    }
    // The controller is fetched at click time, so it may appear after injection.
    if (UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        SwitchTo(*ui, screenKey_).Forget();
}

void SwitchScreenButton::OnEnable() {
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { Switch(); });
}

void SwitchScreenButton::OnDisable() {
    click_.Disconnect();
}

void SwitchScreenButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("screenKey", screenKey_);
}

}  // namespace Thornvale::UI
