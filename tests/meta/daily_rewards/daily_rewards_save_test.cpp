// The calendar's record in the save document: its five members by name, written, read and
// written again to the same record; the first next reward time kept across a restart; and a
// saved time (a UTC instant in the file) read back as the local reading it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "framework/services/i_time_service.h"
#include "persistence/saves/save_type_catalogue.h"
#include "tests/meta/daily_rewards/daily_rewards_rig.h"
#include "tests/persistence/saves/saves_only_game.h"

namespace {

using DailyRewardsTesting::Calendar;
using DailyRewardsTesting::DailyRewards;
using DailyRewardsTesting::DailyRewardsSaveData;
using DailyRewardsTesting::DailyRewardsSettings;
using Engine::DateTime;
using Engine::DateTimeKind;

// The save machinery and the calendar over one data folder, on a clock in UTC.
class CalendarSaveGame final : public SaveTesting::SavesOnlyGame {
public:
    // The clock is captured as a shared pointer, so the test can move it between two games. The
    // bindings go to the base class before the calendar member exists, so they use nothing of this
    // object.
    CalendarSaveGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                     std::shared_ptr<NotificationsTesting::ZonedClock> clock)
        : SavesOnlyGame(dataDir, assets, [clock](Engine::DiContainer& c) {
              c.Bind<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>>().FromInstance(
                  std::make_shared<NotificationsTesting::FixedSettings<DailyRewardsSettings>>(
                      DailyRewardsTesting::Week()));
              c.Bind<Thornvale::Time::ITimeService>().FromInstance(clock);
              c.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
                  Thornvale::Saves::SaveTypeList::Of<DailyRewardsSaveData>());
              // One object bound under four types: the save machinery and the test get the same
              // calendar, so what the test reads is what was loaded.
              c.Bind<DailyRewards, Engine::IInitializable, Thornvale::Saves::ISaveable,
                     Thornvale::Saves::ISaveableOf<DailyRewardsSaveData>>()
                  .To<DailyRewards>()
                  .AsSingle();
          }) {
        calendar = container().Resolve<DailyRewards>();
    }
    ~CalendarSaveGame() override {
        // Writes are finished before the game goes away, so a later game over the same folder does
        // not meet one still under way.
        WaitForWrites();
        calendar.reset();
    }

    std::shared_ptr<DailyRewards> calendar;
};

TEST(DailyRewardsSave, TheRecordIsItsFiveMembersByNameAndReadsBackToTheSameRecord) {
    Calendar c;
    DailyRewardsSaveData save;
    // Out of order on purpose: the record has to come back as [2, 0], so sorting the claims on the
    // way would fail the test.
    save.ClaimedRewards = {2, 0};
    save.NextRewardTimeStamp = DateTime(2026, 3, 8, 7, 0, 0, DateTimeKind::Local);
    save.CurrentDay = 3;
    save.AllRewardsClaimed = false;
    save.InitialNextRewardTimeStampIsDirty = true;
    c.Start(save);

    Engine::JsonWriter first;
    // The record is taken from the calendar and not from the test's struct, so loading and saving
    // inside the calendar are covered along with Visit.
    c.calendar->Serialize()->Visit(first);
    const Engine::Json document = first.document();
    EXPECT_EQ(DailyRewardsSaveData::kSaveKey, "DailyRewardsSave");
    for (const char* key : {"ClaimedRewards", "NextRewardTimeStamp", "CurrentDay", "AllRewardsClaimed",
                            "InitialNextRewardTimeStampIsDirty"})
        EXPECT_TRUE(document.contains(key)) << key;
    EXPECT_EQ(document["ClaimedRewards"], Engine::Json::parse("[2, 0]"));
    EXPECT_EQ(document["CurrentDay"], 3);

    auto read = std::make_shared<DailyRewardsSaveData>();
    Engine::JsonReader reader(document);
    read->Visit(reader);
    // A second calendar starts from what was read, so no value can be left over from the first.
    Calendar next;
    next.Start(*read);
    Engine::JsonWriter second;
    next.calendar->Serialize()->Visit(second);
    // Comparing whole documents also catches a member that changes on the second pass without
    // being named above.
    EXPECT_EQ(second.document(), document);
    EXPECT_EQ(next.calendar->NextRewardTime(), save.NextRewardTimeStamp);
}

TEST(DailyRewardsSave, ASavedTimeComesBackAsTheLocalReadingOfItsInstant) {
    Calendar c;
    // Set before Start, because the reading depends on the zone: 04:00 UTC plus three hours is
    // 07:00 local.
    c.clock->zoneHours = 3;
    DailyRewardsSaveData save;
    // What the file gives back for 07:00 at UTC+3.
    save.NextRewardTimeStamp = DateTime(2026, 3, 8, 4, 0, 0, DateTimeKind::Utc);
    save.InitialNextRewardTimeStampIsDirty = true;
    c.Start(save);
    EXPECT_EQ(c.calendar->NextRewardTime(), DateTime(2026, 3, 8, 7, 0, 0, DateTimeKind::Local));
    // The kind is checked apart, so the test does not depend on whether comparing two times looks
    // at it.
    EXPECT_EQ(c.calendar->NextRewardTime().Kind(), DateTimeKind::Local);
}

TEST(DailyRewardsSave, AFreshStartSetsTheFirstTimeOnceAndTheNextStartKeepsIt) {
    SaveTesting::SaveFolders folders;
    auto clock = std::make_shared<NotificationsTesting::ZonedClock>();
    // Noon is past this day's 07:00, so the first reward time is the next morning, the 8th.
    clock->utc = DateTime(2026, 3, 7, 12, 0, 0, DateTimeKind::Utc);
    {
        CalendarSaveGame game(folders.player(), folders.assets.path(), clock);
        ASSERT_TRUE(game.started);
        EXPECT_EQ(game.calendar->CurrentDay(), 1);
        EXPECT_EQ(game.calendar->NextRewardTime(), DateTime(2026, 3, 8, 7, 0, 0, DateTimeKind::Local));
        // The record has to be on disk before this scope ends, since the next game reads the same
        // folder.
        ASSERT_TRUE(game.WaitForWrites());
    }
    // Two days later, past the saved time. Had the second start worked out a first time again, it
    // would be 07:00 on the 10th.
    clock->utc = DateTime(2026, 3, 9, 12, 0, 0, DateTimeKind::Utc);
    CalendarSaveGame next(folders.player(), folders.assets.path(), clock);
    ASSERT_TRUE(next.started);
    // The saved morning is over, yet the day is still 1: loading does not open a day, that takes a
    // check.
    EXPECT_EQ(next.calendar->CurrentDay(), 1);
    EXPECT_EQ(next.calendar->NextRewardTime(), DateTime(2026, 3, 8, 7, 0, 0, DateTimeKind::Local))
        << "the first time is set once, not at every start";
    // Day 1 is reward index 0.
    EXPECT_TRUE(next.calendar->GetAvailableRewards() == std::vector<int32_t>{0});
}

}  // namespace
