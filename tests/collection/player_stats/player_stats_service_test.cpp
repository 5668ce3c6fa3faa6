// The kill counter: one per killed enemy, raised on every change, kept across a restart.
#include "collection/player_stats/player_stats_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "collection/player_stats/player_stats_bindings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/project_context.h"
#include "engine/di/signal_bus.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "framework/game/neighbour_signals.h"
#include "persistence/saves/saves_installer.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/di/lambda_installer.h"
#include "tests/persistence/saves/save_pump.h"

namespace {

using PlayerStats::IPlayerStatsService;

// A game with only the save machinery and the statistics, reading and writing one data folder.
class StatsGame {
public:
    StatsGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets) {
        Engine::WorldOptions options;
        options.clock = std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks +
                                                               1'735'689'600LL * Engine::kTicksPerSecond);
        world_ = std::make_unique<Engine::World>(options);
        world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
        context_ = std::make_unique<Engine::ProjectContext>(*world_);
        context_->AddInstaller<Thornvale::Saves::SavesInstaller>();
        context_->AddInstaller<DiTesting::LambdaInstaller>([dataDir](Engine::DiContainer& c) {
            auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
            c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
            c.Bind<Engine::Prefs>().FromInstance(std::make_shared<Engine::Prefs>(dataDir / "prefs.json"));
            c.signalBus().DeclareSignal<Bowfolk::UnitKilled>();
            PlayerStats::BindPlayerStatsService(c);
        });
        context_->Run();
        stats = context_->container().Resolve<IPlayerStatsService>();
        started = SaveTesting::StartSaves(*world_, context_->container(), 200);
    }
    ~StatsGame() {
        SaveTesting::WaitForWrites(*world_, context_->container(), 200);
        stats.reset();
        context_.reset();
        world_.reset();
    }

    void Kill() { context_->container().signalBus().Fire(Bowfolk::UnitKilled(5)); }
    bool WaitForWrites() { return SaveTesting::WaitForWrites(*world_, context_->container(), 200); }

    std::shared_ptr<IPlayerStatsService> stats;
    bool started = false;

private:
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
};

struct StatsFolders {
    StatsFolders() {
        std::filesystem::create_directories(data.path() / "player");
        assets.Write(
            "Settings/SaveEncryptionSettings.json",
            R"({"KeyData": "000102030405060708090a0b0c0d0e0f101112131415161718191a", "Sgs": "a0a1a2a3a4a5a6a7"})");
        assets.Write("Settings/SerializationVersion.json", R"({"currentVersion": 1, "minimumVersion": 1})");
    }
    std::filesystem::path player() const { return data.path() / "player"; }
    TestSupport::TempAssetDir data;
    TestSupport::TempAssetDir assets;
};

TEST(PlayerStatsService, CountsEveryKillOnceAndKeepsTheCountAcrossARestart) {
    StatsFolders folders;
    {
        StatsGame game(folders.player(), folders.assets.path());
        ASSERT_TRUE(game.started);
        EXPECT_EQ(game.stats->KilledEnemiesCount(), 0);
        int updates = 0;
        auto connection = game.stats->UpdatedEvent().Subscribe([&] { ++updates; });
        game.Kill();
        game.Kill();
        game.Kill();
        EXPECT_EQ(game.stats->KilledEnemiesCount(), 3);
        EXPECT_EQ(updates, 3);
        ASSERT_TRUE(game.WaitForWrites());
    }
    StatsGame next(folders.player(), folders.assets.path());
    ASSERT_TRUE(next.started);
    EXPECT_EQ(next.stats->KilledEnemiesCount(), 3);
}

TEST(PlayerStatsService, SettingTheCountLowersItTooAndIsSaved) {
    StatsFolders folders;
    {
        StatsGame game(folders.player(), folders.assets.path());
        ASSERT_TRUE(game.started);
        game.Kill();
        game.Kill();
        int updates = 0;
        auto connection = game.stats->UpdatedEvent().Subscribe([&] { ++updates; });
        game.stats->UpdateKilledEnemiesCount(1);
        EXPECT_EQ(game.stats->KilledEnemiesCount(), 1);
        EXPECT_EQ(updates, 1);
        ASSERT_TRUE(game.WaitForWrites());
    }
    StatsGame next(folders.player(), folders.assets.path());
    EXPECT_EQ(next.stats->KilledEnemiesCount(), 1);
}

TEST(PlayerStatsService, WritesItsRecordAsOneNumber) {
    PlayerStats::PlayerStatsService service;
    service.UpdateKilledEnemiesCount(7);
    EXPECT_EQ(service.Serialize()->KilledEnemiesCount, 7);
    auto stored = std::make_shared<PlayerStats::PlayerStatsSaveData>();
    stored->KilledEnemiesCount = 12;
    service.Deserialize(stored, {});
    EXPECT_EQ(service.KilledEnemiesCount(), 12);
    EXPECT_EQ(PlayerStats::PlayerStatsSaveData::kSaveKey, "PlayerStats");
}

}  // namespace
