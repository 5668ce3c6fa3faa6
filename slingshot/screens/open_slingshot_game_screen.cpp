#include "slingshot/ui/open_slingshot_game_screen.h"

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "slingshot/stand_ins/slingshot_scene_loader.h"

namespace Bowfolk {

void OpenSlingshotGameScreen::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    sceneLoader_ = injector.TryGet<SlingshotGame::SlingshotSceneLoader>();
}

void OpenSlingshotGameScreen::OnEnable() {
    UIPopupScreen::OnEnable();
    listening_.clear();
    if (Engine::Button* button = enterButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { Enter(); }));
    if (Engine::Button* button = closeButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { Decline(); }));
}

void OpenSlingshotGameScreen::OnDisable() {
    listening_.clear();
    UIPopupScreen::OnDisable();
}

void OpenSlingshotGameScreen::Enter() {
    if (IsClosing()) return;
    Close(false);
    if (sceneLoader_)
        sceneLoader_->LoadSlingshotScene();
    else
        Engine::Log::Error("[OpenSlingshotGameScreen] No scene loader; the slingshot mode is not entered");
}

void OpenSlingshotGameScreen::Decline() {
    if (IsClosing()) return;
    Close(false);
}

void OpenSlingshotGameScreen::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("enterButton", enterButton_);
    v.Field("closeButton", closeButton_);
}

}  // namespace Bowfolk
