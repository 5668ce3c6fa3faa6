/*
 * Checks the wiring of the level service inside a real application container instead of building
 * the service by hand. A rig seeds old preferences, binds the save components and then the level
 * service, and runs the context. The test then resolves the service through its interfaces, loads
 * old progress into it, sets up packs and reads a castle price that depends on the pack reached.
 */
#include "battle/level/level_service_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/contracts/ilevel_progress.h"
#include "battle/level/level_service.h"
#include "engine/di/project_context.h"
#include "engine/io/prefs.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_saves_installer.h"
#include "persistence/saves/saveable_registry.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/persistence/game_saves/game_saves_test_support.h"

namespace {

using Bowfolk::LevelService;

// Packs of a fixed number of levels each.
class Pack final : public Bowfolk::ILevelPack {
public:
    explicit Pack(int count) : count_(count) {}
    int LevelsCount() const override { return count_; }
    std::string GetLevelName(int level) const override { return "Castle_" + std::to_string(level); }
    std::string GetLevelType(int) const override { return "Default"; }
    float GetLevelDifficulty(int) const override { return 1.0f; }
    bool RestoreDefaultTemplates() override { return false; }

private:
    int count_;
};

class Packs final : public Bowfolk::ILevelCollection {
public:
    explicit Packs(std::vector<Pack> packs) : packs_(std::move(packs)) {}
    int PacksCount() const override { return static_cast<int>(packs_.size()); }
    Bowfolk::ILevelPack& GetPack(int pack) override {
        // The index wraps, so with three packs index 3 gives pack 0 again. The remainder needs at
        // least one pack.
        return packs_[static_cast<size_t>(pack) % packs_.size()];
    }

private:
    std::vector<Pack> packs_;
};

// The application container with the game's save components and the level service, over a
// preferences store with old level progress.
struct LevelRig {
    // The old progress is stored before the context runs, so it is already in the preferences when
    // the container builds anything that reads them.
    LevelRig() {
        prefs->SetInt("G_LevelsPlayed", 31);
        prefs->SetInt("G_CurrentLevel", 25);
        prefs->SetInt("LastPack", 1);
        world = std::make_unique<Engine::World>(Engine::WorldOptions{});
        context = std::make_unique<Engine::ProjectContext>(*world);
        // Local copies let the installer's lambda hold shared pointers of its own and not capture
        // the rig.
        auto p = prefs;
        auto s = scheduler;
        context->AddInstaller<GameSaveTests::LambdaInstaller>([p, s](Engine::DiContainer& c) {
            c.Bind<Engine::Prefs>().FromInstance(p);
            c.Bind<Thornvale::Saves::ISaveScheduler>().FromInstance(s);
            c.Bind<Thornvale::Saves::ISaveableRegistry>().To<Thornvale::Saves::SaveableRegistry>().AsSingle();
            Thornvale::Bowfolk::Save::BindGameSaveComponents(c);
            Bowfolk::BindLevelService(c);
        });
        context->Run();
    }
    // The context was built on a reference to the world, so it has to go first.
    ~LevelRig() {
        context.reset();
        world.reset();
    }
    template <typename T>
    std::shared_ptr<T> Get() {
        return context->container().Resolve<T>();
    }

    // Declared before prefs, whose initializer builds its file path from this folder; members are
    // also destroyed in reverse, so the folder outlasts the rig's own hold on the store.
    Engine::Testing::TempDirectory dir;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    std::shared_ptr<GameSaveTests::CountingScheduler> scheduler =
        std::make_shared<GameSaveTests::CountingScheduler>();
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ProjectContext> context;
};

TEST(BindLevelService, OneServiceIsTheLevelProgressTheSaveRecordAndRegistersAfterTheGamesComponents) {
    LevelRig rig;
    auto service = rig.Get<LevelService>();
    // Both sides are compared as pointers to the same interface, because a base subobject may lie
    // at another address than the whole service.
    EXPECT_EQ(rig.Get<Thornvale::Bowfolk::ILevelProgress>().get(),
              static_cast<Thornvale::Bowfolk::ILevelProgress*>(service.get()));
    EXPECT_EQ(rig.Get<Thornvale::Saves::ISaveableOf<Bowfolk::LevelSaveData>>().get(),
              static_cast<Thornvale::Saves::ISaveableOf<Bowfolk::LevelSaveData>*>(service.get()));

    const auto saveables = rig.Get<Thornvale::Saves::ISaveableRegistry>()->Saveables();
    ASSERT_FALSE(saveables.empty());
    // The level service is bound last in the rig's installer, and the registry is expected to keep
    // that place for it.
    EXPECT_EQ(saveables.back().get(), static_cast<Thornvale::Saves::ISaveable*>(service.get()));

    // A load without a document while old progress waits to be moved.
    for (const auto& saveable : saveables) saveable->PrepareInitial();
    EXPECT_EQ(service->CurrentLevel(), 25);
    EXPECT_EQ(service->LevelsPlayed(), 31);
    EXPECT_EQ(service->LastPack(), 1);
    service->Setup(std::make_shared<Packs>(std::vector<Pack>{Pack(10), Pack(12), Pack(15)}));
    // Level 25 lies past the first two packs: 25 - 10 - 12 = 3, so it is the fourth level of pack
    // 2.
    EXPECT_EQ(rig.Get<Thornvale::Bowfolk::ILevelProgress>()->CurrentPack(), 2);

    // The balance prices by the service's pack: the later packs' castle base, times pack + 1.
    Thornvale::Bowfolk::BalanceConfig balance;
    rig.context->container().Inject(balance);
    // Pack 2 gives a factor of 3, so the price is 175 * 3 = 525.
    EXPECT_EQ(balance.CastlePrice(), 175 * 3);
}

}  // namespace
