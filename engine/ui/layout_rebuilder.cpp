#include "engine/ui/layout_rebuilder.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

using K = ComponentKinds;

class Pass {
public:
    explicit Pass(ComponentKinds& kinds) : kinds_(kinds) {}

    void CalculateInput(GameObject& go, int axis) {
        if (!go.activeInHierarchy()) return;
        for (Transform* child : go.transform().children()) CalculateInput(child->gameObject(), axis);
        // Index loops: a layout part could add components, never remove them here.
        for (size_t i = 0; i < go.components().size(); ++i) {
            Component* c = go.components()[i].get();
            if (!kinds_.Is(*c, K::kLayoutElement) || !c->isActiveAndEnabled()) continue;
            ILayoutElement* e = kinds_.AsLayoutElement(*c);
            if (axis == 0)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
    }

    void SetLayout(GameObject& go, int axis) {
        if (!go.activeInHierarchy()) return;
        // Controllers of their own rectangle first, then those of the children.
        for (const bool self : {true, false}) {
            for (size_t i = 0; i < go.components().size(); ++i) {
                Component* c = go.components()[i].get();
                const uint16_t bits = kinds_.Of(*c).bits;
                if (!(bits & K::kLayoutController) || self != ((bits & K::kLayoutSelfController) != 0))
                    continue;
                if (!c->isActiveAndEnabled()) continue;
                ILayoutController* controller = kinds_.AsLayoutController(*c);
                if (axis == 0)
                    controller->SetLayoutHorizontal();
                else
                    controller->SetLayoutVertical();
            }
        }
        for (Transform* child : go.transform().children()) SetLayout(child->gameObject(), axis);
    }

private:
    ComponentKinds& kinds_;
};

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root, ComponentKinds& kinds) {
    Pass pass(kinds);
    pass.CalculateInput(root, 0);
    pass.SetLayout(root, 0);
    pass.CalculateInput(root, 1);
    pass.SetLayout(root, 1);
}

void LayoutRebuilder::Rebuild(GameObject& root) {
    Rebuild(root, root.world().GetOrCreateSystem<UiSystem>().kinds());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Rebuild(root.gameObject());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (auto* ui = rect.world().TryGetSystem<UiSystem>()) ui->MarkLayoutDirty(rect);
}

}  // namespace Engine
