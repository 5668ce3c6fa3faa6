/*
 * Shows or hides its own object by a feature's unlock state and passes a press on to the scene
 * loader. Inject fetches both services, and Awake then subscribes and sets the first state, so
 * injection has to come before Awake. Later feature updates run Refresh again.
 */
#include "slingshot/ui/ui_slingshot_game_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "meta/features/i_features_unlock_status.h"
#include "slingshot/stand_ins/slingshot_scene_loader.h"

namespace SlingshotGame {

void UISlingshotGameButton::Inject(Engine::Injector& injector) {
    features_ = injector.TryGet<Thornvale::Bowfolk::Meta::FeaturesUnlock::IFeaturesUnlockStatus>();
    sceneLoader_ = injector.TryGet<SlingshotSceneLoader>();
}

void UISlingshotGameButton::Awake() {
    if (Engine::Button* button = button_.Get()) clicked_ = button->onClick().Subscribe([this] { Enter(); });
    if (features_) updated_ = features_->Updated().Subscribe([this] { Refresh(); });
    Refresh();
}

void UISlingshotGameButton::Refresh() {
    // With no unlock service, a locked feature or no loader the button is hidden, so a shown
    // button had a loader to call.
    const bool shown = features_ &&
                       features_->IsUnlocked(Thornvale::Bowfolk::Save::FeatureKey::SlingshotGame) &&
                       sceneLoader_;
    gameObject().SetActive(shown);
}

void UISlingshotGameButton::Enter() {
    if (!sceneLoader_) {
        Engine::Log::Error("[UISlingshotGameButton] No scene loader; the slingshot mode is not entered");
        return;
    }
    sceneLoader_->LoadSlingshotScene();
}

void UISlingshotGameButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

}  // namespace SlingshotGame
