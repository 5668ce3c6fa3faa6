/*
 * Names an object after the dynamic type of its component, so a derived element gets its own class
 * name.
 */
#include "framework/ui/ui_element.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/di/type_name.h"

namespace Thornvale::UI::Components {

void UIElement::SetUpName() {
    gameObject().SetName(Engine::ShortTypeName(typeid(*this)));
}

}  // namespace Thornvale::UI::Components
