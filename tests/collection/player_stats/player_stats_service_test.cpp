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
#include "tests/persistence/saves/saves_only_game.h"

namespace {

using PlayerStats::IPlayerStatsService;

// The save machinery and the statistics over one data folder.
class StatsGame final : public SaveTesting::SavesOnlyGame {
public:
    // The callback declares the kill signal before it binds the service that counts by it. The
    // service is then resolved into a field, so the tests read the same object that the container
    // holds.
    StatsGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets)
        : SavesOnlyGame(dataDir, assets, [](Engine::DiContainer& c) {
              c.signalBus().DeclareSignal<Bowfolk::UnitKilled>();
              PlayerStats::BindPlayerStatsService(c);
          }) {
        stats = container().Resolve<IPlayerStatsService>();
    }
    // The wait comes first, so that writes still under way reach the folder before another game
    // opens it. The reference to the service is dropped before the base class takes its own part
    // down.
    ~StatsGame() override {
        WaitForWrites();
        stats.reset();
    }

    // The count goes up by one for each signal, whatever number the signal carries: three kills
    // with 5 in them give 3, not 15.
    void Kill() { container().signalBus().Fire(Bowfolk::UnitKilled(5)); }

    std::shared_ptr<IPlayerStatsService> stats;
};

using StatsFolders = SaveTesting::SaveFolders;

// The inner block ends the first game before the second opens the same folder, so the 3 read at
// the end can only come from the saved file.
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
        // Asserted, not just called: if the write had failed, the check after the restart would
        // say nothing about loading.
        ASSERT_TRUE(game.WaitForWrites());
    }
    StatsGame next(folders.player(), folders.assets.path());
    ASSERT_TRUE(next.started);
    EXPECT_EQ(next.stats->KilledEnemiesCount(), 3);
}

// Two kills bring the count to 2 and the set call brings it down to 1, so the value is replaced
// and not added to or held at its highest.
TEST(PlayerStatsService, SettingTheCountLowersItTooAndIsSaved) {
    StatsFolders folders;
    {
        StatsGame game(folders.player(), folders.assets.path());
        ASSERT_TRUE(game.started);
        game.Kill();
        game.Kill();
        // Counting starts after the kills, so the single update belongs to the set call alone.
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

// Follows the record through a change. While the count stands still, Serialize hands out the same
// object; after a change it hands out another, so a holder of the earlier one, such as a save
// being written, keeps a steady value.
TEST(PlayerStatsService, WritesItsRecordAsOneNumber) {
    PlayerStats::PlayerStatsService service;
    service.UpdateKilledEnemiesCount(7);
    const auto handed = service.Serialize();
    EXPECT_EQ(handed->KilledEnemiesCount, 7);
    // Compares the two shared pointers, so this checks for the same object and not just for equal
    // numbers.
    EXPECT_EQ(service.Serialize(), handed) << "unchanged: the same record again, no copy";
    service.UpdateKilledEnemiesCount(8);
    EXPECT_EQ(handed->KilledEnemiesCount, 7) << "the handed record never changes";
    EXPECT_EQ(service.Serialize()->KilledEnemiesCount, 8);
    auto stored = std::make_shared<PlayerStats::PlayerStatsSaveData>();
    stored->KilledEnemiesCount = 12;
    // Loading replaces the count: it goes from 8 to 12, not to 20.
    service.Deserialize(stored, {});
    EXPECT_EQ(service.KilledEnemiesCount(), 12);
    // Pins the text of the key, so that changing it by accident shows up here.
    EXPECT_EQ(PlayerStats::PlayerStatsSaveData::kSaveKey, "PlayerStats");
}

}  // namespace
