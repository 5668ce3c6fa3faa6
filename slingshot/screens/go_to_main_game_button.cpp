/*
 * Turns a press of the referenced button into a request to load the main game scene. The loader
 * may be absent after injection, and a press then logs an error and loads nothing.
 */
#include "slingshot/screens/go_to_main_game_button.h"

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "slingshot/contracts/i_slingshot_scene_loader.h"

namespace SlingshotGame {

void GoToMainGameButton::Inject(Engine::Injector& injector) {
    SceneLoader_ = injector.TryGet<ISlingshotSceneLoader>();
}

void GoToMainGameButton::Start() {
    // Without a button set, nothing is subscribed and only a direct call to Leave goes back.
    if (Engine::Button* button = button_.Get()) clicked_ = button->onClick().Subscribe([this] { Leave(); });
}

void GoToMainGameButton::Leave() {
    if (!SceneLoader_) {
        Engine::Log::Error("[GoToMainGameButton] No scene loader; the main game is not loaded");
        return;
    }
    SceneLoader_->LoadMainGameScene();
}

void GoToMainGameButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

}  // namespace SlingshotGame
