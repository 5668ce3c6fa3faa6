// The level objects' saved state: a level's prizes restored when it is built, captured on every
// write (ids no longer in the level dropped, other levels untouched), the "$type" tagged records
// of the save document, the window in which a completed level's objects still stand after its
// states were cleared, and the ids the registry refuses.
#include "slingshot/world/level_state_saver.h"

#include <gtest/gtest.h>

#include "engine/datetime/time_zone.h"
#include "engine/log/log.h"
#include "persistence/saves/save_keys.h"
#include "persistence/saves/save_record_copy.h"
#include "persistence/saves/save_value_json.h"
#include "persistence/saves/save_value_writer.h"
#include "tests/slingshot/world/level_world_rig.h"

namespace {

using namespace SlingshotGame;
using SlingshotTestSupport::PrizeObject;

// The usual level of these tests: two prizes with ids and one whose id is a single space. The
// expected entries therefore list only a and b.
const std::string kPrizes = PrizeObject("A", "a", "SlingshotTicket", 1) + "," +
                            PrizeObject("B", "b", "SlingshotTicket", 1) + "," +
                            PrizeObject("Blank", " ", "SlingshotTicket", 1);

// Returned as the base type, because the saveables of a level are held as pointers to the
// interface.
std::unique_ptr<ILevelSaveableState> Collected(bool collected) {
    auto state = std::make_unique<SlingshotLevelPrizeState>();
    state->Collected = collected;
    return state;
}

// What a level's entry holds: id -> collected, or -1 for a record of another kind or none.
std::map<std::string, int> EntryOf(const LevelStateSave& save, int level) {
    std::map<std::string, int> out;
    const auto found = save.Levels->find(level);
    // A marker entry keeps "the level has no entry" apart from "the level has an entry without
    // objects", which would come out as an empty map.
    if (found == save.Levels->end()) return {{"<none>", -1}};
    for (const auto& [id, state] : *found->second.Saveables) {
        // The cast gives null both for a null record and for one of another kind, so either
        // becomes -1. A prize's flag turns into 1 or 0.
        const auto* prize = dynamic_cast<const SlingshotLevelPrizeState*>(state.get());
        out[id] = prize ? prize->Collected : -1;
    }
    return out;
}

// Runs the record through the save writer with the allowed type markers. The zone is fixed to UTC
// so the text does not depend on the machine, and the fragments searched for contain no spaces, so
// they rely on the layout asked for here.
std::string Document(LevelStateSave& save) {
    Thornvale::Saves::SaveValueWriter writer(Thornvale::Saves::kAllowedSaveTypeMarkers);
    save.Visit(writer);
    return Thornvale::Saves::SaveValueJson::Dump(writer.Take(), Engine::TimeZone::Utc(), -1);
}

// Each test gets a rig of its own, with the provider at level 1 and no level built yet.
struct LevelStateFixture : testing::Test {
    SlingshotTestSupport::LevelWorldRig world;
};

TEST_F(LevelStateFixture, ABuiltLevelTakesItsStoredStatesAndEveryWriteReplacesOnlyItsOwnEntry) {
    auto loaded = std::make_shared<LevelStateSave>();
    (*loaded->Levels)[1].Saveables->emplace("a", Collected(true));
    (*loaded->Levels)[1].Saveables->emplace("gone", Collected(true));
    (*loaded->Levels)[2].Saveables->emplace("x", Collected(true));
    // Handed over before Build, so the stored states are already there when the level is built.
    // The id "gone" matches no prize of the template and "x" belongs to a level that is not built.
    world.saver->Deserialize(loaded, {});

    LevelSaveableRegistry* level = world.Build(kPrizes);
    EXPECT_TRUE(world.Prize(*level, "A")->Collected()) << "restored from its stored state";
    EXPECT_FALSE(world.Prize(*level, "A")->gameObject().activeSelf()) << "a collected prize is hidden";
    EXPECT_FALSE(world.Prize(*level, "B")->Collected()) << "no stored state: as authored";

    // The write reads the standing objects: a is 1 from its restored state, and b gets an entry of
    // 0 although nothing was stored for it.
    const std::shared_ptr<LevelStateSave> written = world.saver->Serialize();
    EXPECT_EQ(EntryOf(*written, 1), (std::map<std::string, int>{{"a", 1}, {"b", 0}}))
        << "the vanished id is dropped, the blank one never saved";
    EXPECT_EQ(EntryOf(*written, 2), (std::map<std::string, int>{{"x", 1}})) << "another level as loaded";

    // A first visit of a level number creates its entry with all its objects.
    world.levels->level = 3;
    world.Build(kPrizes);
    // The id a was collected in level 1 but reads 0 here, so equal ids in different levels do not
    // share a state.
    EXPECT_EQ(EntryOf(*world.saver->Serialize(), 3), (std::map<std::string, int>{{"a", 0}, {"b", 0}}));
}

TEST_F(LevelStateFixture, TheDocumentTagsEachRecordWithItsTypeAndReadsItBackTheSame) {
    world.Build(kPrizes);
    // Level 99 has no entry. Clearing it must leave the entry of level 1 as it is.
    world.saver->ClearLevel(99);
    std::shared_ptr<LevelStateSave> written = world.saver->Serialize();
    (*written->Levels)[1].Saveables->emplace("empty", nullptr);
    // The null state was put in by hand after the capture, so the text also covers a record
    // without a value.
    const std::string text = Document(*written);
    EXPECT_NE(text.find(R"("a":{"$type":"SlingshotGame.Gameplay.Prizes.SlingshotLevelPrizeState, Bowfolk","Collected":false})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("Levels":{"1":{"Saveables":{)"), std::string::npos) << "level numbers as text keys";
    const std::shared_ptr<LevelStateSave> back = Thornvale::Saves::CopySaveRecord(*written);
    // Comparing the two texts covers every field written, without the records needing a comparison
    // of their own.
    EXPECT_EQ(Document(*back), text) << "write, read, write again";
    // The lookup throws if the key was dropped on the way, so this asks for a key that is present
    // with a null value.
    EXPECT_EQ((*back->Levels)[1].Saveables->at("empty"), nullptr);
}

TEST_F(LevelStateFixture, ACompletedLevelsObjectsStandingAfterItsClearAreNeverSavedUnderAnyNumber) {
    LevelSaveableRegistry* level3 = nullptr;
    world.levels->level = 3;
    level3 = world.Build(kPrizes);
    world.Prize(*level3, "A")->Collect();
    // The attempt fails and is settled before the write, and the collected prize still counts as
    // collected afterwards.
    world.SettleFailedAttempt();
    EXPECT_EQ(EntryOf(*world.saver->Serialize(), 3), (std::map<std::string, int>{{"a", 1}, {"b", 0}}));

    // The provider moves on while level 3 still stands: its states stay under its own number.
    world.levels->level = 4;
    // Only the provider's number changed. The standing registry was given 3 when it was built, and
    // its states are filed under that number.
    const std::shared_ptr<LevelStateSave> moved = world.saver->Serialize();
    EXPECT_EQ(EntryOf(*moved, 3), (std::map<std::string, int>{{"a", 1}, {"b", 0}}));
    EXPECT_EQ(EntryOf(*moved, 4), (std::map<std::string, int>{{"<none>", -1}})) << "never under the next number";

    // The move clears level 3; a write before the next area is built brings nothing back.
    world.levels->level = 3;
    // Earlier steps may have asked for saves too, so the checks below count from here and not from
    // zero.
    const int requests = world.scheduler->requests;
    world.saver->ClearLevel(3);
    EXPECT_EQ(world.scheduler->requests, requests + 1);
    world.levels->level = 4;
    // Changes an object of the level just cleared. It asks for a save of its own, yet the write
    // that follows must not bring the level back.
    world.Prize(*level3, "B")->Collect();
    const std::shared_ptr<LevelStateSave> window = world.saver->Serialize();
    EXPECT_EQ(window->Levels->size(), 0u) << Document(*window);

    world.saver->ClearLevel(3);
    // Two since the baseline: one from the first clear and one from collecting B. The second clear
    // finds no entry and adds none.
    EXPECT_EQ(world.scheduler->requests, requests + 2) << "only the prize's own request: nothing to clear";
    // Build destroys the objects of level 3, so the level3 pointer must not be used from here on.
    // With a new level standing, writes capture objects again.
    LevelSaveableRegistry* level4 = world.Build(kPrizes);
    EXPECT_FALSE(world.Prize(*level4, "A")->Collected());
    EXPECT_EQ(EntryOf(*world.saver->Serialize(), 4), (std::map<std::string, int>{{"a", 0}, {"b", 0}}));
}

TEST_F(LevelStateFixture, SharedIdsAreReportedRestoredAlikeAndTheLaterOneIsSaved) {
    Engine::LogCapture log;
    auto loaded = std::make_shared<LevelStateSave>();
    (*loaded->Levels)[1].Saveables->emplace("d", Collected(true));
    world.saver->Deserialize(loaded, {});
    LevelSaveableRegistry* level = world.Build(PrizeObject("First", "d", "SlingshotTicket", 1) + "," +
                                               PrizeObject("Second", "d", "SlingshotTicket", 1) + "," +
                                               PrizeObject("Nameless", "", "SlingshotTicket", 1));
    // The whole list is compared, so an extra error or another order fails. The blank id is
    // reported before the duplicate, although its object comes last in the template.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[LevelSaveableRegistry] 'Nameless' in 'Level' has no level saveable id; its state is not saved",
                  "Duplicate level saveable id 'd' in 'Level'. Regenerate one of the duplicate ids."}));
    EXPECT_TRUE(level->HasDuplicateId(*world.Prize(*level, "First")));
    EXPECT_FALSE(level->HasDuplicateId(*world.Prize(*level, "Nameless"))) << "a blank id is no duplicate";
    EXPECT_TRUE(world.Prize(*level, "First")->Collected());
    EXPECT_TRUE(world.Prize(*level, "Second")->Collected());

    // Sets only the first prize back to its default state, so the two objects sharing d now
    // differ. The saved 1 can then only come from the second.
    world.Prize(*level, "First")->Deserialize(SlingshotLevelPrizeState{});
    EXPECT_EQ(EntryOf(*world.saver->Serialize(), 1), (std::map<std::string, int>{{"d", 1}})) << "the later wins";
}

