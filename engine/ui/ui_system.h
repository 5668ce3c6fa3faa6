#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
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
// only for what something marked dirty since: a size, text, layout setting, child or activity
// change (the world's hierarchy notices) lays out the changed object's subtree and the ancestors
// whose layout groups place it by a size that changed; a canvas setting or a new screen size lays
// out whole root canvases. Either way the result is that of laying out everything. Hit tests read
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
    // `where` changed: its layout, and what it reaches, needs laying out again.
    void MarkLayoutDirty(const Transform& where);
    // The same for a change hit tests never read: a size the layout asks about (a text, a layout
    // element, a layout group's or fitter's setting).
    void MarkSizeDirty(const Transform& where) { MarkChanged(where); }
    // The same for a change of a rectangle's anchors, pivot, size or place: hit tests see it as a
    // move.
    void MarkRectDirty(const Transform& where) {
        BumpPose();
        MarkChanged(where);
    }
    // The whole root canvas holding `where` needs its layout again.
    void MarkCanvasLayoutDirty(const Transform& where);
    bool layoutDirty() const { return allDirty_ || !dirtyRoots_.empty() || !dirtyObjects_.empty(); }
    // Counts passes that laid out at least one canvas or part of one.
    int layoutPassCount() const { return layoutPasses_; }
    // Object visits of the last pass that laid something out (one per object, axis and step).
    int lastLayoutVisits() const { return lastLayoutVisits_; }

    // Something hit tests read changed (a target flag, a canvas group, a mask, a sorting order).
    // Controls also read it to know when the canvas groups above them may have changed.
    void MarkTargetsDirty() { ++version_; }
    // Counts changes to what the UI's hit tests depend on, apart from where things are.
    uint64_t version() const { return version_; }
    // A rectangle's world pose may have changed.
    void NotePoseChanged() { BumpPose(); }
    uint64_t poseVersion() const { return poseVersion_; }
    // Whether every move since the pose version `since` came from passes that laid out parts of
    // canvases; if so, `moved` gets the top objects of those parts (compared, never dereferenced).
    bool MovedOnlyUnder(uint64_t since, std::vector<const Transform*>& moved) const;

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
    void MarkRootDirty(const Transform* root);
    void MarkChanged(const Transform& where);
    void BumpPose() {
        ++poseVersion_;
        if (!inPartialLayout_) lastFreeMove_ = poseVersion_;
    }
    // Lays out the wholly dirty canvases of `roots` whole, and the changed parts of the others.
    void RunLayout(const std::vector<Canvas*>& roots);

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
    // Objects changed under roots not wholly dirty, each with its root; past a few hundred the
    // roots are laid out whole, which then costs less than sorting the objects out.
    struct DirtyObject {
        Ref<Transform> object;
        const Transform* root = nullptr;
    };
    std::vector<DirtyObject> dirtyObjects_;
    // Where each marked address's newest entry is in dirtyObjects_: marking one object again is
    // a lookup, not a walk of the list.
    std::unordered_map<const Transform*, size_t> dirtyObjectIndex_;
    int lastLayoutVisits_ = 0;
    bool allDirty_ = true;
    bool inLayout_ = false;  // the pass's own size changes need no second pass
    uint64_t version_ = 1;
    uint64_t poseVersion_ = 1;
    // The moves of the last few passes over parts of canvases, so hit tests refresh only the
    // boxes under them.
    struct MovedParts {
        uint64_t after = 0;  // the pose version the pass left
        std::vector<const Transform*> tops;
    };
    std::vector<MovedParts> movedParts_;
    uint64_t forgottenMoves_ = 0;  // the latest pose version of a pass no longer kept
    uint64_t lastFreeMove_ = 1;    // the pose version of the last move made outside such a pass
    bool inPartialLayout_ = false;
    // What the last pass saw: the root canvases in order, the screen.
    std::vector<const Canvas*> lastRoots_;
    int lastScreenWidth_ = -1;
    int lastScreenHeight_ = -1;
    Rect lastSafeArea_;
};

}  // namespace Engine
