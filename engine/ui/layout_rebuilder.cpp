#include "engine/ui/layout_rebuilder.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

template <typename F>
void ForEachLayoutPart(GameObject& go, F&& fn) {
    // Index loop: a controller could add components, never remove them here.
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        fn(c);
    }
}

void CalculateInput(GameObject& go, int axis) {
    if (!go.activeInHierarchy()) return;
    for (Transform* child : go.transform().children()) CalculateInput(child->gameObject(), axis);
    ForEachLayoutPart(go, [axis](Component* c) {
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) {
            if (axis == 0) e->CalculateLayoutInputHorizontal();
            else e->CalculateLayoutInputVertical();
        }
    });
}

void SetLayout(GameObject& go, int axis) {
    if (!go.activeInHierarchy()) return;
    auto run = [axis](ILayoutController* controller) {
        if (axis == 0) controller->SetLayoutHorizontal();
        else controller->SetLayoutVertical();
    };
    ForEachLayoutPart(go, [&](Component* c) {
        if (auto* self = dynamic_cast<ILayoutSelfController*>(c)) run(self);
    });
    ForEachLayoutPart(go, [&](Component* c) {
        auto* controller = dynamic_cast<ILayoutController*>(c);
        if (controller && !dynamic_cast<ILayoutSelfController*>(c)) run(controller);
    });
    for (Transform* child : go.transform().children()) SetLayout(child->gameObject(), axis);
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root) {
    CalculateInput(root, 0);
    SetLayout(root, 0);
    CalculateInput(root, 1);
    SetLayout(root, 1);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.gameObject()); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (auto* ui = rect.world().TryGetSystem<UiSystem>()) ui->MarkLayoutDirty();
}

}  // namespace Engine
