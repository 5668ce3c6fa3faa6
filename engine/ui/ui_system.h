#pragma once
#include <array>
#include <cstdint>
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

// The world's UI: its canvases, the text measurer, and the layout pass.
//
// Layout runs in the input phase (before the event system), and again before drawing when marked,
// only for the root canvases something marked dirty since: a size, text, layout setting, child or
// activity change under them (the world's hierarchy notices), or a new screen size. Hit tests read
// `version()` to know when their cached targets went stale, and `poseVersion()` to know when the
// targets' screen boxes moved.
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
    // Runs the layout of the canvases marked dirty; nothing when none.
    void UpdateDirtyLayout();
    // Every canvas needs its layout again.
    void MarkLayoutDirty();
    // The canvas holding `where` needs its layout again (what it is under decides which one).
    void MarkLayoutDirty(const Transform& where);
    bool layoutDirty() const { return allDirty_ || !dirtyRoots_.empty(); }
    // Counts passes that laid out at least one canvas.
    int layoutPassCount() const { return layoutPasses_; }

    // Something hit tests read changed (a target flag, a canvas group, a mask, a sorting order).
    // Controls also read it to know when the canvas groups above them may have changed.
    void MarkTargetsDirty() { ++version_; }
    // Counts changes to what the UI's hit tests depend on, apart from where things are.
    uint64_t version() const { return version_; }
    // A rectangle's world pose may have changed.
    void NotePoseChanged() { ++poseVersion_; }
    uint64_t poseVersion() const { return poseVersion_; }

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
    bool IsDirty(const Canvas& canvas) const;
    void RunLayout(const std::vector<Canvas*>& canvases);

    World& world_;
    Input& input_;
    std::vector<Ref<Canvas>> canvases_;
    mutable ComponentKinds kinds_;
    std::shared_ptr<ITextMeasurer> textMeasurer_;
    Connection layoutHook_;
    Connection renderHook_;
    Connection deactivated_;  // a hidden subtree changes the layout
    Connection hierarchy_;    // so does any change of the tree's shape
    Connection destroyed_;    // a freed graphic must leave the hit-test targets
    int textMeasurerVersion_ = 0;
    int layoutPasses_ = 0;
    // The transform roots of the canvases to lay out again (compared, never dereferenced).
    std::vector<const Transform*> dirtyRoots_;
    bool allDirty_ = true;
    bool inLayout_ = false;  // the pass's own size changes need no second pass
    uint64_t version_ = 1;
    uint64_t poseVersion_ = 1;
    // What the last pass saw: the root canvases in order, the screen.
    std::vector<const Canvas*> lastRoots_;
    int lastScreenWidth_ = -1;
    int lastScreenHeight_ = -1;
    Rect lastSafeArea_;
};

}  // namespace Engine
