#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_fwd.h"
#include "framework/ui/ui_element.h"

namespace Thornvale::UI::Components {

// The dimmed panel the factory puts directly behind a window; its first click runs the action
// the factory gave it (closing the window, when the window asks for that).
class UIBackground final : public UIElement {
    BOWFOLK_COMPONENT(UIBackground)

public:
    UIBackground();
    ~UIBackground() override;

    std::function<void()> ClickAction;

    Engine::Button* button() const;
    Engine::Image* image() const;
    bool clicked() const { return clicked_; }

    // Only the first click counts, so a double tap closes its window once.
    void Click();

protected:
    // Takes the button and image of its own object and listens to the button.
    void Awake() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> image_;
    Engine::Connection clickListener_;
    bool clicked_ = false;
};

}  // namespace Thornvale::UI::Components
