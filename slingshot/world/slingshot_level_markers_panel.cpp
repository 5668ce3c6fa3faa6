/*
 * Places edge markers for chosen level targets on a UI panel. Each Refresh fetches the current
 * area, registry and shooter through providers, lets the selector fill a list of targets, projects
 * each to the screen and on to the panel's edge, and shows a pooled marker where one fits. Views
 * are made on demand, reused by position in the list and hidden when left over. All placement is
 * done in the panel's local space.
 */
#include "slingshot/world/slingshot_level_markers_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_marker.h"
#include "slingshot/world/slingshot_level_markers_registry.h"
#include "slingshot/world/slingshot_marker_layout.h"
#include "slingshot/world/slingshot_marker_target.h"

namespace SlingshotGame {

void SlingshotLevelMarkersPanel::Inject(Engine::Injector& injector) {
    Services s;
    s.Instantiator = &injector.container();
    s.LevelParentProvider = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    s.RegistryProvider = injector.TryGet<Thornvale::Core::IProvider<SlingshotLevelMarkersRegistry>>();
    s.Shooter = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    s_ = std::move(s);
}

void SlingshotLevelMarkersPanel::Awake() {
    panel_ = dynamic_cast<Engine::RectTransform*>(&transform());
    Engine::Canvas* canvas = gameObject().GetComponentInParent<Engine::Canvas>(true);
    // The root canvas is kept because its render mode and camera decide how screen points convert
    // to the panel.
    canvas_ = canvas ? &canvas->rootCanvas() : nullptr;
    selected_.reserve(3);
    views_.reserve(3);
    occupied_.reserve(3);
}

// Returns null for an overlay canvas, which is drawn straight in screen pixels; otherwise the
// conversions need the canvas's camera.
const Engine::IUiCamera* SlingshotLevelMarkersPanel::UiCamera() const {
    const Engine::Canvas* canvas = canvas_.Get();
    if (!canvas || canvas->renderMode() == Engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->worldCamera();
}

// Deactivates views from index onwards but keeps them in the pool; HideFrom(0) clears the whole
// panel.
void SlingshotLevelMarkersPanel::HideFrom(size_t index) {
    for (size_t i = index; i < views_.size(); ++i)
        if (SlingshotLevelMarker* view = views_[i].Get(); view && view->gameObject().activeSelf())
            view->gameObject().SetActive(false);
}

// Finds the rectangle in which marker positions may lie: the overlap of the screen's safe area and
// the panel, shrunk by half a footprint plus the padding. For a panel from -500 to 500 inside the
// safe area, a footprint of 100 and padding of 20 inset it by 70, leaving -430 to 430.
bool SlingshotLevelMarkersPanel::TryGetBounds(Engine::Rect& bounds) const {
    const Engine::RectTransform* panel = panel_.Get();
    if (!panel) return false;
    const Engine::Rect safe = world().GetOrCreateSystem<Engine::Input>().safeArea();
    const Engine::IUiCamera* uiCamera = UiCamera();
    Engine::Vector2 low, high;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, safe.min(), uiCamera, low) ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, safe.max(), uiCamera, high))
        return false;
    const Engine::Rect rect = panel->rect();
    const Engine::Vector2 inset = markerFootprint_ * 0.5f + Engine::Vector2{edgePadding_, edgePadding_};
    const Engine::Vector2 min =
        Engine::Vector2{std::max(low.x, rect.xMin()), std::max(low.y, rect.yMin())} + inset;
    const Engine::Vector2 max =
        Engine::Vector2{std::min(high.x, rect.xMax()), std::min(high.y, rect.yMax())} - inset;
    // An inset larger than the space turns the range inside out, and the negated test also rejects
    // NaN; bounds is then left unwritten and Refresh hides the markers.
    if (!(max.x > min.x && max.y > min.y)) return false;
    bounds = Engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    return true;
}

// Returns the pooled view at index or makes one. The index may be at most the pool's size, since a
// new view is appended and must land at that index; Refresh ensures this by counting up from 0 one
// shown marker at a time.
SlingshotLevelMarker* SlingshotLevelMarkersPanel::ViewAt(size_t index) {
    if (index < views_.size()) return views_[index].Get();
    Engine::GameObject* made =
        Engine::InstantiateTemplate(&world(), s_.Instantiator, markerPrefab_, &transform());
    SlingshotLevelMarker* view = made ? made->GetComponent<SlingshotLevelMarker>() : nullptr;
    if (made && !view) {
        Engine::Log::Error("[SlingshotLevelMarkersPanel] The marker template '{}' has no SlingshotLevelMarker",
                           markerPrefab_);
        Engine::Destroy(made);
        // An empty template name also makes later Refresh calls stop early and hide the views
        // already made.
        markerPrefab_.clear();  // once, not every frame
        return nullptr;
    }
    if (!made) {
        markerPrefab_.clear();  // the instantiator said why, once
        return nullptr;
    }
    views_.emplace_back(view);
    return view;
}

