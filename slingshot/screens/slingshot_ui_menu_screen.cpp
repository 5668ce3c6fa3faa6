#include "slingshot/screens/slingshot_ui_menu_screen.h"

#include "engine/di/injector.h"
#include "slingshot/contracts/i_slingshot_attempt_starter.h"

namespace SlingshotGame {

void SlingshotUIMenuScreen::Inject(Engine::Injector& injector) {
    AttemptStart = injector.TryGet<ISlingshotAttemptStarter>();
}

void SlingshotUIMenuScreen::Start() {
    if (AttemptStart) AttemptStart->RegisterMenu(this);
}

void SlingshotUIMenuScreen::OnStartClose() {
    if (AttemptStart) AttemptStart->UnregisterMenu(this);
}

void SlingshotUIMenuScreen::OnDestroy() {
    if (AttemptStart) AttemptStart->UnregisterMenu(this);
    UIScreen::OnDestroy();
}

}  // namespace SlingshotGame
