/*
 * Keeps a menu button in step with the ScreenAccess on the same game object. Enabling subscribes
 * to the access's update event, and each event runs Refresh, which sets the button and the lock
 * from one answer.
 */
#include "meta/features/screen_access/ui_screen_access_button.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/features/screen_access/screen_access.h"

namespace Thornvale::Bowfolk::UI {

std::string UIScreenAccessButton::LockText(int levelToUnlock) {
    // Level ids count from 0 and the player's levels from 1, so id 4 reads "Lvl 5".
    return "Lvl " + std::to_string(levelToUnlock + 1);
}

void UIScreenAccessButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("lock", lock_);
    v.Field("lockText", lockText_);
}

ScreenAccess* UIScreenAccessButton::Access() {
    if (!access_.Get()) access_ = gameObject().GetComponent<ScreenAccess>();
    return access_.Get();
}

void UIScreenAccessButton::OnEnable() {
    if (ScreenAccess* access = Access())
        updated_ = access->OnUpdateAccess().Subscribe([this] { Refresh(); });
    else
        Engine::Log::Error("[UIScreenAccessButton] '{}' has no screen access; it stays open",
                           gameObject().name());
    // Updates raised while the button was disabled were not heard, so the state is read afresh
    // here.
    Refresh();
}

void UIScreenAccessButton::OnDisable() {
    updated_.Disconnect();
}

void UIScreenAccessButton::Refresh() {
    ScreenAccess* access = Access();
    // Without an access the button counts as open.
    locked_ = access && !access->IsUnlocked();
    // An unset button field falls back to the Button on this object.
    Engine::Button* button = button_.Get() ? button_.Get() : gameObject().GetComponent<Engine::Button>();
    if (button) button->SetInteractable(!locked_);
    if (Engine::GameObject* lock = lock_.Get()) lock->SetActive(locked_);
    if (Engine::Text* text = lockText_.Get(); text && access)
        text->SetText(LockText(access->LevelToUnlock()));
}

}  // namespace Thornvale::Bowfolk::UI
