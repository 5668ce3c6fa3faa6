/*
 * Ties the Back button's click to the scene loader for as long as the screen is enabled. Each
 * enable subscribes anew and each disable drops the subscription, around the base screen's own
 * handling.
 */
#include "slingshot/stand_ins/slingshot_menu_screen.h"

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "slingshot/stand_ins/slingshot_scene_loader.h"

namespace SlingshotGame {

void SlingshotMenuScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    SceneLoader_ = injector.TryGet<SlingshotSceneLoader>();
}

void SlingshotMenuScreen::OnEnable() {
    UIScreen::OnEnable();
    // Emptied before subscribing, so the list never holds more than one click connection and a tap
    // calls Back once.
    listening_.clear();
    if (Engine::Button* button = backButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { Back(); }));
}

void SlingshotMenuScreen::OnDisable() {
    listening_.clear();
    UIScreen::OnDisable();
}

void SlingshotMenuScreen::Back() {
    if (!SceneLoader_) {
        Engine::Log::Error("[SlingshotMenuScreen] No scene loader; Back stays in the mode");
        return;
    }
    SceneLoader_->LoadMainGameScene();
}

void SlingshotMenuScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("backButton", backButton_);
}

}  // namespace SlingshotGame