void SlingshotLevelMarkersPanel::Refresh() {
    ISlingshotLevelAreaParent* parent = s_.LevelParentProvider ? s_.LevelParentProvider->instance() : nullptr;
    // Looked up on each call, because the parent replaces its area whenever it creates a level.
    SlingshotLevelArea* area = parent ? parent->Level() : nullptr;
    SlingshotLevelMarkersRegistry* registry = s_.RegistryProvider ? s_.RegistryProvider->instance() : nullptr;
    SlingshotShooter* shooter = s_.Shooter ? s_.Shooter->instance() : nullptr;
    SlingshotStuntman* character = area ? area->Stuntman() : nullptr;
    if (!area || !registry || !character || !shooter || shooter->State() == SlingshotShooterState::Finished) {
        HideFrom(0);
        return;
    }
    Engine::Camera* camera = gameplayCamera_.Get();
    if (!camera) camera = Engine::Camera::main(world());
    Engine::Rect bounds;
    if (!camera || markerPrefab_.empty() || !TryGetBounds(bounds)) {
        HideFrom(0);
        return;
    }
    // Distances are measured from the character, not from the camera, so the metres shown don't
    // depend on the view.
    const Engine::Vector3 origin = character->FollowPosition();
    selector_.Select(registry->Targets(), *camera, origin, nearestTargetLimit_, selected_);

    occupied_.clear();
    const Engine::IUiCamera* uiCamera = UiCamera();
    const Engine::RectTransform& panel = *panel_.Get();
    // The camera's centre in panel space is the origin of the marker directions; it can differ
    // from the panel's own centre when the camera fills just part of the screen.
    Engine::Vector2 centre;
    (void)Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, camera->pixelRect().center(),
                                                                           uiCamera, centre);
    size_t index = 0;
    for (SlingshotMarkerTarget* target : selected_) {
        const Engine::Vector3 position = target->Position();
        const Engine::Vector3 screen = camera->WorldToScreenPoint(position);
        Engine::Vector2 local;
        (void)Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {screen.x, screen.y},
                                                                               uiCamera, local);
        const Engine::Vector2 delta = local - centre;
        // A target behind the camera projects mirrored; its marker points the other way.
        const bool inFront = screen.z > 0.0f;
        // For a target behind the camera, a delta of (30, 10) becomes (-30, -10), which sends the
        // marker to the opposite edge.
        const Engine::Vector2 direction = inFront ? delta : -delta;
        const Engine::Vector2 desired = SlingshotMarkerLayout::ProjectToEdge(bounds, direction);
        Engine::Vector2 placed;
        // Earlier targets claim their places first. One that finds no room is skipped without
        // advancing index, so the shown views stay contiguous from 0 and the final HideFrom hides
        // just the unused rest.
        if (!SlingshotMarkerLayout::TryPlace(occupied_, bounds, desired, markerFootprint_, markerGap_, placed))
            continue;
        SlingshotLevelMarker* view = ViewAt(index);
        if (!view) break;
        // In front, the arrow runs from the marker's final place to the projected target, so it
        // still aims right after the marker was shifted to avoid others. Behind the camera the
        // projected point is mirrored, so the flipped direction is used.
        Engine::Vector2 arrow = inFront ? local - placed : direction;
        // The limit is on the squared length, so an arrow shorter than 0.01 units has no usable
        // direction and points straight down instead.
        if (arrow.x * arrow.x + arrow.y * arrow.y < 0.0001f) arrow = {0.0f, -1.0f};
        view->Show(target->Icon(), (position - origin).magnitude(), placed, arrow);
        // Recorded after a view was obtained, so that later targets keep clear of it.
        occupied_.push_back(placed);
        ++index;
    }
    HideFrom(index);
}

void SlingshotLevelMarkersPanel::Visit(Engine::FieldVisitor& v) {
    v.Field("markerPrefab", markerPrefab_);
    v.Field("nearestTargetLimit", nearestTargetLimit_);
    v.Field("edgePadding", edgePadding_);
    v.Field("markerGap", markerGap_);
    v.Field("markerFootprint", markerFootprint_);
    v.Field("gameplayCamera", gameplayCamera_);
    // Clamped on reading alone, so writing leaves the fields untouched. A negative limit becomes
    // 0, and negative padding can't push markers past the edges.
    if (v.IsReading()) {
        nearestTargetLimit_ = std::max(nearestTargetLimit_, 0);
        edgePadding_ = std::max(edgePadding_, 0.0f);
        markerGap_ = std::max(markerGap_, 0.0f);
    }
}

}  // namespace SlingshotGame
