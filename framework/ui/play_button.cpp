/*
 * Turns a button click into Play on the menu screen found among the parents. Awake makes the
 * subscription, and OnClick looks the menu up anew at each click.
 */
#include "framework/ui/play_button.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_menu_screen.h"

namespace Thornvale::UI {

void PlayButton::Awake() {
    Engine::Button* button = button_.Get();
    // An assigned button wins; the one on this object is only a fallback and is not stored in
    // button_.
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (!button) {
        Engine::Log::Error(
            "[PlayButton] '{}' has no button to listen to; the level cannot be started from it",
            gameObject().name());
        return;
    }
    connections_.Add(button->onClick().Subscribe([this] { OnClick(); }));
}

void PlayButton::OnClick() {
    if (UIMenuScreen* menu = gameObject().GetComponentInParent<UIMenuScreen>(true)) {
        menu->Play();
        return;
    }
    // Without a menu above it, the click is logged rather than silently lost.
    Engine::Log::Error("[PlayButton] '{}' is not inside a main menu; the click starts nothing",
                       gameObject().name());
}

void PlayButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

}  // namespace Thornvale::UI
