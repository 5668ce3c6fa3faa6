#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

class Input;

// One graphic as the drawer sees it, in drawing order.
struct UiDrawItem {
    const Graphic* graphic = nullptr;       // an Image or a Text (or a game's own graphic)
    const Canvas* canvas = nullptr;         // its nearest canvas (render mode, camera)
    std::array<Vector3, 4> worldCorners{};  // bottom-left, top-left, top-right, bottom-right
    Color color;                            // colour x transition tint x canvas-group alpha
    int sortingOrder = 0;
    int depth = 0;
    bool clipped = false;
    Rect clipRect;  // world space (screen pixels on screen-space canvases)
};

// The world's UI: its canvases, the text measurer, and the layout pass that runs once per frame in
// the input phase (before the event system) and again before drawing when something changed.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Enabled, active root canvases in hierarchy order (scene load order, then sibling order).
    std::vector<Canvas*> rootCanvases() const;

    // Fits screen-space canvases to the screen and runs every canvas's layout now.
    void UpdateLayout();
    void MarkLayoutDirty() { layoutDirty_ = true; }
    bool layoutDirty() const { return layoutDirty_; }
    int layoutPassCount() const { return layoutPasses_; }

    ITextMeasurer& textMeasurer() const { return *textMeasurer_; }
    // Counts measurer changes, so texts know when their cached sizes went stale.
    int textMeasurerVersion() const { return textMeasurerVersion_; }
    // A drawing backend puts its font metrics here; null restores the headless metric.
    void SetTextMeasurer(std::shared_ptr<ITextMeasurer> measurer);

    // Everything to draw this frame, back to front: sorting order, then depth.
    std::vector<UiDrawItem> CollectDrawList() const;

    ComponentKinds& kinds() const { return kinds_; }
    World& world() const { return world_; }
    Input& input() const { return input_; }

private:
    World& world_;
    Input& input_;
    std::vector<Ref<Canvas>> canvases_;
    mutable ComponentKinds kinds_;
    std::shared_ptr<ITextMeasurer> textMeasurer_;
    Connection layoutHook_;
    Connection renderHook_;
    Connection deactivated_;  // a hidden subtree changes the layout
    int textMeasurerVersion_ = 0;
    bool layoutDirty_ = true;
    int layoutPasses_ = 0;
};

}  // namespace Engine
