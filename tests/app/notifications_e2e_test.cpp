// The built game's reminders on the desktop stand-in of the phone's notification service: the
// first start registers the channel and schedules the periodic reminders, the next one finds the
// channel, replaces the reminders and reports that a reminder opened it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;
using AppTestSupport::ReadJson;

// The periodic reminders' ids start here; the daily reward calendar's (1 to 3) come beside them.
constexpr int kFirstPeriodicId = 1000;

// Trace lines of `call`; with `periodic`, only those about a periodic reminder.
size_t TraceCount(const std::filesystem::path& data, const std::string& call, bool periodic = false) {
    std::ifstream in(data / "trace/notifications.jsonl");
    size_t count = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_discarded() || entry.value("call", "") != call) continue;
        if (!periodic || entry.value("id", 0) >= kFirstPeriodicId) ++count;
    }
    return count;
}

// The stored notifications of the periodic reminders, in stored order.
nlohmann::json PeriodicOf(const nlohmann::json& store) {
    nlohmann::json periodic = nlohmann::json::array();
    for (const nlohmann::json& n : store["notifications"])
        if (n.value("id", 0) >= kFirstPeriodicId) periodic.push_back(n);
    return periodic;
}

TEST(NotificationsEndToEnd, TwoStartsRegisterTheChannelOnceAndReplaceTheReminders) {
    Engine::Testing::TempDirectory data;
    const GameRun first = PlayIn(data.path(), "");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(first.Has("opened from notification")) << "a start from the launcher";
    const nlohmann::json store = ReadJson(data / "notifications.json");
    ASSERT_TRUE(store.is_object()) << "the schedule outlives the run";
    EXPECT_EQ(store["channel"]["id"], "com.thornvale.bowfolk");
    EXPECT_EQ(store["channel"]["name"], "Bowfolk");
    EXPECT_EQ(store["channel"]["description"], "Play Bowfolk");
    const nlohmann::json periodic = PeriodicOf(store);
    ASSERT_EQ(periodic.size(), 3u);
    EXPECT_EQ(periodic[0]["id"], 1000);
    EXPECT_EQ(periodic[2]["id"], 1002);
    EXPECT_EQ(periodic[0]["smallIcon"], "icon_0");
    EXPECT_EQ(periodic[0]["group"], "DefaultGroup");
    EXPECT_EQ(TraceCount(data.path(), "SendNotification", true), 3u);

    const GameRun second = PlayIn(data.path(), "--notification-intent 1001");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(second.Has("[BowfolkNotifications] The app was opened from notification 1001"))
        << second.output;
    EXPECT_EQ(TraceCount(data.path(), "RegisterNotificationChannel"), 1u);
    EXPECT_EQ(TraceCount(data.path(), "CancelNotification", true), 12u)
        << "at each start every reminder is cancelled, and again just before it is scheduled";
    EXPECT_EQ(TraceCount(data.path(), "SendNotification", true), 6u);
    EXPECT_EQ(PeriodicOf(ReadJson(data / "notifications.json")).size(), 3u);
}

TEST(NotificationsEndToEnd, AnUnreadableScheduleIsKeptAsideAndTheStartGoesOn) {
    Engine::Testing::TempDirectory data;
    { std::ofstream(data / "notifications.json") << "{\"channel\": "; }
    const GameRun run = PlayIn(data.path(), "");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("does not read")) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data / "notifications.json.unreadable"));
    EXPECT_EQ(PeriodicOf(ReadJson(data / "notifications.json")).size(), 3u);
}

TEST(NotificationsEndToEnd, ANegativeIntentIdIsRefused) {
    Engine::Testing::TempDirectory data;
    const GameRun run = PlayIn(data.path(), "--notification-intent -4");
    EXPECT_NE(run.status, 0) << run.output;
}

}  // namespace
