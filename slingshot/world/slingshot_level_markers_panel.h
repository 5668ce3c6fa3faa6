#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"
#include "slingshot/world/slingshot_marker_selector.h"

namespace Engine {
class Camera;
class Canvas;
class DiContainer;
class IUiCamera;
class RectTransform;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class SlingshotLevelMarker;
class SlingshotLevelMarkersRegistry;
class SlingshotMarkerTarget;
class SlingshotShooter;

// Shows, at the edge of the safe screen area, a marker for each chosen off-screen target of the
// live level while a shot is being aimed or flown. Markers never overlap; their objects are made
// only when more are needed than ever before and are reused frame to frame.
class SlingshotLevelMarkersPanel final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotLevelMarkersPanel)

public:
    struct Services {
        Engine::DiContainer* Instantiator = nullptr;
        std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParentProvider;
        std::shared_ptr<Thornvale::Core::IProvider<SlingshotLevelMarkersRegistry>> RegistryProvider;
        std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter;
    };

    void Inject(Engine::Injector& injector) override;
    void Use(Services services) { s_ = std::move(services); }

    // Deactivates every active marker from `index` on.
    void HideFrom(size_t index);
    // The allowed marker centres in the panel's space; false when the safe area leaves no room.
    bool TryGetBounds(Engine::Rect& bounds) const;
    // Runs the frame's placement now (the late update does it every frame).
    void Refresh();

    const std::vector<Engine::Ref<SlingshotLevelMarker>>& Views() const { return views_; }
    const std::vector<Engine::Vector2>& Occupied() const { return occupied_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }
    void OnDisable() override { HideFrom(0); }

private:
    const Engine::IUiCamera* UiCamera() const;
    SlingshotLevelMarker* ViewAt(size_t index);

    Services s_;
    std::string markerPrefab_;
    int nearestTargetLimit_ = 2;
    float edgePadding_ = 20.0f;
    float markerGap_ = 12.0f;
    Engine::Vector2 markerFootprint_{210.0f, 250.0f};
    Engine::Ref<Engine::Camera> gameplayCamera_;

    SlingshotMarkerSelector selector_;
    std::vector<SlingshotMarkerTarget*> selected_;
    std::vector<Engine::Ref<SlingshotLevelMarker>> views_;
    std::vector<Engine::Vector2> occupied_;
    Engine::Ref<Engine::RectTransform> panel_;
    Engine::Ref<Engine::Canvas> canvas_;
};

}  // namespace SlingshotGame
