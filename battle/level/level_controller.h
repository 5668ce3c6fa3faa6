#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/level/test_loading_stuff.h"
#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"

namespace Thornvale::Bowfolk::Save {
class BalanceSave;
class GameStagesSave;
}  // namespace Thornvale::Bowfolk::Save

namespace Bowfolk {
class Level;
class LevelCollection;
class LevelService;
namespace Loader {
class ContentLoader;
}
namespace Islands {
class IslandsCollection;
}

// Decides which scene comes next and loads it: the battle scene "Main" for the current level,
// after its enemy castle content has been fetched, or the islands map "Locations" when the
// player has just reached a new land; and ties each battle's Level to the level service,
// relaying its started, completed, failed and restarted events. Lives as long as the app.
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
    void UseIslands(std::shared_ptr<Islands::IslandsCollection> islands) { IslandsCollection_ = std::move(islands); }
    void UseBalanceSave(std::shared_ptr<Thornvale::Bowfolk::Save::BalanceSave> balanceSave) {
        BalanceSave_ = std::move(balanceSave);
    }

    // Points the level service at the collection, resets its continues and recomputes where the
    // current level stands.
    void Setup();
    // Binds the controller to a new battle's level: its events reach the level service from now
    // on, and the earlier level's subscriptions are dropped. A level started earlier and never
    // finished (the app closed mid-battle) is reported as left.
    void SetLevel(Level* level);
    // The level of the open battle scene; null once it is destroyed.
    Level* level() const;
    // The islands map when the current level opens a new land (marking it unlocked), else the
    // battle scene of the current level.
    virtual void TryLoadLevel();
    // Fetches the current level's enemy castle, then replaces the current scene with "Main".
    // A missing or failed castle is an error line; the battle scene still opens.
    void NewLevelScene();
    // The islands map "Locations", once the island templates of the current land and the two
    // before it are loaded (a failed one is still waited for, and shows nothing); while the game
    // has no such scene, the battle opens instead.
    void LoadLandMap();
    // The first level of a pack other than the first and the last one played.
    bool CheckNewLandUnlocked() const;

    std::shared_ptr<LevelCollection> levelCollection() const { return LevelCollection_; }
    std::shared_ptr<LevelService> levelService() const { return LevelService_; }
    TestLoadingStuff& loadingStuff() { return loadingStuff_; }

private:
    void LoadScene(const std::string& name);
    void OnLevelStarted();
    void OnLevelCompleted();
    void OnLevelFailed();
    void OnLevelRestarted(const std::string& method);

    Engine::World* world_ = nullptr;
    std::shared_ptr<LevelService> LevelService_;
    std::shared_ptr<Loader::ContentLoader> ContentLoader_;
    std::shared_ptr<LevelCollection> LevelCollection_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> GameStagesSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::BalanceSave> BalanceSave_;
    std::shared_ptr<Islands::IslandsCollection> IslandsCollection_;
    TestLoadingStuff loadingStuff_;
    // Held weakly: a destroyed level reads empty, and its subscriptions go with the next one.
    Engine::Ref<Level> level_;
    std::vector<Engine::Connection> levelSubscriptions_;
};

}  // namespace Bowfolk
