#include "slingshot/stand_ins/slingshot_play_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_screen.h"
#include "slingshot/stand_ins/slingshot_attempt_starter.h"

namespace SlingshotGame {

namespace {

// The game screen by its addressable key: the screens sit in a layer above this one.
constexpr const char* kGameScreenKey = "SlingshotUIGameScreen";

Engine::Task<void> OpenGameScreen(Engine::Ref<Thornvale::UI::UIController> controller) {
    Thornvale::UI::UIController* self = controller.Get();
    if (!self) co_return;
    Thornvale::UI::UIScreen* screen = co_await self->AddScreenAsync<Thornvale::UI::UIScreen>(kGameScreenKey);
    if (screen) screen->Show();
}

}  // namespace

void SlingshotPlayButton::Inject(Engine::Injector& injector) {
    Starter_ = injector.TryGet<SlingshotAttemptStarter>();
    Controller_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void SlingshotPlayButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

void SlingshotPlayButton::Start() {
    if (Engine::Button* button = button_.Get()) clicked_ = button->onClick().Subscribe([this] { Play(); });
}

void SlingshotPlayButton::Play() {
    Thornvale::UI::UIController* controller = Controller_ ? Controller_->instance() : nullptr;
    if (!controller || !Starter_) {
        Engine::Log::Error(
            "[SlingshotPlayButton] No screen controller or attempt starter; no attempt starts");
        return;
    }
    Starter_->PrepareAttempt();
    if (auto* menu = gameObject().GetComponentInParent<Thornvale::UI::UIScreen>()) menu->Close(false);
    OpenGameScreen(Engine::Ref<Thornvale::UI::UIController>(controller)).Forget();
}

}  // namespace SlingshotGame
