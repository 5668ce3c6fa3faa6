#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Canvas;
class GraphicRaycaster;
class RectTransform;
}  // namespace Engine

namespace Bowfolk {

// Lifts one control above the tutorials' darkening overlay: a nested canvas with its own sorting
// order and an input raycaster are added to the control for as long as the highlight lasts, so
// the control is drawn, and takes taps, above the overlay. What it added goes with it.
class UIHighlight final : public Engine::Component {
    BOWFOLK_COMPONENT(UIHighlight)

public:
    void Setup(Engine::RectTransform& target, int sortingOrder);
    // Adds the canvas and the raycaster when the control has no canvas of its own yet.
    void EnsureComponents();
    // Puts the control back at its parent's order and destroys this highlight.
    void Remove();

    Engine::RectTransform* Target() const { return target_.Get(); }
    Engine::Canvas* canvas() const { return canvas_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::RectTransform> target_;
    Engine::Ref<Engine::Canvas> canvas_;
    Engine::Ref<Engine::GraphicRaycaster> raycaster_;
    // A control with a canvas of its own gets its sorting back.
    struct Sorting {
        bool overrideSorting = false;
        int sortingOrder = 0;
    };
    Sorting ownSorting_;
    // Only what this highlight added is taken away again.
    bool addedCanvas_ = false;
    bool addedRaycaster_ = false;
};

}  // namespace Bowfolk
