// The built game's daily reward calendar on a phone whose clock is set to a chosen moment and
// zone: the first start sets the next reward day to the next local morning and schedules the
// three daily reminders for it at 19:00 local, each handed to the notification service as the UTC
// instant of that local hour; the next start loads the calendar as it was left and leaves the
// reminders in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "engine/datetime/date_time.h"
#include "engine/datetime/time_zone.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;
using AppTestSupport::ReadJson;
using Engine::DateTime;
using Engine::DateTimeKind;

constexpr int32_t kDailyReminderIds[] = {1, 2, 3};

bool IsDailyReminder(int32_t id) {
    return id >= 1 && id <= 3;
}

// The trace's lines of `call` for the daily reminders, by id, each with its line number as "line".
std::multimap<int32_t, nlohmann::json> DailyReminderCalls(const std::filesystem::path& data,
                                                          const std::string& call) {
    std::ifstream in(data / "trace/notifications.jsonl");
    std::multimap<int32_t, nlohmann::json> calls;
    int number = 0;
    for (std::string line; std::getline(in, line); ++number) {
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_discarded() || entry.value("call", "") != call || !entry.contains("id")) continue;
        const int32_t id = entry["id"].get<int32_t>();
        entry["line"] = number;
        if (IsDailyReminder(id)) calls.emplace(id, entry);
    }
    return calls;
}

int64_t UtcTicks(int year, int month, int day, int hour) {
    return DateTime(year, month, day, hour, 0, 0, DateTimeKind::Utc).Ticks();
}

struct ZoneCase {
    const char* name;
    const char* startUtc;
    int offsetMinutes;
    // The next local morning, 07:00, as a UTC instant.
    int64_t nextReward;
    // 19:00 local on the next reward day and the two days after it, as UTC instants.
    int64_t reminders[3];
};

TEST(DailyRewardsEndToEnd, TheFirstStartSchedulesTheDailyRemindersAtTheirLocalHourAndTheNextStartKeepsThem) {
    const ZoneCase cases[] = {
        // 01:30 on the 8th at UTC+3, while UTC still reads the 7th: the next morning is the 9th.
        {"east of UTC, past local midnight",
         "2026-03-07T22:30:00Z",
         180,
         UtcTicks(2026, 3, 9, 4),
         {UtcTicks(2026, 3, 9, 16), UtcTicks(2026, 3, 10, 16), UtcTicks(2026, 3, 11, 16)}},
        // 21:00 on the 7th at UTC-5, while UTC already reads the 8th: the next morning is the 8th,
        // and 19:00 there is midnight UTC.
        {"west of UTC, before local midnight",
         "2026-03-08T02:00:00Z",
         -300,
         UtcTicks(2026, 3, 8, 12),
         {UtcTicks(2026, 3, 9, 0), UtcTicks(2026, 3, 10, 0), UtcTicks(2026, 3, 11, 0)}},
    };
    for (const ZoneCase& k : cases) {
        SCOPED_TRACE(k.name);
        Engine::Testing::TempDirectory data;
        const std::string clock = std::string("--start-utc ") + k.startUtc + " --utc-offset-minutes " +
                                  std::to_string(k.offsetMinutes);
        const GameRun first = PlayIn(data.path(), clock);
        ASSERT_EQ(first.status, 0) << first.output;
        EXPECT_FALSE(first.Has("unregistered channel")) << first.output;
        EXPECT_FALSE(first.Has("[DailyRewards")) << "nothing to report on a fresh start: " << first.output;

        const auto cancels = DailyReminderCalls(data.path(), "CancelNotification");
        const auto sent = DailyReminderCalls(data.path(), "SendNotification");
        ASSERT_EQ(sent.size(), 3u) << "one of each daily reminder";
        const nlohmann::json settings =
            ReadJson(std::filesystem::path(BOWFOLK_SOURCE_DIR) / "data/Settings/DailyRewardsSettings.json");
        for (size_t i = 0; i < 3; ++i) {
            const int32_t id = kDailyReminderIds[i];
            SCOPED_TRACE(id);
            ASSERT_EQ(sent.count(id), 1u);
            const nlohmann::json& reminder = sent.find(id)->second;
            EXPECT_EQ(reminder["fireTimeUtcTicks"].get<int64_t>(), k.reminders[i])
                << DateTime(reminder["fireTimeUtcTicks"].get<int64_t>(), DateTimeKind::Utc)
                       .ToIsoString(Engine::TimeZone::Utc());
            // Cleared first, and again by the notification layer as it schedules.
            EXPECT_EQ(cancels.count(id), 2u);
            for (auto [at, end] = cancels.equal_range(id); at != end; ++at)
                EXPECT_LT(at->second["line"].get<int>(), reminder["line"].get<int>());
            bool authored = false;
            for (const nlohmann::json& text : settings["NotificationSetups"])
                authored =
                    authored || (text["Title"] == reminder["title"] && text["Text"] == reminder["text"]);
            EXPECT_TRUE(authored) << "a text of the calendar's settings: " << reminder.dump();
        }

        const GameRun next = PlayIn(data.path(), clock);
        ASSERT_EQ(next.status, 0) << next.output;
        const nlohmann::json loaded = ReadJson(data / "savefile.loaded.json");
        ASSERT_TRUE(loaded.is_object() && loaded.contains("DailyRewardsSave")) << next.output;
        const nlohmann::json& calendar = loaded["DailyRewardsSave"];
        EXPECT_EQ(calendar.value("CurrentDay", -1), 1) << calendar.dump(1);
        EXPECT_EQ(calendar.value("InitialNextRewardTimeStampIsDirty", false), true) << calendar.dump(1);
        EXPECT_TRUE(calendar["ClaimedRewards"].empty()) << calendar.dump(1);
        const auto nextReward =
            DateTime::ParseIso(calendar.value("NextRewardTimeStamp", ""), Engine::TimeZone::Utc());
        ASSERT_TRUE(nextReward) << calendar.dump(1);
        EXPECT_EQ(nextReward->ToUniversalTime(Engine::TimeZone::Utc()).Ticks(), k.nextReward)
            << calendar.dump(1);

        EXPECT_EQ(DailyReminderCalls(data.path(), "SendNotification").size(), 3u)
            << "the reminders are made once, not at every start";
        const nlohmann::json store = ReadJson(data / "notifications.json");
        size_t kept = 0;
        for (const nlohmann::json& n : store["notifications"]) kept += IsDailyReminder(n.value("id", 0));
        EXPECT_EQ(kept, 3u) << "still scheduled after the next start";
    }
}

TEST(DailyRewardsEndToEnd, AClockThatDoesNotReadIsRefusedBeforeTheStart) {
    for (const char* clock :
         {"--start-utc yesterday", "--utc-offset-minutes 900", "--utc-offset-minutes -780"}) {
        SCOPED_TRACE(clock);
        Engine::Testing::TempDirectory data;
        const GameRun run = PlayIn(data.path(), clock);
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_FALSE(std::filesystem::exists(data / "trace/notifications.jsonl")) << "no run";
    }
}

}  // namespace
