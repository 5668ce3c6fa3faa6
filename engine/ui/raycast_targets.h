#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// The graphics that catch the pointer, topmost first, kept between hit tests.
//
// The list is rebuilt when the UI's version moves (a layout pass, a target, group, mask or sorting
// change, a graphic freed); the screen box of each target on an overlay canvas is refreshed when a
// rectangle's pose moved. A hit test then walks the list front to back, skips targets whose box
// misses the point, and stops at the first that passes the exact test (its masks, its rectangle,
// the graphic's own check), so it costs about one comparison per target.
class RaycastTargets {
public:
    // Every hit under a screen point, topmost first; only the topmost when `all` is false.
    void Raycast(UiSystem& ui, const Vector2& screenPosition, bool all, std::vector<RaycastResult>& out);

private:
    struct Target {
        Graphic* graphic = nullptr;
        RectTransform* rect = nullptr;
        int sortingOrder = 0;
        int depth = 0;
        uint32_t root = 0;  // index into roots_
        uint32_t masksBegin = 0;
        uint32_t masksEnd = 0;  // range in maskChains_
        bool boxed = false;     // on an overlay canvas: the screen box below holds
        Rect box;
    };
    struct Mask {
        const RectTransform* rect = nullptr;
        uint32_t root = 0;
    };

    void Rebuild(UiSystem& ui);
    void RefreshBoxes();
    // Only the boxes of targets under these objects.
    void RefreshBoxesUnder(const std::vector<const Transform*>& tops);
    bool PassesMasks(const Target& target, const Vector2& screenPosition);

    std::vector<Target> targets_;
    std::vector<Mask> masks_;
    std::vector<uint32_t> maskChains_;
    std::vector<Canvas*> roots_;
    std::vector<const IUiCamera*> cameras_;  // per root, for the hit test under way
    std::vector<int8_t> maskHits_;           // per mask: unknown (-1), outside (0), inside (1)
    std::vector<const Transform*> moved_;
    uint64_t version_ = 0;
    uint64_t poseVersion_ = 0;
};

}  // namespace Engine
