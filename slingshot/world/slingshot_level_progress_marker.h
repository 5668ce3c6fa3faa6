/*
 * Declares a component that keeps, for each of its two flags, an object, an offset, a full scale
 * and a running tween, so one placement routine can serve both. The ground search settings are
 * shared by the two, and the subscription held here drives the updates after start.
 */
#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/layer_mask.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class ISlingshotLevelProgressService;

// Places two flags on the current level's ground, at the last attempt's distance and at the best
// one, each popping in whenever it moves.
class SlingshotLevelProgressMarker final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotLevelProgressMarker)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void Use(std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> levelParentProvider,
             std::shared_ptr<ISlingshotLevelProgressService> levelProgress);

    // Places both markers from the progress service's distances.
    void UpdateMarkers();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Hides the target when the distance is not positive or no ground is found; `animation` is
    // that flag's own tween slot, replaced in place.
    void Place(Engine::GameObject* target, float distance, Engine::Vector3 baseScale, Engine::Vector3 offset,
               Engine::Tween& animation);
    // Leaves `position` untouched when it returns false.
    bool GroundPosition(float distance, Engine::Vector3 offset, Engine::Vector3& position) const;
    // Kills the tween if it is active and empties the handle, so calling it on an empty one is
    // harmless.
    static void Stop(Engine::Tween& animation);

    std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> levelParentProvider_;
    std::shared_ptr<ISlingshotLevelProgressService> levelProgress_;

    Engine::Ref<Engine::GameObject> marker_;
    Engine::Vector3 markerOffset_{};
    Engine::Ref<Engine::GameObject> bestMarker_;
    Engine::Vector3 bestMarkerOffset_{};
    // In seconds; zero shows the flag at full scale at once.
    float appearanceDuration_ = 0.45f;
    float appearanceOvershoot_ = 3.2f;
    Engine::LayerMask groundMask_{Engine::LayerMask::DefaultRaycastLayers};
    // Height above the level's start, not above the ground. Ground higher than this is missed, and
    // so is ground more than raycastDistance_ below the ray's origin.
    float raycastStartHeight_ = 100.0f;
    float raycastDistance_ = 200.0f;
    float surfaceOffset_ = 0.1f;

    // Full scales read from the objects in Awake; they stay at one when an object is not set.
    Engine::Vector3 markerScale_ = Engine::Vector3::one();
    Engine::Vector3 bestMarkerScale_ = Engine::Vector3::one();
    Engine::Tween markerAppearanceTween_;
    Engine::Tween bestMarkerAppearanceTween_;
    Engine::Connection distanceUpdated_;
};

}  // namespace SlingshotGame
