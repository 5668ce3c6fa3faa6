#include "engine/ui/raycast_targets.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// The camera that maps screen points for everything under a root canvas.
const IUiCamera* RootCamera(const Canvas& root) {
    return root.renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : root.worldCamera();
}

// The exact test rounds differently from the box; a small margin keeps the box on the safe side.
constexpr float kBoxMargin = 0.05f;

bool InBox(const Rect& box, const Vector2& p) {
    return p.x >= box.x - kBoxMargin && p.x <= box.x + box.width + kBoxMargin && p.y >= box.y - kBoxMargin &&
           p.y <= box.y + box.height + kBoxMargin;
}

// Enabled in an active object and not being destroyed: what the tree walk would still find.
bool StillThere(const Graphic& graphic) {
    return graphic.enabled() && !graphic.IsDestroyPending() && graphic.gameObject().activeInHierarchy();
}

}  // namespace

void RaycastTargets::Rebuild(UiSystem& ui) {
    targets_.clear();
    masks_.clear();
    maskChains_.clear();
    roots_ = ui.rootCanvases();
    std::unordered_map<const RectTransform*, uint32_t> maskIndex;
    uint32_t root = 0;
    CanvasWalker::Walk(ui.kinds(), roots_, nullptr, [&](const CanvasWalker::Node& node) {
        if (!node.graphic->raycastTarget() || !node.blocksRaycasts) return;
        while (root < roots_.size() && roots_[root] != node.root) ++root;
        Target t;
        t.graphic = node.graphic;
        t.rect = node.rect;
        t.sortingOrder = node.sortingOrder;
        t.depth = node.depth;
        t.root = root;
        t.masksBegin = static_cast<uint32_t>(maskChains_.size());
        for (const CanvasWalker::MaskRef& m : *node.masks) {
            auto [it, added] = maskIndex.try_emplace(m.rect, static_cast<uint32_t>(masks_.size()));
            if (added) masks_.push_back({m.rect, root});
            maskChains_.push_back(it->second);
        }
        t.masksEnd = static_cast<uint32_t>(maskChains_.size());
        t.boxed = root < roots_.size() && RootCamera(*roots_[root]) == nullptr;
        targets_.push_back(t);
    });
    // Front to back: the higher sorting order, then the later drawn.
    std::sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.depth > b.depth;
    });
    RefreshBoxes();
}

void RaycastTargets::RefreshBoxes() {
    // On an overlay canvas world units are screen pixels and rays run along z, so the point is
    // inside a rectangle only if it is inside the box around its corners.
    for (Target& t : targets_)
        if (t.boxed) t.box = t.rect->worldRect();
}

void RaycastTargets::RefreshBoxesUnder(const std::vector<const Transform*>& tops) {
    for (Target& t : targets_) {
        if (!t.boxed) continue;
        for (const Transform* at = t.rect; at; at = at->parent())
            if (std::find(tops.begin(), tops.end(), at) != tops.end()) {
                t.box = t.rect->worldRect();
                break;
            }
    }
}

bool RaycastTargets::PassesMasks(const Target& target, const Vector2& screenPosition) {
    for (uint32_t i = target.masksBegin; i < target.masksEnd; ++i) {
        const uint32_t m = maskChains_[i];
        if (maskHits_[m] < 0) {
            const Mask& mask = masks_[m];
            maskHits_[m] = RectTransformUtility::RectangleContainsScreenPoint(*mask.rect, screenPosition,
                                                                              cameras_[mask.root])
                               ? 1
                               : 0;
        }
        if (maskHits_[m] == 0) return false;
    }
    return true;
}

void RaycastTargets::Raycast(UiSystem& ui, const Vector2& screenPosition, bool all,
                             std::vector<RaycastResult>& out) {
    if (version_ != ui.version()) {
        Rebuild(ui);
        version_ = ui.version();
        poseVersion_ = ui.poseVersion();
    } else if (poseVersion_ != ui.poseVersion()) {
        // After a pass over parts of a canvas only the boxes under those parts moved.
        moved_.clear();
        if (ui.MovedOnlyUnder(poseVersion_, moved_))
            RefreshBoxesUnder(moved_);
        else
            RefreshBoxes();
        poseVersion_ = ui.poseVersion();
    }
    cameras_.clear();
    for (const Canvas* root : roots_) cameras_.push_back(RootCamera(*root));
    maskHits_.assign(masks_.size(), -1);
    for (const Target& t : targets_) {
        if (t.boxed && !InBox(t.box, screenPosition)) continue;
        if (!StillThere(*t.graphic) || !PassesMasks(t, screenPosition)) continue;
        const IUiCamera* camera = cameras_[t.root];
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*t.rect, screenPosition, camera, world))
            continue;
        const Vector3 local = t.rect->InverseTransformPoint(world);
        if (!t.rect->rect().Contains(Vector2(local.x, local.y))) continue;
        if (!t.graphic->IsRaycastLocationValid(screenPosition, camera)) continue;
        RaycastResult hit;
        hit.gameObject = &t.graphic->gameObject();
        hit.graphic = t.graphic;
        hit.sortingOrder = t.sortingOrder;
        hit.depth = t.depth;
        hit.screenPosition = screenPosition;
        out.push_back(hit);
        if (!all) return;
    }
}

}  // namespace Engine
