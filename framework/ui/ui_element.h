#pragma once
#include "engine/core/component.h"

namespace Thornvale::UI::Components {

// Base of the window toolkit's UI components. The editor names a new element's object after
// its type; at run time it does nothing.
class UIElement : public Engine::Component {
public:
    // Renames the object to this component's type name (the editor's add and reset hook).
    void SetUpName();
};

}  // namespace Thornvale::UI::Components
