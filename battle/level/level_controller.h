#pragma once
#include <memory>
#include <string>

#include "battle/level/test_loading_stuff.h"
#include "engine/core/fwd.h"
#include "engine/di/fwd.h"

namespace Thornvale::Bowfolk::Save {
class GameStagesSave;
}

namespace Bowfolk {
class LevelCollection;
class LevelService;
namespace Loader {
class ContentLoader;
}

// Decides which scene comes next and loads it: the battle scene "Main" for the current level,
// after its enemy castle content has been fetched, or the islands map "Locations" when the
// player has just reached a new land. Lives as long as the app.
class LevelController : public std::enable_shared_from_this<LevelController> {
public:
    virtual ~LevelController() = default;
    static constexpr const char* MainSceneName = "Main";
    static constexpr const char* LocationsSceneName = "Locations";

    void Inject(Engine::Injector& injector);
    // Outside a container.
    void Use(Engine::World& world, std::shared_ptr<LevelService> levelService,
             std::shared_ptr<Loader::ContentLoader> contentLoader,
             std::shared_ptr<LevelCollection> collection,
             std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStagesSave);

    // Points the level service at the collection, resets its continues and recomputes where the
    // current level stands.
    void Setup();
    // The islands map when the current level opens a new land (marking it unlocked), else the
    // battle scene of the current level.
    virtual void TryLoadLevel();
    // Fetches the current level's enemy castle, then replaces the current scene with "Main".
    // A missing or failed castle is an error line; the battle scene still opens.
    void NewLevelScene();
    // The islands map; while the game has no such scene, the battle opens instead.
    void LoadLandMap();
    // The first level of a pack other than the first and the last one played.
    bool CheckNewLandUnlocked() const;

    std::shared_ptr<LevelCollection> levelCollection() const { return LevelCollection_; }
    std::shared_ptr<LevelService> levelService() const { return LevelService_; }
    TestLoadingStuff& loadingStuff() { return loadingStuff_; }

private:
    void LoadScene(const std::string& name);

    Engine::World* world_ = nullptr;
    std::shared_ptr<LevelService> LevelService_;
    std::shared_ptr<Loader::ContentLoader> ContentLoader_;
    std::shared_ptr<LevelCollection> LevelCollection_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> GameStagesSave_;
    TestLoadingStuff loadingStuff_;
};

}  // namespace Bowfolk