TEST_F(LevelStateFixture, AStateOfAnotherKindOrNoneIsIgnoredWithAWarning) {
    // A state that is valid for the interface but is not a prize state. Its type name is what the
    // warning has to quote.
    class GateState final : public ILevelSaveableState {
    public:
        std::string_view TypeName() const override { return "GateState"; }
        void Visit(Engine::FieldVisitor&) override {}
    };
    LevelSaveableRegistry* level = world.Build(kPrizes);
    SlingshotLevelPrize* prize = world.Prize(*level, "A");
    // Collected first, so that a wrongly accepted state which resets the prize would be visible in
    // the last check.
    prize->Collect();
    Engine::LogCapture log;
    const GateState gate;
    prize->RestoreState(&gate);
    prize->RestoreState(nullptr);
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "Ignoring incompatible level state for 'a'. Expected SlingshotLevelPrizeState, got GateState.",
                  "Ignoring incompatible level state for 'a'. Expected SlingshotLevelPrizeState, got null."}));
    EXPECT_TRUE(prize->Collected()) << "left unchanged";
}

TEST_F(LevelStateFixture, WithoutALevelSavingKeepsTheRecordAndNothingIsRestored) {
    auto loaded = std::make_shared<LevelStateSave>();
    (*loaded->Levels)[1].Saveables->emplace("a", Collected(true));
    // Leaves the record with a null map and not an empty one, which is the case the saver has to
    // replace before it can write.
    loaded->Levels.reset();
    world.saver->Deserialize(loaded, {});
    // The signal comes without a Build, so no registry has been registered when the saver hears of
    // a created level.
    world.bus.Fire<SlingshotLevelCreated>();
    EXPECT_EQ(world.saver->Serialize()->Levels->size(), 0u) << "an absent map is made empty";
    world.saver->Deserialize(nullptr, {});
    EXPECT_EQ(world.saver->Serialize()->Levels->size(), 0u) << "no record: an empty one";
}

}  // namespace
