/*
 * Opens the settings popup on a tap: the click starts a coroutine that has the screen controller
 * create the popup, waits for it, then shows it.
 */
#include "screens/menu/settings_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "screens/menu/ui_settings_popup.h"

namespace Bowfolk {

void SettingsButton::Inject(Engine::Injector& injector) {
    // A missing provider is accepted here and reported on the tap, in Open.
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void SettingsButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

void SettingsButton::Start() {
    if (Engine::Button* button = button_.Get())
        click_ = button->onClick().Subscribe([this] { ShowScreen(); });
    else
        Engine::Log::Error("[SettingsButton] No button on '{}'; the settings cannot be opened from it",
                           gameObject().name());
}

void SettingsButton::OnDestroy() {
    click_.Disconnect();
}

void SettingsButton::ShowScreen() {
    // A click handler cannot wait, so the coroutine is left to finish by itself.
    Open().Forget();
}

Engine::Owned<void> SettingsButton::Open() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui) {
        Engine::Log::Error("[SettingsButton] No screen controller; the settings do not open");
        co_return;
    }
    UISettingsPopup* popup = co_await ui->AddScreenAsync<UISettingsPopup>();
    if (!popup) co_return;
    // The controller is fetched again because it may have changed or gone during the wait.
    if (Thornvale::UI::UIController* shown = controllers_->instance()) shown->ShowScreen(popup);
}

}  // namespace Bowfolk
