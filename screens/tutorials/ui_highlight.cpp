/*
 * Gives a control a canvas with its own sorting and a raycaster, borrowing those it already has
 * and adding those it lacks. The two added flags and the saved sorting record what has to be
 * undone. Remove undoes all of it, while OnDestroy covers a highlight that goes without Remove and
 * takes away only the added components.
 */
#include "screens/tutorials/ui_highlight.h"

#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace Bowfolk {

void UIHighlight::Setup(Engine::RectTransform& target, int sortingOrder) {
    target_ = &target;
    // Must come before the sorting is changed below, because it saves the control's own values.
    EnsureComponents();
    if (Engine::Canvas* canvas = canvas_.Get()) {
        canvas->SetEnabled(true);
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(sortingOrder);
    }
}

namespace {

// A component of the control that stays: one an earlier highlight is taking away does not count.
template <typename T>
T* Staying(Engine::GameObject& object) {
    for (T* component : object.GetComponents<T>())
        if (!component->IsDestroyPending()) return component;
    return nullptr;
}

}  // namespace

void UIHighlight::EnsureComponents() {
    Engine::GameObject& object = gameObject();
    // Skipped once a canvas is held: a second Setup would otherwise save the highlight's order,
    // say 50, as the control's own.
    if (!canvas_) {
        if (Engine::Canvas* own = Staying<Engine::Canvas>(object)) {
            canvas_ = own;
            ownSorting_ = {own->overrideSorting(), own->sortingOrder()};
        } else {
            canvas_ = object.AddComponent<Engine::Canvas>();
            addedCanvas_ = true;
        }
    }
    if (!raycaster_) {
        if (Engine::GraphicRaycaster* own = Staying<Engine::GraphicRaycaster>(object)) {
            raycaster_ = own;
        } else {
            raycaster_ = object.AddComponent<Engine::GraphicRaycaster>();
            addedRaycaster_ = true;
        }
    }
}

void UIHighlight::Remove() {
    if (Engine::Canvas* canvas = canvas_.Get()) {
        if (addedCanvas_) {
            // Destruction can stay pending for a while, so the canvas is disabled first to stop
            // lifting the control at once.
            canvas->SetEnabled(false);
            Engine::Destroy(canvas);
        } else {
            canvas->SetOverrideSorting(ownSorting_.overrideSorting);
            canvas->SetSortingOrder(ownSorting_.sortingOrder);
        }
    }
    if (addedRaycaster_)
        if (Engine::GraphicRaycaster* raycaster = raycaster_.Get()) {
            raycaster->SetEnabled(false);
            Engine::Destroy(raycaster);
        }
    // Cleared so that the OnDestroy brought on by the next line does not destroy the same
    // components again.
    addedCanvas_ = addedRaycaster_ = false;
    Engine::Destroy(this);
}

void UIHighlight::OnDestroy() {
    // The control outlives its highlight: it keeps nothing the highlight lent it.
    if (addedCanvas_)
        if (Engine::Canvas* canvas = canvas_.Get()) Engine::Destroy(canvas);
    if (addedRaycaster_)
        if (Engine::GraphicRaycaster* raycaster = raycaster_.Get()) Engine::Destroy(raycaster);
    addedCanvas_ = addedRaycaster_ = false;
}

void UIHighlight::Visit(Engine::FieldVisitor&) {}

}  // namespace Bowfolk
