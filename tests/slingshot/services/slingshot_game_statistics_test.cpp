// The mode's launch counts: per level and in total, kept across a restart, merged and held to
// their limits when a save is read.
#include "slingshot/services/slingshot_game_statistics.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/log/log.h"
#include "tests/persistence/saves/saves_only_game.h"

namespace {

using SlingshotGame::ISlingshotGameStatistics;
using SlingshotGame::SlingshotGameStatistics;
using SlingshotGame::SlingshotGameStatisticsSaveData;
using SlingshotGame::SlingshotLevelStatisticsData;

// Serves both as a saved count and as the limit that counts and their total are held to.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A small game with only the statistics bound on top of the save system. Making a second one over
// the same folders stands for a restart, since it loads what the first one wrote.
class StatisticsGame final : public SaveTesting::SavesOnlyGame {
public:
    StatisticsGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets)
        : SavesOnlyGame(dataDir, assets,
                        [](Engine::DiContainer& c) { SlingshotGame::BindSlingshotGameStatistics(c); }) {
        statistics = container().Resolve<ISlingshotGameStatistics>();
    }
    // Waits for pending writes and then lets go of the service while the base game, whose
    // container made it, still exists.
    ~StatisticsGame() override {
        WaitForWrites();
        statistics.reset();
    }
    std::shared_ptr<ISlingshotGameStatistics> statistics;
};

// Keeps the rows in the order of the save, so comparing the result checks the sorting as well as
// the counts.
std::vector<std::pair<int, int>> Rows(const SlingshotGameStatisticsSaveData& save) {
    std::vector<std::pair<int, int>> rows;
    for (const SlingshotLevelStatisticsData& row : save.Levels)
        rows.emplace_back(row.LevelNumber, row.Attempts);
    return rows;
}

TEST(SlingshotGameStatistics, CountsLaunchesPerLevelAndKeepsThemAndTheSpinsAcrossARestart) {
    SaveTesting::SaveFolders folders;
    {
        StatisticsGame game(folders.player(), folders.assets.path());
        ASSERT_TRUE(game.started);
        ISlingshotGameStatistics& s = *game.statistics;
        EXPECT_EQ(s.TotalAttempts(), 0);
        EXPECT_TRUE(s.IsFirstAttempt(1));
        // Level 3 is launched twice and first, so the counts differ by level and the launch order
        // differs from the sorted order expected at the end.
        for (int level : {3, 1, 3}) s.RegisterAttempt(level);
        EXPECT_EQ(s.TotalAttempts(), 3);
        EXPECT_EQ(s.GetAttempts(3), 2);
        // Asking about a level that cannot exist gives zero; only registering one is an error.
        EXPECT_EQ(s.GetAttempts(0), 0);
        EXPECT_FALSE(s.IsFirstAttempt(1));
        // The argument is how many free spins are allowed in all, not a level. One spin is used
        // here, so a second request under the same allowance of one is refused.
        EXPECT_TRUE(s.TryConsumeFreeRouletteAttempt(1));
        EXPECT_FALSE(s.TryConsumeFreeRouletteAttempt(1));
        // The save must be on disk before this game ends and the next one reads the same folders.
        ASSERT_TRUE(game.WaitForWrites());
    }
    StatisticsGame next(folders.player(), folders.assets.path());
    ASSERT_TRUE(next.started);
    EXPECT_EQ(next.statistics->GetAttempts(3), 2);
    EXPECT_EQ(next.statistics->GetAttempts(1), 1);
    EXPECT_FALSE(next.statistics->HasFreeRouletteAttempt(1)) << "the spin stays used";
    // One spin is used, so an allowance of two still leaves one, while an allowance of one leaves
    // none.
    EXPECT_TRUE(next.statistics->HasFreeRouletteAttempt(2));
    EXPECT_FALSE(next.statistics->HasFreeRouletteAttempt(-1)) << "no allowance grants nothing";
    // Serialize is reached through the concrete class; the tests otherwise use the interface.
    auto* concrete = dynamic_cast<SlingshotGameStatistics*>(next.statistics.get());
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(Rows(*concrete->Serialize()), (std::vector<std::pair<int, int>>{{1, 1}, {3, 2}}))
        << "written by level number";
}

// Each row: a saved list, what it loads as (in the save's order, then written sorted) and whether
// the bad rows were warned about.
TEST(SlingshotGameStatistics, ASavedListIsMergedByLevelWithBadRowsSkippedAndCountsHeldAtTheMaximum) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> saved;
        int savedSpins;
        std::vector<std::pair<int, int>> written;
        int total;
        int spins;
        bool warned;
    };
    // In the first row level 0 is dropped with a warning, and the negative count adds nothing to
    // the 4 of level 2. In the second, level 5 gathers 1 + 3 = 4 and the total is 6. In the third
    // both the sum for level 1 and the total would pass the int32 maximum and stop there, without
    // a warning.
    const Case cases[] = {
        {"two rows of level 2 and one of level 0", {{2, 4}, {0, 7}, {2, -1}}, 0, {{2, 4}}, 4, 0, true},
        {"first-seen order kept, written sorted", {{5, 1}, {2, 2}, {5, 3}}, 1, {{2, 2}, {5, 4}}, 6, 1, false},
        {"a sum past the int32 maximum",
         {{1, kMax}, {1, 5}, {2, kMax}},
         0,
         {{1, kMax}, {2, kMax}},
         kMax,
         0,
         false},
        {"negative spins", {}, -4, {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto save = std::make_shared<SlingshotGameStatisticsSaveData>();
        for (auto [level, attempts] : c.saved) save->Levels.push_back({level, attempts});
        save->FreeRouletteAttemptsUsed = c.savedSpins;
        SlingshotGameStatistics statistics;
        // Capturing starts before the load, so that a warning raised while reading is counted.
        Engine::LogCapture log;
        statistics.Deserialize(save, {});
        EXPECT_EQ(Rows(*statistics.Serialize()), c.written) << c.what;
        EXPECT_EQ(statistics.TotalAttempts(), c.total) << c.what;
        EXPECT_EQ(statistics.Serialize()->FreeRouletteAttemptsUsed, c.spins) << c.what;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warned ? 1u : 0u) << c.what;
    }
}

TEST(SlingshotGameStatistics, ALaunchBelowLevelOneIsAProgrammingErrorThatChangesNothing) {
    SlingshotGameStatistics statistics;
    // One valid launch first, so that the total of 1 below shows the refused launch neither added
    // to the count nor cleared it.
    statistics.RegisterAttempt(2);
    Engine::LogCapture log;
    statistics.RegisterAttempt(0);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "levelNumber"));
    EXPECT_EQ(statistics.TotalAttempts(), 1);

    // A count already at the maximum stays there.
    auto save = std::make_shared<SlingshotGameStatisticsSaveData>();
    save->Levels.push_back({1, kMax});
    statistics.Deserialize(save, {});
    // One more launch on a full count must not wrap round to a negative number.
    statistics.RegisterAttempt(1);
    EXPECT_EQ(statistics.GetAttempts(1), kMax);
}

}  // namespace
