#pragma once
#include <memory>

#include "engine/core/fwd.h"
#include "engine/di/fwd.h"

namespace Thornvale::Bowfolk {
class FeaturesConfig;
namespace Save {
class ProposalsSave;
}
}  // namespace Thornvale::Bowfolk
namespace Bowfolk {
class LevelService;
}

namespace SlingshotGame {

// Switches between the main game's scene and the slingshot scene. Replaced by the scene loader
// of issue "The slingshot mode: its composition, the way in and out, attempt statistics and distance
// progress" (with its pause, quit and unload signals).
class SlingshotSceneLoader {
public:
    static constexpr const char* SlingshotSceneName = "Slingshot";
    static constexpr const char* MainSceneName = "Main";

    void Inject(Engine::Injector& injector);
    // Outside a container; the config may be null (the mode counts as off).
    void Use(Engine::World& world, std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features);

    // Enters the mode, unless it is switched off or a switch is under way; returns at once.
    void LoadSlingshotScene();
    // Leaves the mode for the main game, unless a switch is under way; returns at once.
    void LoadMainGameScene();
    bool IsLoading() const { return *isLoading_; }

private:
    void Load(const char* sceneName);

    Engine::World* world_ = nullptr;
    std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig_;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> ProposalsSave_;
    std::shared_ptr<Bowfolk::LevelService> LevelService_;
    // Shared with the load's completion, which may come after this service is gone.
    std::shared_ptr<bool> isLoading_ = std::make_shared<bool>(false);
};

}  // namespace SlingshotGame
