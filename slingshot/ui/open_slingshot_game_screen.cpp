/*
 * Ties two buttons of a popup to its closing while the popup is enabled. OnEnable fills one list
 * of subscriptions and OnDisable empties it, which ends them. Both presses come down to
 * Close(false); the enter press logs a line first.
 */
#include "slingshot/ui/open_slingshot_game_screen.h"

#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"

namespace Bowfolk {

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
    // A press that arrives while the popup is already closing is dropped, so neither the log line
    // nor Close runs twice.
    if (IsClosing()) return;
    Engine::Log::Info("[OpenSlingshotGameScreen] The slingshot mode is not in this build yet; the proposal closes");
    Close(false);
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
