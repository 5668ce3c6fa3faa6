/*
 * Listens to a button while enabled and, on a press, clears the new-land flag in the stages save
 * and has the level controller load the land map.
 */
#include "meta/islands/ui/ui_map_button.h"

#include "battle/level/level_controller.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

void UIMapButton::Inject(Engine::Injector& injector) {
    levelController_ = injector.TryGet<LevelController>();
    gameStagesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::GameStagesSave>();
}

void UIMapButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

void UIMapButton::OnEnable() {
    // An unset field falls back to the button on this same object.
    Engine::Button* button = button_.Get() ? button_.Get() : gameObject().GetComponent<Engine::Button>();
    if (button) clicked_ = button->onClick().Subscribe([this] { ReturnToMap(); });
}

void UIMapButton::OnDisable() {
    clicked_.Disconnect();
}

void UIMapButton::ReturnToMap() {
    // One scene change per press: a second tap while the map loads does nothing.
    if (opening_) return;
    if (!levelController_) {
        Engine::Log::Error("[UIMapButton] No level controller; the map does not open");
        return;
    }
    // Raised only after the controller check, so a press refused there can be tried again.
    opening_ = true;
    // Comes before the load, so the flag is already down when the map starts; without a save the
    // map still opens.
    if (gameStagesSave_) gameStagesSave_->SetNewLandUnlocked(false);
    levelController_->LoadLandMap();
}

}  // namespace Bowfolk
