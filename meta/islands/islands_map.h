#pragma once
#include <functional>
#include <memory>
#include <string>

#include "battle/units/unit_type.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Camera;
class Material;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Bowfolk {
class MusicController;
}
namespace Thornvale::Bowfolk::Save {
class EconomySave;
class GameStagesSave;
}  // namespace Thornvale::Bowfolk::Save
namespace Bowfolk {
class LevelService;
class UnitArchetype;
class ISkinsService;
}  // namespace Bowfolk

namespace Bowfolk {

class Island;
class IslandLocation;
class IslandsClouds;
class IslandsTraveler;
class PathController;
class SwitchIslandsService;

// The islands map of the "Locations" scene. In new-land mode the conquered island is seized, its
// chest opened, and a ship sails to the next land before the player attacks it; in drag mode the
// player scrolls over the lands already conquered and leaves with the exit button.
class IslandsMap final : public Engine::Component {
    BOWFOLK_COMPONENT(IslandsMap)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void SeizeIsland(std::function<void()> callback);
    // Opens the route to the next land: dots, ship, clouds and camera.
    void OpenNewLand();
    // The per-land reset, when the new land is claimed, with the conquered island's chest paid
    // in the same step (shown later by the place's OpenChest).
    void ClaimNewLand();
    // Fills the three places for the traveller's index (0 in new-land mode).
    void ShowIslands();

    IslandLocation* CurrentIslandLocation() const { return currentIslandLocation_.Get(); }
    IslandLocation* prevIslandLocation() const { return prevIslandLocation_.Get(); }
    IslandLocation* nextIslandLocation() const { return nextIslandLocation_.Get(); }
    Island* currentLand() const { return currentLand_.Get(); }
    Island* nextLand() const { return nextLand_.Get(); }
    Island* previousLand() const { return previousLand_.Get(); }
    bool firstPack() const { return firstPack_; }
    bool dragCameraMode() const { return dragCameraMode_; }
    int pack() const { return pack_; }
    Engine::Camera* camera() const { return camera_.Get(); }

    const UnitArchetype* ActiveUnitArchetype() const;
    std::string ActiveUnitPrefab() const;
    std::shared_ptr<Engine::Material> ActiveUnitMaterial() const;

    Engine::Event<>& OnDragCameraMode() { return onDragCameraMode_; }
    Engine::Event<>& OnNewLandUnlocked() { return onNewLandUnlocked_; }
    Engine::Event<>& OnMoveToIsland() { return onMoveToIsland_; }
    Engine::Event<>& OnCameraMoved() { return onCameraMoved_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void FastSeize(Island& island) const;
    void MoveCameraTo(Island* land, float duration, float delay);
    void RouteEnd();
    Engine::Task<void> ShowNewLandScreen();
    Engine::Task<void> ShowAttackScreen();

    std::shared_ptr<LevelService> levelService_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<::Bowfolk::MusicController> music_;
    Engine::Ref<IslandsTraveler> traveler_;
    Engine::Ref<IslandsClouds> clouds_;
    std::shared_ptr<SwitchIslandsService> switchIslands_;
    std::shared_ptr<ISkinsService> skins_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStagesSave_;
    std::shared_ptr<Engine::SignalBus> signalBus_;

    Engine::Ref<IslandLocation> prevIslandLocation_;
    Engine::Ref<IslandLocation> currentIslandLocation_;
    Engine::Ref<IslandLocation> nextIslandLocation_;
    std::string beginLandPrefab_;
    Engine::Ref<Engine::Camera> camera_;
    Engine::Ref<PathController> pathController_;
    float cameraDuration_ = 2.5f;
    float cameraTime_ = 4.5f;
    float cloudsDuration_ = 3.0f;

    Engine::Ref<Island> currentLand_;
    Engine::Ref<Island> nextLand_;
    Engine::Ref<Island> previousLand_;
    bool firstPack_ = false;
    bool dragCameraMode_ = false;
    int pack_ = 0;

    Engine::Event<> onDragCameraMode_;
    Engine::Event<> onNewLandUnlocked_;
    Engine::Event<> onMoveToIsland_;
    Engine::Event<> onCameraMoved_;
};

}  // namespace Bowfolk
