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
    std::vector<int> key;
    for (const Transform* at = &t; at; at = at->parent()) key.push_back(at->GetSiblingIndex());
    const Scene* scene = t.gameObject().scene();
    const auto scenes = world.scenes();
    int sceneIndex = static_cast<int>(scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scene) sceneIndex = static_cast<int>(i);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world),
      input_(world.GetOrCreateSystem<Input>()),
      textMeasurer_(std::make_shared<HeadlessTextMeasurer>()) {
    layoutHook_ = world_.AddHook(FramePhase::Input, InputHookOrder::Layout, [this] { UpdateLayout(); });
    renderHook_ = world_.AddHook(FramePhase::Render, 0, [this] {
        if (layoutDirty_) UpdateLayout();
    });
    deactivated_ = world_.objectDeactivated().Subscribe([this](GameObject&) { layoutDirty_ = true; });
}

UiSystem::~UiSystem() = default;

void UiSystem::RegisterCanvas(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
    layoutDirty_ = true;
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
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

void UiSystem::UpdateLayout() {
    const auto roots = rootCanvases();
    const float w = static_cast<float>(input_.screenWidth());
    const float h = static_cast<float>(input_.screenHeight());
    for (Canvas* canvas : roots) {
        canvas->FitToScreen(w, h);
        LayoutRebuilder::Rebuild(canvas->gameObject(), kinds_);
    }
    ++layoutPasses_;
    layoutDirty_ = false;
}

void UiSystem::SetTextMeasurer(std::shared_ptr<ITextMeasurer> measurer) {
    textMeasurer_ = measurer ? std::move(measurer) : std::make_shared<HeadlessTextMeasurer>();
    ++textMeasurerVersion_;
    layoutDirty_ = true;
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
    std::stable_sort(items.begin(), items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.depth < b.depth;
    });
    return items;
}

}  // namespace Engine
