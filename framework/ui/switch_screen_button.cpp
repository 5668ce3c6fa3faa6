#include "framework/ui/switch_screen_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Thornvale::UI {

namespace {

Engine::Task<void> SwitchAndShow(UIController& ui, std::string key) {
    UIScreen* screen = co_await ui.SwitchScreenToAsync(std::move(key));
    if (screen) ui.ShowScreen(screen);
}

}  // namespace

void SwitchScreenButton::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<UIController>>();
}

void SwitchScreenButton::Awake() {
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
}

void SwitchScreenButton::Open() {
    UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui || screen_.empty()) {
        Engine::Log::Error("[SwitchScreenButton] '{}' cannot open screen '{}': {}", gameObject().name(),
                           screen_, ui ? "no screen key" : "no UI controller");
        return;
    }
    SwitchAndShow(*ui, screen_).Forget();
}

void SwitchScreenButton::OnEnable() {
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { Open(); });
}

void SwitchScreenButton::OnDisable() {
    click_.Disconnect();
}

void SwitchScreenButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("screen", screen_);
}

}  // namespace Thornvale::UI
