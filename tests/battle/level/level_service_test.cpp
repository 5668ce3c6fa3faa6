/*
 * Tests the level service alone, with small in-memory packs in place of assets. The service turns
 * one ever-growing level index into a pack, a level in that pack and a loop, so a test sets the
 * level, hands over a collection with Setup() and reads the position back. Other tests follow the
 * signals of a win, bad collections, the takeover of old preferences and the save record, which is
 * shared with its reader until a field changes.
 */
#include "battle/level/level_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "framework/game/level_signals.h"
#include "tests/persistence/saves/record_json.h"

namespace {

using Bowfolk::LevelInfo;
using Bowfolk::LevelService;

// A pack of numbered levels; `defaults` is what the asset itself holds under a remote list.
class TestPack final : public Bowfolk::ILevelPack {
public:
    // Without a second argument there are no templates to fall back on, and
    // RestoreDefaultTemplates() reports failure.
    TestPack(int count, int defaults = 0) : count_(count), defaults_(defaults) {}
    int LevelsCount() const override { return count_; }
    std::string GetLevelName(int level) const override { return "Castle_" + std::to_string(level); }
    // Types depend on the level within the pack: 4, 9 and 14 are bosses.
    std::string GetLevelType(int level) const override { return level % 5 == 4 ? "Boss" : "Default"; }
    float GetLevelDifficulty(int) const override { return 1.0f; }
    bool RestoreDefaultTemplates() override {
        // The count changes even when there are no defaults, in which case it becomes 0 and the
        // result is false.
        count_ = defaults_;
        return defaults_ > 0;
    }

private:
    int count_;
    int defaults_;
};

class TestCollection final : public Bowfolk::ILevelCollection {
public:
    explicit TestCollection(std::vector<TestPack> packs) : packs_(std::move(packs)) {}
    int PacksCount() const override { return static_cast<int>(packs_.size()); }
    Bowfolk::ILevelPack& GetPack(int pack) override {
        // Pack numbers keep growing over the loops, so they are wrapped here: with three packs,
        // pack 301 is pack 1. An empty collection has no valid index, so a caller must look at
        // PacksCount() first.
        return packs_[static_cast<size_t>(pack) % packs_.size()];
    }

private:
    std::vector<TestPack> packs_;
};

std::shared_ptr<TestCollection> Packs(std::vector<TestPack> packs) {
    return std::make_shared<TestCollection>(std::move(packs));
}

struct Position {
    int pack, levelInPack, loop;
    // The defaulted comparison lets one EXPECT_EQ check the three numbers together.
    bool operator==(const Position&) const = default;
};
Position PositionOf(const LevelService& service) {
    const auto info = service.CurrentSequenceInfo();
    return {info.pack, info.levelInPack, info.loop};
}

// The three packs hold 10 + 12 + 15 = 37 levels. Level 25 is 25 - 22 = 3 in pack 2, and level 37
// begins the second loop as pack 3, since pack numbers run on while loops count from 1. Level 3711
// is 100 whole rounds, or 300 packs, plus 11, which is level 1 of the next round's second pack:
// pack 301, loop 101.
TEST(LevelService, MapsTheGlobalLevelOntoPackLevelAndLoop) {
    const struct {
        int level;
        Position expected;
    } cases[] = {
        {0, {0, 0, 1}},   {9, {0, 9, 1}},  {10, {1, 0, 1}}, {25, {2, 3, 1}},
        {36, {2, 14, 1}}, {37, {3, 0, 2}}, {40, {3, 3, 2}}, {37 * 100 + 11, {301, 1, 101}},
    };
    for (const auto& c : cases) {
        LevelService service;
        // The level goes in before Setup(), so that the position is worked out from it.
        service.SetCurrentLevel(c.level);
        service.Setup(Packs({TestPack(10), TestPack(12), TestPack(15)}));
        EXPECT_EQ(PositionOf(service), c.expected) << c.level;
    }
}

// Level 14 is 14 - 10 = 4 in the second pack. The location and level numbers are one-based, 2 and
// 15, while levelId stays the zero-based 4 that the pack's name and type are looked up with.
TEST(LevelService, ReportsOneBasedNumbersAndThePacksNameAndType) {
    LevelService service;
    service.SetCurrentLevel(14);
    service.Setup(Packs({TestPack(10), TestPack(12)}));
    const LevelInfo info = service.GetCurrentLevelInfo(0.5f);
    EXPECT_EQ(info.locationNumber, 2);
    EXPECT_EQ(info.levelNumber, 15);
    EXPECT_EQ(info.levelId, 4);
    EXPECT_EQ(info.loop, 1);
    EXPECT_EQ(info.levelName, "Castle_4");
    EXPECT_EQ(info.levelType, "Boss");
    EXPECT_EQ(info.progress, 0.5f);
    EXPECT_EQ(service.CurrentSequenceInfo().totalLevelsInPack, 12);
}

TEST(LevelService, AWinFiresItsSignalsAndMovesOnWithoutRecomputingThePosition) {
    auto bus = std::make_shared<Engine::SignalBus>();
    bus->DeclareSignal<Bowfolk::Signals::LevelCompleted>();
    bus->DeclareSignal<Bowfolk::Signals::LevelWin>();
    bus->DeclareSignal<Bowfolk::Signals::LevelStarted>();
    // The bus handlers and the service's own events write to one list, so the test can compare
    // their order across both channels.
    std::vector<std::string> seen;
    auto completed =
        bus->Subscribe<Bowfolk::Signals::LevelCompleted>([&](const Bowfolk::Signals::LevelCompleted& s) {
            seen.push_back("completed " + std::to_string(s.levelInfo().levelNumber));
        });
    auto win = bus->Subscribe<Bowfolk::Signals::LevelWin>([&](const Bowfolk::Signals::LevelWin& s) {
        seen.push_back("win " + std::to_string(s.levelNumber()) + " after " +
                       std::to_string(s.attemptCount()));
    });
    auto started =
        bus->Subscribe<Bowfolk::Signals::LevelStarted>([&](const Bowfolk::Signals::LevelStarted& s) {
            seen.push_back("started " + std::to_string(s.levelInfo().levelsPlayed));
        });

    LevelService service;
    service.UseSignalBus(bus);
    // Level 9 is the last of the first pack, so a win here crosses into the next pack and shows
    // whether the position was recomputed.
    service.SetCurrentLevel(9);
    service.Setup(Packs({TestPack(10), TestPack(12)}));
    auto finished = service.OnLevelFinished.Subscribe(
        [&](const LevelInfo& info) { seen.push_back("finished " + std::to_string(info.levelNumber)); });
    auto iterated = service.OnLevelIterated.Subscribe([&](const LevelInfo& info) {
        seen.push_back("iterated " + std::to_string(info.levelNumber) + " in " +
                       std::to_string(info.locationNumber) + " at " + std::to_string(info.levelId));
    });
    service.LevelStarted();
    service.LevelFinished(2);
    // The played count is already raised when the start signal fires. After the win the level
    // number is 11, but the location and id still describe the old place, pack 0 and level 9.
    EXPECT_EQ(seen, (std::vector<std::string>{"started 1", "completed 10", "win 10 after 2", "finished 10",
                                              "iterated 11 in 1 at 9"}));
    EXPECT_EQ(service.CurrentLevel(), 10);
    // This call is what recomputes the position: level 10 becomes the first level of pack 1.
    service.LevelInPack();
    EXPECT_EQ(PositionOf(service), (Position{1, 0, 1}));
}

// The position is checked at level 36. With packs of 10, 0 and 5 a round is 15 levels, so 36 = 2 *
// 15 + 6; the empty pack still takes a number, which makes it pack 2 * 3 + 0 = 6 in loop 3. With 4
// restored templates a round is 19, and the remaining 17 gives 17 - 10 - 4 = 3 in the third pack,
// so pack 3 + 2 = 5 in loop 2.
TEST(LevelService, ACollectionThatCannotNumberLevelsIsRefusedAtSetup) {
    const struct {
        const char* name;
        std::shared_ptr<TestCollection> collection;
        Position expected;
        size_t errors;
    } cases[] = {
        {"no packs", Packs({}), {0, 0, 1}, 1},
        {"only empty packs", Packs({TestPack(0), TestPack(0)}), {0, 0, 1}, 3},
        {"an empty pack is passed over", Packs({TestPack(10), TestPack(0), TestPack(5)}), {6, 6, 3}, 1},
        {"an empty remote list takes the asset's templates",
         Packs({TestPack(10), TestPack(0, 4), TestPack(5)}),
         {5, 3, 2},
         1},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the error counts from adding up.
        Engine::LogCapture capture;
        LevelService service;
        service.SetCurrentLevel(17 + 19);
        service.Setup(c.collection);
        EXPECT_EQ(PositionOf(service), c.expected) << c.name;
        EXPECT_EQ(capture.Lines(Engine::LogLevel::Error).size(), c.errors) << c.name;
        // The level number comes from the level index, 36 + 1, whatever became of the collection.
        EXPECT_EQ(service.GetCurrentLevelInfo(0).levelNumber, 37) << c.name;
    }
}

// A fresh folder for a preferences file, removed afterwards.
struct PrefsDir {
    PrefsDir() {
        // mkdtemp() replaces the six trailing X characters in place, so it needs a writable string
        // that ends with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-level-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path = pattern;
    }
    ~PrefsDir() {
        // With an error code remove_all() reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Two services read the same preferences, one before and one after CompleteMutation(). The first
// takes the stored values, with defaults for absent keys; the second starts at level 0 with last
// pack -1. Restoring the first one's record into the second then shows that saved data does not
// depend on the pending move.
TEST(LevelService, TheFirstSaveTakesOldProgressOnlyWhileTheMoveIsPending) {
    PrefsDir dir;
    auto prefs = std::make_shared<Engine::Prefs>(dir.path / "prefs.json");
    prefs->SetInt("G_LevelsPlayed", 31);
    prefs->SetInt("G_CurrentLevel", 25);
    prefs->SetInt("RestartLevel", 2);
    prefs->SetInt("G_IsNeedToSendEventOnStart", 1);
    prefs->SetFloat("G_SavedGameTime", 812.5f);
    auto mutator = std::make_shared<Thornvale::Bowfolk::Save::PlayerPrefsMutator>(prefs, 1);
    mutator->Initialize();

    LevelService migrated;
    migrated.UseLegacySources(mutator, Thornvale::Bowfolk::Save::LegacyPrefsReader(prefs, nullptr));
    migrated.PrepareInitial();
    EXPECT_EQ(migrated.CurrentLevel(), 25);
    EXPECT_EQ(migrated.LevelsPlayed(), 31);
    EXPECT_EQ(migrated.LastPack(), -1) << "absent: its default";
    EXPECT_FALSE(migrated.RestartLevel()) << "2 is not a set flag";
    EXPECT_TRUE(migrated.IsNeedToSendEventOnStart());
    EXPECT_EQ(migrated.SavedGameTime(), 812.5f);

    mutator->CompleteMutation();
    LevelService fresh;
    fresh.UseLegacySources(mutator, Thornvale::Bowfolk::Save::LegacyPrefsReader(prefs, nullptr));
    fresh.PrepareInitial();
    EXPECT_EQ(fresh.CurrentLevel(), 0);
    EXPECT_EQ(fresh.LevelsPlayed(), 0);
    EXPECT_EQ(fresh.LastPack(), -1);

    auto copy = migrated.Serialize();
    fresh.Deserialize(copy, Engine::DateTime::MinValue);
    EXPECT_EQ(fresh.CurrentLevel(), 25);
    EXPECT_EQ(fresh.SavedGameTime(), 812.5f);
}

TEST(LevelService, ASaveWritesEveryFieldAndKeepsWhatItWasHandedWhenTheLevelMovesOn) {
    LevelService service;
    service.SetCurrentLevel(41);
    service.SetLevelsPlayed(57);
    service.SetLastPack(3);
    service.SetLastLevel(6);
    service.SetRestartLevel(true);
    // The fractions used here are exact in binary, so they come out in the JSON text digit for
    // digit.
    service.SetSavedProgress(0.625f);
    service.SetSavedLevelTime(48.5f);
    service.SetSavedGameTime(3601.25f);
    service.SetIsNeedToSendEventOnStart(true);
    const std::string written =
        R"({"CurrentLevel":41,"LevelsPlayed":57,"LastPack":3,"LastLevel":6,"RestartLevel":true,)"
        R"("SavedProgress":0.625,"SavedLevelTime":48.5,"SavedGameTime":3601.25,"IsNeedToSendEventOnStart":true})";
    const auto handed = service.Serialize();
    EXPECT_EQ(TestSupport::RecordJson(*handed), written);
    // This compares the pointers and not the contents, so an equal copy would fail.
    EXPECT_EQ(service.Serialize(), handed) << "unchanged: the same record again, no copy";

    // Starting a level raises LevelsPlayed from 57 to 58, and works here with neither packs nor a
    // signal bus. Since a record has been handed out, the change must land in a new one.
    service.LevelStarted();
    service.SetCurrentLevel(42);
    EXPECT_EQ(TestSupport::RecordJson(*handed), written) << "the handed record never changes";
    EXPECT_EQ(service.Serialize()->CurrentLevel, 42);
    EXPECT_EQ(service.Serialize()->LevelsPlayed, 58);
}

}  // namespace
