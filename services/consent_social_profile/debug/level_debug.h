#pragma once
// Development builds only: buttons that end an attempt are no part of a release.
#if BOWFOLK_DEVELOPMENT
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class World;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace SlingshotGame {
class SlingshotGameFlowController;
class SlingshotShooter;
}  // namespace SlingshotGame

namespace Bowfolk {

// A level's Fail and Complete buttons. On the slingshot scene, while an attempt runs (the
// stuntman has been launched), they end it at once as failing or completing with the distance
// flown so far, so the result screens can be reached without flying there.
class LevelDebug final : public Engine::Component {
    BOWFOLK_COMPONENT(LevelDebug)

public:
    static constexpr std::string_view kSlingshotScene = "Slingshot";

    // True when the world's active scene is the slingshot scene.
    static bool IsSlingshotScene(const Engine::World& world);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Each ends the running attempt; without one they log a warning and change nothing.
    // True when they ended it.
    bool Fail();
    bool Complete();

    Engine::Ref<Engine::Button> failButton;
    Engine::Ref<Engine::Button> completeButton;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool End(bool completing);

    std::shared_ptr<Thornvale::Core::IProvider<SlingshotGame::SlingshotShooter>> shooter_;
    std::shared_ptr<SlingshotGame::SlingshotGameFlowController> flow_;
    Engine::Connection failClicked_;
    Engine::Connection completeClicked_;
};

// Puts the level buttons on the scene's screen canvas when the scene's context starts.
class LevelDebugPlacer final : public Engine::IInitializable {
public:
    static constexpr std::string_view kTemplate = "UI/Debug/LevelDebug";

    explicit LevelDebugPlacer(Engine::Injector& injector);
    void Initialize() override;

private:
    Engine::DiContainer* container_;
};

// Binds the placer in a scene's container (the slingshot scene's).
void BindLevelDebugPlacer(Engine::DiContainer& container);

}  // namespace Bowfolk
#endif
