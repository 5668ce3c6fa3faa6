/*
 * Collects marks of what changed in the UI and turns them into layout passes, and builds the
 * sorted draw list. A mark is held at one of three levels: everything, a transform root, or a
 * single object, and a coarser mark makes finer ones under it needless. The input and render hooks
 * lead to UpdateDirtyLayout, which adds marks for screen or canvas changes, then RunLayout spends
 * the marks and clears them. Two counters run alongside: version_ for what hit tests depend on,
 * and poseVersion_ for where things are.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_measurer.h"

namespace Engine {
namespace {

// Scene position, then the sibling indices from the root: sorts objects in hierarchy order.
std::vector<int> HierarchyKey(const World& world, const Transform& t) {
    // Indices are gathered from the object upwards with the scene last, then reversed. A child 1
    // of root object 2 in scene 0 gets {0, 2, 1}, which sorts after its parent's {0, 2} and before
    // {0, 3}.
    std::vector<int> key;
    for (const Transform* at = &t; at; at = at->parent()) key.push_back(at->GetSiblingIndex());
    const Scene* scene = t.gameObject().scene();
    const auto scenes = world.scenes();
    // An object whose scene is not in the world's list sorts after those of every listed scene.
    int sceneIndex = static_cast<int>(scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scene) sceneIndex = static_cast<int>(i);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

const Transform& RootOf(const Transform& t) {
    const Transform* at = &t;
    while (at->parent()) at = at->parent();
    return *at;
}

}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world),
      input_(world.GetOrCreateSystem<Input>()),
      textMeasurer_(std::make_shared<HeadlessTextMeasurer>()) {
    // This hook runs even when nothing is marked, because UpdateDirtyLayout is also what notices a
    // new screen size or a changed set of root canvases.
    layoutHook_ = world_.AddHook(FramePhase::Input, InputHookOrder::Layout, [this] { UpdateDirtyLayout(); });
    // Before drawing, only what was marked since the input phase.
    renderHook_ = world_.AddHook(FramePhase::Render, 0, [this] {
        if (layoutDirty()) UpdateDirtyLayout();
    });
    // Every object's children hear of their own deactivation, so only rectangles matter here.
    deactivated_ = world_.objectDeactivated().Subscribe([this](GameObject& go) {
        if (kinds_.Is(go.transform(), ComponentKinds::kRectTransform)) MarkLayoutDirty(go.transform());
    });
    // Children added, removed or reordered, and objects switched on or off (an empty one too).
    hierarchy_ = world_.hierarchyChanged().Subscribe([this](Transform& t) {
        if (kinds_.Is(t, ComponentKinds::kRectTransform)) MarkLayoutDirty(t);
    });
    destroyed_ = world_.componentDestroyed().Subscribe([this](Component& c) {
        // Losing one of these parts changes what can be hit, so version_ rises; no layout is
        // marked here.
        constexpr uint16_t kHitParts = ComponentKinds::kGraphic | ComponentKinds::kCanvas |
                                       ComponentKinds::kCanvasGroup | ComponentKinds::kMask |
                                       ComponentKinds::kRectMask2D;
        if (kinds_.Is(c, kHitParts)) ++version_;
    });
}

UiSystem::~UiSystem() = default;

// Registering a canvas twice leaves one entry and marks nothing.
void UiSystem::RegisterCanvas(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
    MarkLayoutDirty();
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    // Entries whose canvas has already been destroyed are swept out as well.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
    MarkLayoutDirty();
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        keyed.emplace_back(HierarchyKey(world_, c->transform()), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

void UiSystem::MarkLayoutDirty() {
    ++version_;
    // During a pass only the version moves, since RunLayout clears the marks when it ends.
    if (!inLayout_) allDirty_ = true;
}

namespace {
constexpr size_t kMaxDirtyObjects = 256;
}

void UiSystem::MarkRootDirty(const Transform* root) {
    if (std::find(dirtyRoots_.begin(), dirtyRoots_.end(), root) == dirtyRoots_.end())
        dirtyRoots_.push_back(root);
}

void UiSystem::MarkLayoutDirty(const Transform& where) {
    ++version_;
    MarkChanged(where);
}

// Leaves version_ alone, so a plain size or rectangle change does not count as a change of hit
// targets. Nothing is recorded when the whole world or this object's root is already marked.
void UiSystem::MarkChanged(const Transform& where) {
    if (inLayout_ || allDirty_) return;
    const Transform* root = &RootOf(where);
    if (std::find(dirtyRoots_.begin(), dirtyRoots_.end(), root) != dirtyRoots_.end()) return;
    // A freed object's address may come back as a new one; the handle tells them apart.
    if (const auto it = dirtyObjectIndex_.find(&where);
        it != dirtyObjectIndex_.end() && dirtyObjects_[it->second].object.Get() == &where)
        return;
    // With 256 entries held, the next new object turns every recorded root, and its own, into a
    // whole-root mark and empties the object list. Later marks under those roots then return early
    // above.
    if (dirtyObjects_.size() >= kMaxDirtyObjects) {
        for (const DirtyObject& d : dirtyObjects_) MarkRootDirty(d.root);
        MarkRootDirty(root);
        dirtyObjects_.clear();
        dirtyObjectIndex_.clear();
        return;
    }
    // For a reused address this overwrites the old index. The stale entry stays in the list with a
    // dead handle, and RunLayout skips it.
    dirtyObjectIndex_[&where] = dirtyObjects_.size();
    dirtyObjects_.push_back({Ref<Transform>(const_cast<Transform*>(&where)), root});
}

// The mark is on the topmost transform, not on the canvas, so root canvases sharing one plain
// parent are all laid out together.
void UiSystem::MarkCanvasLayoutDirty(const Transform& where) {
    ++version_;
    if (inLayout_ || allDirty_) return;
    MarkRootDirty(&RootOf(where));
}

bool UiSystem::IsDirty(const Canvas& canvas) const {
    if (allDirty_) return true;
    const Transform* root = &RootOf(canvas.transform());
    return std::find(dirtyRoots_.begin(), dirtyRoots_.end(), root) != dirtyRoots_.end();
}

void UiSystem::UpdateLayout() {
    MarkLayoutDirty();
    UpdateDirtyLayout();
}

void UiSystem::UpdateDirtyLayout() {
    const auto roots = rootCanvases();
    const Rect safeArea = input_.safeArea();
    if (input_.screenWidth() != lastScreenWidth_ || input_.screenHeight() != lastScreenHeight_ ||
        !(safeArea == lastSafeArea_)) {
        lastScreenWidth_ = input_.screenWidth();
        lastScreenHeight_ = input_.screenHeight();
        lastSafeArea_ = safeArea;
        MarkLayoutDirty();
    }
    // Order counts as well as membership, so enabling, disabling or reordering a root canvas leads
    // to a full layout.
    if (!std::equal(roots.begin(), roots.end(), lastRoots_.begin(), lastRoots_.end())) {
        lastRoots_.assign(roots.begin(), roots.end());
        MarkLayoutDirty();
    }
    if (!layoutDirty()) return;
    RunLayout(roots);
}

void UiSystem::RunLayout(const std::vector<Canvas*>& roots) {
    // Each changed object goes to the root canvas it is under; one that is a root canvas, or
    // above one, lays out that canvas whole.
    std::vector<std::vector<Transform*>> parts(roots.size());
    for (const DirtyObject& d : dirtyObjects_) {
        Transform* object = d.object.Get();
        if (!object) continue;
        // The loop does not stop at the first match, because a changed object may sit above
        // several root canvases.
        for (size_t i = 0; i < roots.size(); ++i) {
            const Transform& top = roots[i]->transform();
            if (&RootOf(top) != &RootOf(*object)) continue;
            // This has to happen before the canvas loop below: the root mark makes IsDirty true
            // there, so the whole layout takes over from any parts gathered for that canvas.
            if (object == &top || top.IsChildOf(*object))
                MarkRootDirty(&RootOf(top));
            else if (object->IsChildOf(top))
                parts[i].push_back(object);
        }
    }
    const float w = static_cast<float>(input_.screenWidth());
    const float h = static_cast<float>(input_.screenHeight());
    // From here on, marks raised by the layout's own changes are not recorded, which keeps a pass
    // from requesting another.
    inLayout_ = true;
    int visits = 0;
    bool any = false;
    bool whole = false;
    std::vector<Transform*> laidOut;
    for (size_t i = 0; i < roots.size(); ++i) {
        Canvas* canvas = roots[i];
        if (IsDirty(*canvas)) {
            // Parts are laid out without this fit, which is enough because a new screen size marks
            // every canvas.
            canvas->FitToScreen(w, h);
            visits += LayoutRebuilder::Rebuild(canvas->gameObject(), kinds_);
            whole = true;
        } else if (!parts[i].empty()) {
            // Its moves are all under the parts it lays out, which hit tests are told below.
            inPartialLayout_ = true;
            visits += LayoutRebuilder::RebuildReached(canvas->transform(), parts[i], kinds_, &laidOut);
            inPartialLayout_ = false;
        } else {
            continue;
        }
        any = true;
    }
    inLayout_ = false;
    inPartialLayout_ = false;
    // Marks outside the active root canvases are dropped too. A canvas that becomes active later
    // changes the root list, and that marks everything.
    allDirty_ = false;
    dirtyRoots_.clear();
    dirtyObjects_.clear();
    dirtyObjectIndex_.clear();
    if (!any) return;
    lastLayoutVisits_ = visits;
    ++layoutPasses_;
    // What a pass changes is where things are; the marks that brought it counted the rest.
    if (whole) {
        // One whole canvas is enough to make this a free move: inPartialLayout_ is false here, so
        // MovedOnlyUnder answers false for any earlier pose version.
        ++version_;
        BumpPose();
    } else {
        // The flag keeps BumpPose from recording this move as a free one.
        inPartialLayout_ = true;
        BumpPose();
        constexpr size_t kKeptPasses = 8;
        // If the eight kept passes left versions 11 to 18, the next one drops 11 and sets
        // forgottenMoves_ to 11. A caller last in step at 10 must then refresh everything, while
        // one at 11 still gets the exact parts.
        if (movedParts_.size() >= kKeptPasses) {
            forgottenMoves_ = movedParts_.front().after;
            movedParts_.erase(movedParts_.begin());
        }
        movedParts_.push_back({poseVersion_, {laidOut.begin(), laidOut.end()}});
    }
    inPartialLayout_ = false;
}

// Tops are appended to `moved`, which is neither cleared nor freed of duplicates; on false it is
// left untouched.
bool UiSystem::MovedOnlyUnder(uint64_t since, std::vector<const Transform*>& moved) const {
    if (lastFreeMove_ > since || forgottenMoves_ > since) return false;
    for (const MovedParts& pass : movedParts_)
        if (pass.after > since) moved.insert(moved.end(), pass.tops.begin(), pass.tops.end());
    return true;
}

void UiSystem::SetTextMeasurer(std::shared_ptr<ITextMeasurer> measurer) {
    textMeasurer_ = measurer ? std::move(measurer) : std::make_shared<HeadlessTextMeasurer>();
    // Texts compare this counter to drop cached sizes, and the mark below makes every canvas ask
    // for them again.
    ++textMeasurerVersion_;
    MarkLayoutDirty();
}

std::vector<UiDrawItem> UiSystem::CollectDrawList() const {
    std::vector<UiDrawItem> items;
    CanvasWalker::Walk(kinds_, rootCanvases(), nullptr, [&](const CanvasWalker::Node& node) {
        if (!node.graphic->isDrawn()) return;
        UiDrawItem item;
        item.graphic = node.graphic;
        item.canvas = node.canvas;
        item.worldCorners = node.rect->GetWorldCorners();
        Color c = node.graphic->color() * node.graphic->transitionTint();
        c.a *= node.groupAlpha;
        item.color = c;
        item.sortingOrder = node.sortingOrder;
        item.depth = node.depth;
        item.clipped = node.clipped;
        item.clipRect = node.clipRect;
        items.push_back(item);
    });
    // Sorting order outranks depth: (order 0, depth 5), (1, 0), (0, 2) come out as (0, 2), (0, 5),
    // (1, 0). The stable sort keeps the walk's order for items equal in both.
    std::stable_sort(items.begin(), items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.depth < b.depth;
    });
    return items;
}

}  // namespace Engine
