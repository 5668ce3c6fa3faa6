/*
 * Traverses each enabled root canvas depth first and hands the visitor one node per object with an
 * enabled graphic. Inherited state goes down the recursion by value, so what one subtree changes
 * cannot reach its siblings. The depth counter and the mask stack are shared by the whole walk
 * instead: the counter runs on, and the stack is pushed and popped around the children.
 */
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

using K = ComponentKinds;

// What an object inherits from its ancestors; clip means something only while clipped is true.
struct State {
    const Canvas* root;
    const Canvas* canvas;
    int sortingOrder;
    float alpha;
    bool blocks;
    bool clipped;
    Rect clip;
    Rect parentRect;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = Mathf::Max(a.xMin(), b.xMin()), y0 = Mathf::Max(a.yMin(), b.yMin());
    // Keeping the far edge at or beyond the near one gives disjoint rectangles zero size, not a
    // negative one: 0..10 against 20..30 gives x0 = 20 and x1 = 20.
    const float x1 = Mathf::Max(x0, Mathf::Min(a.xMax(), b.xMax()));
    const float y1 = Mathf::Max(y0, Mathf::Min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

class Walk {
public:
    Walk(ComponentKinds& k, const CanvasWalker::MaskFilter& f, const CanvasWalker::Visitor& v)
        : kinds_(k), filter_(f), visit_(v) {}

    void Node(GameObject& go, State state, bool isRoot) {
        if (!go.activeInHierarchy()) return;
        Graphic* graphic = nullptr;
        bool masks = false;
        RectTransform* rect = nullptr;
        // The component list is read to its end before the graphic is reported, so a canvas or
        // group applies to a graphic on the same object whichever comes first.
        for (const auto& c : go.components()) {
            Component* comp = c.get();
            const uint16_t bits = kinds_.Of(*comp).bits;
            if (!bits || comp->IsDestroyPending()) continue;
            if (bits & K::kRectTransform) {
                rect = static_cast<RectTransform*>(comp);
            } else if (bits & K::kCanvas) {
                auto* canvas = static_cast<Canvas*>(comp);
                // A disabled nested canvas hides what is under it.
                if (!canvas->enabled()) {
                    if (!isRoot) return;
                    continue;
                }
                state.canvas = canvas;
                // A nested canvas without overrideSorting becomes the current canvas but keeps the
                // order inherited so far.
                if (isRoot || canvas->overrideSorting()) state.sortingOrder = canvas->sortingOrder();
            } else if (bits & K::kCanvasGroup) {
                auto* group = static_cast<CanvasGroup*>(comp);
                if (!group->enabled()) continue;
                if (group->ignoreParentGroups()) {
                    // Replaces the inherited values: 0.5 from above and 0.8 here give 0.8, where
                    // the other branch gives 0.4.
                    state.alpha = group->alpha();
                    state.blocks = group->blocksRaycasts();
                } else {
                    state.alpha *= group->alpha();
                    state.blocks = state.blocks && group->blocksRaycasts();
                }
            } else if (bits & K::kGraphic) {
                if (!graphic && comp->enabled()) graphic = static_cast<Graphic*>(comp);
            } else if (bits & (K::kMask | K::kRectMask2D)) {
                masks = masks || comp->enabled();
            }
        }
        // Returns before the children are reached, so an object without a RectTransform drops its
        // whole subtree.
        if (!state.canvas || !rect) return;
        const Rect own = rect->RectInParent(state.parentRect);
        if (graphic) {
            CanvasWalker::Node node;
            node.graphic = graphic;
            node.rect = rect;
            node.localRect = own;
            node.canvas = state.canvas;
            node.root = state.root;
            node.masks = &masks_;
            node.sortingOrder = state.sortingOrder;
            // The number is taken before the children are walked, so they draw above their parent.
            node.depth = depth_++;
            node.groupAlpha = state.alpha;
            node.blocksRaycasts = state.blocks;
            node.clipped = state.clipped;
            node.clipRect = state.clip;
            visit_(node);
        }
        // The object's own graphic has already been reported, so a mask clips and filters only
        // what is below it.
        if (masks) {
            if (filter_ && !filter_(*rect, *state.canvas)) return;
            const Rect world = rect->worldRect();
            state.clip = state.clipped ? Intersect(state.clip, world) : world;
            state.clipped = true;
        }
        state.parentRect = own;
        if (masks) masks_.push_back({rect, state.canvas});
        for (Transform* child : go.transform().children()) Node(child->gameObject(), state, false);
        if (masks) masks_.pop_back();
    }

private:
    ComponentKinds& kinds_;
    // Both callbacks are held by reference, so a Walk must not outlive the call that passed them.
    const CanvasWalker::MaskFilter& filter_;
    const CanvasWalker::Visitor& visit_;
    int depth_ = 0;
    std::vector<CanvasWalker::MaskRef> masks_;
};

}  // namespace

void CanvasWalker::Walk(ComponentKinds& kinds, const std::vector<Canvas*>& roots, const MaskFilter& enterMask,
                        const Visitor& visit) {
    // The class keyword is needed because plain Walk names this member function here. One object
    // serves every root, which lets depths continue from one to the next.
    class Walk walk(kinds, enterMask, visit);
    for (Canvas* root : roots) {
        if (!root || !root->isActiveAndEnabled()) continue;
        const Rect parentRect = RectTransform::ParentRectOf(root->transform());
        walk.Node(root->gameObject(),
                  State{root, root, root->sortingOrder(), 1.0f, true, false, {}, parentRect}, true);
    }
}

}  // namespace Engine
