#include "engine/ui/canvas_walker.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

struct State {
    const Canvas* canvas;
    int sortingOrder;
    float alpha;
    bool blocks;
    bool clipped;
    Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = Mathf::Max(a.xMin(), b.xMin()), y0 = Mathf::Max(a.yMin(), b.yMin());
    const float x1 = Mathf::Max(x0, Mathf::Min(a.xMax(), b.xMax()));
    const float y1 = Mathf::Max(y0, Mathf::Min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

class Walk {
public:
    Walk(const CanvasWalker::MaskFilter& f, const CanvasWalker::Visitor& v) : filter_(f), visit_(v) {}

    void Node(GameObject& go, State state, bool isRoot) {
        if (!go.activeInHierarchy()) return;
        Graphic* graphic = nullptr;
        bool masks = false;
        for (const auto& c : go.components()) {
            Component* comp = c.get();
            if (comp->IsDestroyPending()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
                // A disabled nested canvas hides what is under it.
                if (!canvas->enabled()) {
                    if (!isRoot) return;
                    continue;
                }
                state.canvas = canvas;
                if (isRoot || canvas->overrideSorting()) state.sortingOrder = canvas->sortingOrder();
            } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
                if (!group->enabled()) continue;
                if (group->ignoreParentGroups()) {
                    state.alpha = group->alpha();
                    state.blocks = group->blocksRaycasts();
                } else {
                    state.alpha *= group->alpha();
                    state.blocks = state.blocks && group->blocksRaycasts();
                }
            } else if (auto* g = dynamic_cast<Graphic*>(comp)) {
                if (!graphic && g->enabled()) graphic = g;
            } else if (auto* mask = dynamic_cast<Mask*>(comp)) {
                masks = masks || mask->enabled();
            } else if (auto* mask2d = dynamic_cast<RectMask2D*>(comp)) {
                masks = masks || mask2d->enabled();
            }
        }
        if (!state.canvas) return;
        auto* rect = dynamic_cast<RectTransform*>(&go.transform());
        if (graphic && rect) {
            CanvasWalker::Node node;
            node.graphic = graphic;
            node.rect = rect;
            node.canvas = state.canvas;
            node.sortingOrder = state.sortingOrder;
            node.depth = depth_++;
            node.groupAlpha = state.alpha;
            node.blocksRaycasts = state.blocks;
            node.clipped = state.clipped;
            node.clipRect = state.clip;
            visit_(node);
        }
        if (masks && rect) {
            if (filter_ && !filter_(*rect, *state.canvas)) return;
            const Rect own = rect->worldRect();
            state.clip = state.clipped ? Intersect(state.clip, own) : own;
            state.clipped = true;
        }
        for (Transform* child : go.transform().children()) Node(child->gameObject(), state, false);
    }

private:
    const CanvasWalker::MaskFilter& filter_;
    const CanvasWalker::Visitor& visit_;
    int depth_ = 0;
};

}  // namespace

void CanvasWalker::Walk(const std::vector<Canvas*>& roots, const MaskFilter& enterMask, const Visitor& visit) {
    class Walk walk(enterMask, visit);
    for (Canvas* root : roots) {
        if (!root || !root->isActiveAndEnabled()) continue;
        walk.Node(root->gameObject(), State{root, root->sortingOrder(), 1.0f, true, false, {}}, true);
    }
}

}  // namespace Engine
