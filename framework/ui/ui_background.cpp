/*
 * Connects the button on the panel's own object to a one-shot click handler, which runs whatever
 * action is stored at the moment of the click.
 */
#include "framework/ui/ui_background.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Thornvale::UI::Components {

UIBackground::UIBackground() = default;
UIBackground::~UIBackground() = default;

Engine::Button* UIBackground::button() const {
    return button_.Get();
}

Engine::Image* UIBackground::image() const {
    return image_.Get();
}

void UIBackground::Awake() {
    button_ = gameObject().GetComponent<Engine::Button>();
    image_ = gameObject().GetComponent<Engine::Image>();
    if (Engine::Button* b = button_.Get()) clickListener_ = b->onClick().Subscribe([this] { Click(); });
}

void UIBackground::Click() {
    if (clicked_) return;
    // Set before the action runs, so a click raised from inside the action returns early.
    clicked_ = true;
    if (ClickAction) ClickAction();
}

}  // namespace Thornvale::UI::Components
