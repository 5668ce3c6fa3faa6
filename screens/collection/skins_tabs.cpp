/*
 * Switches skins tabs between their shown and hidden states. A SkinsTabPair turns its content
 * object on or off and tells its button to restyle itself through UpdateState. The button relays
 * its own clicks as OnClickEvent and changes no tab by itself, so whoever listens to that event
 * has to deactivate one pair and activate another.
 */
#include "screens/collection/skins_tabs.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Bowfolk {

void SkinsTabButton::Awake() {
    // The parts a template leaves out come from the button's own object.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
    if (!background_) background_ = gameObject().GetComponent<Engine::Image>();
    if (!rectTransform_) rectTransform_ = gameObject().GetComponent<Engine::RectTransform>();
    if (!text_) text_ = gameObject().GetComponentInChildren<Engine::Text>(true);
}

void SkinsTabButton::OnEnable() {
    // Clicks are relayed only between OnEnable and OnDisable, while listeners of OnClickEvent can
    // stay subscribed throughout.
    if (Engine::Button* button = button_.Get())
        click_ = button->onClick().Subscribe([this] { onClickEvent_.Invoke(); });
}

void SkinsTabButton::OnDisable() {
    click_.Disconnect();
}

void SkinsTabButton::UpdateState(bool isActive) {
    // The button of the shown tab is disabled, so it cannot be pressed to open the same tab again.
    if (Engine::Button* button = button_.Get()) button->SetInteractable(!isActive);
    if (Engine::Image* background = background_.Get())
        background->SetColor(isActive ? activeColor_ : inactiveColor_);
    if (Engine::RectTransform* rect = rectTransform_.Get()) {
        // The size is read, changed and written back so that the width survives. With the default
        // values the height goes from 130 to 145 when the tab becomes active.
        Engine::Vector2 size = rect->sizeDelta();
        size.y = isActive ? activeHeight_ : inactiveHeight_;
        rect->SetSizeDelta(size);
    }
    if (Engine::Text* text = text_.Get()) {
        text->SetColor(isActive ? activeTextColor_ : inactiveTextColor_);
        // The text takes a whole font size, so the value is rounded to the nearest one, halves
        // away from zero: 18.5 becomes 19.
        text->SetFontSize(static_cast<int>(std::lround(isActive ? activeFontSize_ : inactiveFontSize_)));
    }
}

void SkinsTabButton::Visit(Engine::FieldVisitor& v) {
    // This key is capitalised, unlike the others below it.
    v.Field("Button", button_);
    v.Field("background", background_);
    v.Field("text", text_);
    v.Field("rectTransform", rectTransform_);
    v.Field("activeColor", activeColor_);
    v.Field("activeTextColor", activeTextColor_);
    v.Field("inactiveColor", inactiveColor_);
    v.Field("inactiveTextColor", inactiveTextColor_);
    v.Field("activeFontSize", activeFontSize_);
    v.Field("inactiveFontSize", inactiveFontSize_);
    v.Field("activeHeight", activeHeight_);
    v.Field("inactiveHeight", inactiveHeight_);
}

void SkinsTabPair::Activate() const {
    if (SkinsTabView* view = View.Get()) view->gameObject().SetActive(true);
    if (SkinsTabButton* button = Button.Get()) button->UpdateState(true);
}

void SkinsTabPair::Deactivate() const {
    // Either half of the pair may be absent; the other is still switched.
    if (SkinsTabView* view = View.Get()) view->gameObject().SetActive(false);
    if (SkinsTabButton* button = Button.Get()) button->UpdateState(false);
}

}  // namespace Bowfolk
