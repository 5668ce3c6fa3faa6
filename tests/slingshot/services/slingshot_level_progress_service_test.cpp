// The current level's distance progress: best and last distance through a run of attempts, a
// reset that only acts when there is something to clear, and what a save loads as.
#include "slingshot/services/slingshot_level_progress_service.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "slingshot/gameplay/slingshot_body_codec.h"
#include "tests/persistence/saves/saves_only_game.h"

namespace {

using SlingshotGame::ISlingshotLevelProgressService;
using SlingshotGame::SlingshotLevelProgressData;
using SlingshotGame::SlingshotLevelProgressService;

// NaN compares unequal to everything, itself included, so it appears only as an input; the
// expected columns hold the number that must remain instead.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The level number works as a tag: the tests tell which pose survived a replacement, a load or a
// save by reading LevelNumber back.
SlingshotGame::SlingshotAttemptBodyData Pose(int levelNumber) {
    SlingshotGame::SlingshotAttemptBodyData body;
    body.LevelNumber = levelNumber;
    // One node is enough to pack, and it lets a test reach Nodes[0] to spoil the pose.
    body.Nodes.push_back({"", "", {1, 2, 3}, {0, 0, 0, 1}, {1, 1, 1}});
    return body;
}

// Each row registers one distance after the ones before it.
TEST(SlingshotLevelProgressService, ANewBestClearsTheLastDistanceAndAShorterOneKeepsIt) {
    // The expected values are cumulative, because one service lives through the whole table.
    // Moving or inserting a row changes what the later rows must expect.
    struct Step {
        float distance;
        float best, last;
        bool newBest;
    };
    // 50 beats the initial 0, so last stays 0. 40 falls short and becomes last. 70 beats 50 and
    // clears that 40. The second 70 only equals the best: the comparison is strict, so it is no
    // new best, and last stays 0. Neither -3 nor NaN may disturb the best of 70.
    const Step steps[] = {{50, 50, 0, true},  {40, 50, 40, false}, {70, 70, 0, true},
                          {70, 70, 0, false}, {-3, 70, 0, false},  {kNaN, 70, 0, false}};
    SlingshotLevelProgressService progress;
    int updates = 0;
    Engine::Connection heard = progress.DistanceUpdatedEvent().Subscribe([&] { ++updates; });
    // Opened before the loop so that the warning raised by the NaN row falls inside the capture.
    Engine::LogCapture log;
    for (const Step& s : steps) {
        progress.RegisterDistance(s.distance);
        EXPECT_EQ(progress.BestDistance(), s.best) << s.distance;
        EXPECT_EQ(progress.LastDistance(), s.last) << s.distance;
        EXPECT_EQ(progress.LastAttemptWasNewBest(), s.newBest) << s.distance;
    }
    // One event per registration, including the repeated 70 and the two unusable distances, so a
    // listener hears of an attempt even when no number moved.
    EXPECT_EQ(updates, 6);
    // The count is exact, so the -3 row has to pass without a warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << "the distance that is no number";

    progress.Reset();
    EXPECT_EQ(progress.BestDistance(), 0);
    EXPECT_EQ(updates, 7);
    progress.Reset();
    EXPECT_EQ(updates, 7) << "nothing left to clear: no event";
}

// Each row: a saved record and what it loads as.
TEST(SlingshotLevelProgressService, ASavedRecordLoadsHeldToItsRules) {
    // Unlike the steps above, each case gets its own service, so the rows are independent and may
    // be reordered.
    struct Case {
        const char* what;
        float distance, lastDistance;
        std::optional<std::string> packed;
        float best, last;
        bool hasPose;
    };
    // 12 is below 30, so both distances are kept. 45 above a best of 30 is contradictory: last
    // drops to 0 and the best is not raised to 45. In the third row NaN and -2 each become 0.
    const Case cases[] = {
        {"as saved", 30, 12, SlingshotGame::SlingshotBodyCodec::Pack(Pose(1)), 30, 12, true},
        {"a last distance above the best", 30, 45, std::nullopt, 30, 0, false},
        {"distances that are no number or below 0", kNaN, -2, std::string(), 0, 0, false},
    };
    for (const Case& c : cases) {
        auto save = std::make_shared<SlingshotLevelProgressData>();
        save->Distance = c.distance;
        save->LastDistance = c.lastDistance;
        save->PackedLastAttemptBody = c.packed;
        SlingshotLevelProgressService progress;
        progress.Deserialize(save, {});
        EXPECT_EQ(progress.BestDistance(), c.best) << c.what;
        EXPECT_EQ(progress.LastDistance(), c.last) << c.what;
        // The flag speaks of an attempt registered in this session, so loading a best of 30 must
        // not set it.
        EXPECT_FALSE(progress.LastAttemptWasNewBest()) << c.what;
        EXPECT_EQ(progress.Serialize()->PackedLastAttemptBody.has_value(), c.hasPose) << c.what;
    }
}

// Each row: the pose fields of a saved record, and the pose it loads with.
TEST(SlingshotLevelProgressService,
     ASavedPoseLoadsPackedFirstThenFromTheOlderPlainObjectWithinTheCodecsLimits) {
    // A 4097-character node name makes the codec refuse this pose. Since the next save could only
    // write it packed, it must not be accepted from the plain form either.
    SlingshotGame::SlingshotAttemptBodyData tooLong = Pose(4);
    tooLong.Nodes[0].Name = std::string(4097, 'n');
    // Where a row carries both forms, their level numbers differ or one form is damaged, so
    // loadedLevel also proves which form was used.
    struct Case {
        const char* what;
        std::optional<std::string> packed;
        std::optional<SlingshotGame::SlingshotAttemptBodyData> plain;
        std::optional<int> loadedLevel;
        size_t warnings;
    };
    // Packed 2 wins over plain 9. Without a packed pose, plain 3 is used. Damaged text falls back
    // to plain 5 silently, because nothing was lost. A warning is due only in the last two rows,
    // where a pose was saved but none could be loaded.
    const Case cases[] = {
        {"a packed pose", SlingshotGame::SlingshotBodyCodec::Pack(Pose(2)), Pose(9), 2, 0},
        {"only the older plain pose", std::nullopt, Pose(3), 3, 0},
        {"a damaged packed pose and a plain one", std::string("ZZZZ"), Pose(5), 5, 0},
        {"a damaged packed pose alone", std::string("ZZZZ"), std::nullopt, std::nullopt, 1},
        {"a plain pose the codec would refuse", std::nullopt, tooLong, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        auto save = std::make_shared<SlingshotLevelProgressData>();
        save->Distance = 10;
        save->PackedLastAttemptBody = c.packed;
        save->LastAttemptBody = c.plain;
        SlingshotLevelProgressService progress;
        // A fresh capture per row keeps one row's warnings out of the next row's count.
        Engine::LogCapture log;
        progress.Deserialize(save, {});
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings) << c.what;
        // This has to stop the test on a mismatch: the checks further down dereference the loaded
        // pose.
        ASSERT_EQ(progress.LastAttemptBody().has_value(), c.loadedLevel.has_value()) << c.what;
        const std::shared_ptr<SlingshotLevelProgressData> next = progress.Serialize();
        EXPECT_FALSE(next->LastAttemptBody.has_value()) << "the plain object is never written again";
        // A pose that failed to load must also vanish from the next save, rather than be carried
        // along in its damaged form. The remaining checks need a pose, so such a row ends here.
        if (!c.loadedLevel) {
            EXPECT_FALSE(next->PackedLastAttemptBody.has_value()) << c.what;
            continue;
        }
        EXPECT_EQ(progress.LastAttemptBody()->LevelNumber, *c.loadedLevel) << c.what;
        ASSERT_TRUE(next->PackedLastAttemptBody.has_value()) << c.what;
        // Unpacking what was just serialized closes the circle: a pose that came from the plain
        // object, such as level 3, is readable from the packed field afterwards.
        EXPECT_EQ(SlingshotGame::SlingshotBodyCodec::Unpack(*next->PackedLastAttemptBody)->LevelNumber,
                  *c.loadedLevel)
            << "the next save keeps the pose in packed form: " << c.what;
    }
}

// The second attempt reaches 10 against a best of 30. Its pose still replaces the first, so the
// pose follows the latest attempt and not the best one.
TEST(SlingshotLevelProgressService, EveryAttemptsPoseReplacesTheLastAndAResetForgetsIt) {
    SlingshotLevelProgressService progress;
    progress.RegisterDistance(30, Pose(1));
    progress.RegisterDistance(10, Pose(2));
    ASSERT_TRUE(progress.LastAttemptBody().has_value());
    EXPECT_EQ(progress.LastAttemptBody()->LevelNumber, 2) << "also when it did not beat the best";
    EXPECT_TRUE(progress.Serialize()->PackedLastAttemptBody.has_value());
    // Subscribed after both registrations, so the expected count of 1 belongs to Reset() alone.
    int updates = 0;
    Engine::Connection heard = progress.DistanceUpdatedEvent().Subscribe([&] { ++updates; });
    progress.Reset();
    EXPECT_FALSE(progress.LastAttemptBody().has_value());
    EXPECT_FALSE(progress.Serialize()->PackedLastAttemptBody.has_value());
    EXPECT_EQ(updates, 1);
}

// Adds the progress service to the saves-only game, so the distances travel through real save
// files instead of a hand-made record.
class ProgressGame final : public SaveTesting::SavesOnlyGame {
public:
    ProgressGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets)
        : SavesOnlyGame(dataDir, assets,
                        [](Engine::DiContainer& c) { SlingshotGame::BindSlingshotLevelProgressService(c); }) {
        // Resolved in the body because container() belongs to the base class, which has to be
        // constructed first.
        progress = container().Resolve<ISlingshotLevelProgressService>();
    }
    // Runs before the base class is torn down: pending writes finish while the service and its
    // container still exist, and then this reference is dropped.
    ~ProgressGame() override {
        WaitForWrites();
        progress.reset();
    }
    std::shared_ptr<ISlingshotLevelProgressService> progress;
};

// The first game lives in an inner block, so it is destroyed before the second one opens the same
// folder. Registering 50 and then 20 gives both fields a value other than 0, which a fresh service
// could not show by accident.
TEST(SlingshotLevelProgressService, TheDistancesSurviveARestart) {
    SaveTesting::SaveFolders folders;
    {
        ProgressGame game(folders.player(), folders.assets.path());
        ASSERT_TRUE(game.started);
        game.progress->RegisterDistance(50);
        game.progress->RegisterDistance(20);
        // Without a finished write the second game could start from an older file, so a timeout
        // here ends the test.
        ASSERT_TRUE(game.WaitForWrites());
    }
    ProgressGame next(folders.player(), folders.assets.path());
    ASSERT_TRUE(next.started);
    EXPECT_EQ(next.progress->BestDistance(), 50);
    EXPECT_EQ(next.progress->LastDistance(), 20);
}

}  // namespace
