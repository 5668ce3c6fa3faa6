#pragma once
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "slingshot/contracts/i_slingshot_scene_loader.h"

namespace Thornvale::Bowfolk {
class FeaturesConfig;
namespace Save {
class ProposalsSave;
}
}  // namespace Thornvale::Bowfolk
namespace Thornvale::Utils {
class IApplicationEventsTracker;
}
namespace Bowfolk {
class LevelService;
}

namespace SlingshotGame {

// Switches between the main game's scene and the slingshot scene, and turns the application's
// pause and quit and the slingshot scene's unloading into the mode's signals. Lives for the whole
// run. The engine loads scenes in request order and has no load priority, so both loads simply
// replace every loaded scene.
class SlingshotSceneLoader final : public ISlingshotSceneLoader,
                                   public Engine::IInitializable,
                                   public Engine::IDisposable {
public:
    static constexpr const char* SlingshotSceneName = "Slingshot";
    static constexpr const char* MainSceneName = "Main";

    void Inject(Engine::Injector& injector);
    // Outside a container: any of the services may be null (no config: the mode counts as off).
    void Use(Engine::World& world, Engine::SignalBus* bus,
             std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features,
             std::shared_ptr<Thornvale::Utils::IApplicationEventsTracker> events = nullptr);

    // Subscribes to the application's pause and quit and to scene unloading.
    void Initialize() override;
    // Ends the three subscriptions; a load under way still clears its own flag.
    void Dispose() override;

    void LoadSlingshotScene() override;
    void LoadMainGameScene() override;
    bool IsLoading() const override { return state_->isLoading; }

private:
    // What a load's completion needs; shared with it, since it may come after this service went.
    struct State {
        bool isLoading = false;
        Engine::SignalBus* bus = nullptr;
    };

    Engine::World* world_ = nullptr;
    std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig_;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> ProposalsSave_;
    std::shared_ptr<Bowfolk::LevelService> LevelService_;
    std::shared_ptr<Thornvale::Utils::IApplicationEventsTracker> ApplicationEventsTracker_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    Engine::Connection paused_;
    Engine::Connection quitting_;
    Engine::Connection unloaded_;
};

}  // namespace SlingshotGame
