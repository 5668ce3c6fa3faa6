#include "screens/results/ui_lose_screen.h"

#include "battle/level/level_controller.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

void UILoseScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    levelController_ = injector.TryGet<LevelController>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void UILoseScreen::OnStartShow() {
    // A lost battle has paid its kills too: the counters made on the menu count up to the wallet.
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        ui->UpdateNodes();
}

void UILoseScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("restartButton", restartButton_);
}

void UILoseScreen::Awake() {
    if (Engine::Button* button = restartButton_.Get()) {
        connections_.Add(button->onClick().Subscribe([this] { Restart(); }));
        return;
    }
    Engine::Log::Error("[UILoseScreen] '{}' has no restart button; the level cannot be restarted from it",
                       gameObject().name());
}

void UILoseScreen::Restart() {
    if (restarting_) return;
    if (!levelController_) {
        Engine::Log::Error("[UILoseScreen] There is no level controller; the level is not restarted");
        return;
    }
    restarting_ = true;
    // The lose screen reloads the scene itself, without the level's restart bookkeeping.
    levelController_->NewLevelScene();
}

}  // namespace Bowfolk
