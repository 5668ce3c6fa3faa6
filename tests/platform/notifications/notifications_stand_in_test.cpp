/*
 * Tests a notification service that shows nothing on screen but keeps a schedule in a store file
 * and writes its calls to a trace file. Time comes from a clock the test moves, and permission
 * answers are counted in world frames, so no test waits for real time. Notifications fall due when
 * the clock passes their fire time, noticed either by a status check or by LateTick. Since the
 * channel and schedule live in the data directory, several tests end one run and open another over
 * the same files, or plant damaged files first.
 */
#include "platform/notifications/notifications_stand_in.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"
#include "tests/engine/io/not_regular_files.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;
using Platform::NotificationPermissionAnswer;
using Platform::NotificationsStandIn;
using Platform::NotificationsStandInSettings;
using Platform::StandInNotification;
using Platform::StandInNotificationStatus;
using Platform::StandInPermissionStatus;

// Ticks are 100 nanoseconds long, 10,000,000 to the second, and an hour has 3600 seconds.
constexpr int64_t kHour = 36'000'000'000;

StandInNotification Reminder(int32_t id, int64_t fireTime, std::string title = "Come back") {
    StandInNotification n;
    n.id = id;
    n.channel = "com.example.game";
    n.title = std::move(title);
    // The line break has to be escaped in the trace, where one call must stay on one line.
    n.text = "Two\nlines";
    n.fireTimeUtcTicks = fireTime;
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.group = "DefaultGroup";
    return n;
}

// The trace's lines, each parsed.
std::vector<Engine::Json> TraceLines(const std::filesystem::path& file) {
    std::vector<Engine::Json> lines;
    std::string text = ReadFile(file);
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        Engine::Json line;
        std::string error;
        // A line that does not parse fails the calling test but is still added to the list, so the
        // number of lines stays right.
        EXPECT_TRUE(Engine::ParseJson(text.substr(start, end - start), line, error)) << error;
        lines.push_back(line);
        // The last line may lack its line break; substr then takes the rest of the text, and the
        // walk has to stop here, since end + 1 would wrap round to 0.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

size_t CallCount(const std::vector<Engine::Json>& lines, const std::string& call) {
    size_t count = 0;
    // A line without a call member reads as an empty name here and so is not counted as any named
    // call.
    for (const Engine::Json& line : lines)
        if (line.value("call", "") == call) ++count;
    return count;
}

// One run of the app over a data directory, on a clock the test moves.
struct AppRun {
    // The intent is the id of the notification the app was opened from. The default of -1 stands
    // for an ordinary start, for which no intent is reported.
    explicit AppRun(const std::filesystem::path& data, NotificationsStandInSettings settings = {},
                    int32_t intent = -1)
        : service(world, settings, data, intent) {
        // The clock reads now on each call, so a test moves time by assigning to it. The function
        // points at this object, which therefore must not be copied or moved.
        service.SetUtcClock([this] { return now; });
    }
    Engine::World world;
    // Every run starts at hour 1000, whatever time an earlier run over the same directory had
    // reached.
    int64_t now = 1000 * kHour;
    NotificationsStandIn service;
};

TEST(NotificationsStandIn, ANotificationIsScheduledUntilItsTimeThenDeliveredAndBothOutliveTheRun) {
    TempDirectory data;
    {
        AppRun run(data.path());
        run.service.RegisterNotificationChannel({"com.example.game", "Game", "Play Game", 4, 0});
        run.service.SendNotificationWithExplicitID(Reminder(1000, run.now + 2 * kHour));
        run.service.SendNotificationWithExplicitID(Reminder(1001, run.now + 30 * kHour));
        EXPECT_EQ(run.service.CheckScheduledNotificationStatus(1000), StandInNotificationStatus::Scheduled);
        EXPECT_EQ(run.service.CheckScheduledNotificationStatus(7), StandInNotificationStatus::Unknown);
        // Notification 1000 is set for hour 1002 and 1001 for hour 1030. The clock now stands at
        // 1002, and with no LateTick in this run, the status check itself has to notice that the
        // first is due.
        run.now += 2 * kHour;
        EXPECT_EQ(run.service.CheckScheduledNotificationStatus(1000), StandInNotificationStatus::Delivered)
            << "due at the very tick it was set for";
        EXPECT_EQ(run.service.CheckScheduledNotificationStatus(1001), StandInNotificationStatus::Scheduled);
    }
    ASSERT_TRUE(std::filesystem::exists(data / "notifications.json"));
    {
        AppRun next(data.path());
        // The new run would begin at hour 1000 again, before either fire time. Hour 1003 lies
        // between them, so one notification reads as delivered and the other as scheduled.
        next.now = 1000 * kHour + 3 * kHour;
        ASSERT_TRUE(next.service.GetNotificationChannel("com.example.game").has_value());
        EXPECT_EQ(next.service.notificationCount(), 2u);
        EXPECT_EQ(next.service.CheckScheduledNotificationStatus(1000), StandInNotificationStatus::Delivered);
        EXPECT_EQ(next.service.CheckScheduledNotificationStatus(1001), StandInNotificationStatus::Scheduled);
        next.now = 1000 * kHour + 30 * kHour;
        // Delivers 1001 without anybody having asked for its status since it fell due.
        next.service.LateTick();
        const std::vector<Engine::Json> trace = TraceLines(data / "trace/notifications.jsonl");
        EXPECT_EQ(CallCount(trace, "Delivered"), 2u) << "each shown once, across both runs";
    }
}

TEST(NotificationsStandIn, ACancelForgetsTheNotificationAndASecondSendReplacesTheFirst) {
    TempDirectory data;
    AppRun run(data.path());
    run.service.SendNotificationWithExplicitID(Reminder(1, run.now + kHour, "first"));
    run.service.SendNotificationWithExplicitID(Reminder(1, run.now + 5 * kHour, "second"));
    EXPECT_EQ(run.service.notificationCount(), 1u);
    // The clock moves to hour 1002, past the first fire time of 1001 but short of the second one,
    // 1005. Had the first send survived, the notification would now be due.
    run.now += 2 * kHour;
    EXPECT_EQ(run.service.CheckScheduledNotificationStatus(1), StandInNotificationStatus::Scheduled)
        << "the second time counts";
    run.service.CancelNotification(1);
    EXPECT_EQ(run.service.CheckScheduledNotificationStatus(1), StandInNotificationStatus::Unknown);
    run.service.CancelNotification(1);  // nothing left to cancel: no harm

    run.service.SendNotificationWithExplicitID(Reminder(2, run.now + kHour));
    // A fire time an hour in the past makes this one due at once, so the call below meets one
    // notification still waiting and one already due.
    run.service.SendNotificationWithExplicitID(Reminder(3, run.now - kHour));
    run.service.CancelAllNotifications();
    EXPECT_EQ(run.service.notificationCount(), 0u);
    EXPECT_EQ(run.service.CheckScheduledNotificationStatus(3), StandInNotificationStatus::Unknown)
        << "a shown one is cancelled too";
}

TEST(NotificationsStandIn, TheLaunchIntentNamesTheNotificationTheAppWasOpenedFrom) {
    TempDirectory data;
    {
        AppRun run(data.path());
        EXPECT_FALSE(run.service.GetLastNotificationIntent().has_value()) << "a start from the launcher";
        run.service.RegisterNotificationChannel({"com.example.game", "Game", "Play Game", 4, 0});
        run.service.SendNotificationWithExplicitID(Reminder(1003, run.now + kHour, "Gold waits"));
    }
    {
        // The clock of this run stands at hour 1000 again, before the fire time of 1001. The
        // intent is filled from the store all the same, whether or not the notification has fallen
        // due.
        AppRun opened(data.path(), {}, 1003);
        auto intent = opened.service.GetLastNotificationIntent();
        ASSERT_TRUE(intent.has_value());
        EXPECT_EQ(intent->id, 1003);
        EXPECT_EQ(intent->channel, "com.example.game");
        EXPECT_EQ(intent->notification.title, "Gold waits");
        EXPECT_EQ(intent->notification.largeIcon, "icon_1");
    }
    {
        // Nothing is stored under 42, so the intent carries the id it was given and an otherwise
        // unfilled notification.
        AppRun unknown(data.path(), {}, 42);
        auto intent = unknown.service.GetLastNotificationIntent();
        ASSERT_TRUE(intent.has_value()) << "an id the store never had still opened the app";
        EXPECT_EQ(intent->id, 42);
        EXPECT_EQ(intent->notification.title, "");
    }
}

TEST(NotificationsStandIn, ThePermissionAnswerComesAfterThePendingFramesAndThenStands) {
    struct Case {
        const char* name;
        NotificationPermissionAnswer answer;
        int32_t pendingFrames;
        StandInPermissionStatus expected;
    };
    const Case cases[] = {
        {"granted at once", NotificationPermissionAnswer::Granted, 0, StandInPermissionStatus::Allowed},
        {"denied at once", NotificationPermissionAnswer::Denied, 0, StandInPermissionStatus::Denied},
        {"granted after 3 frames", NotificationPermissionAnswer::Granted, 3,
         StandInPermissionStatus::Allowed},
        {"denied after 1 frame", NotificationPermissionAnswer::Denied, 1, StandInPermissionStatus::Denied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory data;
        NotificationsStandInSettings settings;
        settings.permission = c.answer;
        settings.pendingFrames = c.pendingFrames;
        AppRun run(data.path(), settings);
        // With no pending frames the configured answer holds even before anybody asks. With some,
        // permission is refused until the question has been put and answered.
        EXPECT_EQ(run.service.HasPermission(),
                  c.pendingFrames == 0 && c.answer == NotificationPermissionAnswer::Granted)
            << "an unanswered question grants nothing";
        auto request = run.service.RequestPermission();
        // With 3 pending frames, the status is Pending in frames 0, 1 and 2 and settled after the
        // third step. Only the world is stepped, without any LateTick, so the answer depends on
        // the frame count alone.
        for (int frame = 0; frame < c.pendingFrames; ++frame) {
            EXPECT_EQ(request->Status(), StandInPermissionStatus::Pending) << "frame " << frame;
            run.world.Step(1);
        }
        EXPECT_EQ(request->Status(), c.expected);
        EXPECT_EQ(run.service.HasPermission(), c.expected == StandInPermissionStatus::Allowed);
        EXPECT_EQ(run.service.RequestPermission()->Status(), c.expected) << "asked again, answered at once";
    }
}

TEST(NotificationsStandIn, AQuestionLeftOpenWhenTheServiceGoesReadsAsDenied) {
    TempDirectory data;
    NotificationsStandInSettings settings;
    settings.pendingFrames = 5;
    // Declared outside the block so that it outlives both the service and the world. Its Status
    // may then no longer rely on either, and has to give a final answer instead of staying Pending
    // for good.
    std::shared_ptr<Platform::StandInPermissionRequest> request;
    {
        AppRun run(data.path(), settings);
        request = run.service.RequestPermission();
        EXPECT_EQ(request->Status(), StandInPermissionStatus::Pending);
    }
    EXPECT_EQ(request->Status(), StandInPermissionStatus::Denied);
}

TEST(NotificationsStandIn, AnUnreadableStoreIsKeptAsideWithOneWarningAndTheScheduleStartsEmpty) {
    // The first text breaks off, the second is an array and the fourth has an object where the
    // list belongs. The third is valid JSON with a single id of the wrong type, which is enough to
    // set the whole document aside.
    const std::string documents[] = {
        R"({"channel": {"id": "x"},)",
        R"([1, 2, 3])",
        R"({"channel": null, "notifications": [{"id": "seven"}]})",
        R"({"notifications": {"id": 1}})",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        TempDirectory data;
        WriteFile(data / "notifications.json", document);
        // Has to exist before the run, because the store is read while the service is being built.
        Engine::LogCapture capture;
        {
            AppRun run(data.path());
            EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
            EXPECT_EQ(run.service.notificationCount(), 0u);
            // The first document does name a channel x before it breaks off, but nothing is
            // salvaged from a text that cannot be read whole.
            EXPECT_FALSE(run.service.GetNotificationChannel("x").has_value());
            // Makes the service write a new store under the usual name, which would overwrite the
            // damaged document had it not been moved aside.
            run.service.SendNotificationWithExplicitID(Reminder(5, run.now + kHour));
        }
        EXPECT_EQ(ReadFile(data / "notifications.json.unreadable"), document) << "kept as it was";
        AppRun next(data.path());
        EXPECT_EQ(next.service.notificationCount(), 1u) << "the new store reads";
    }
}

TEST(NotificationsStandIn, FilesThatAreNotRegularFilesAreOneErrorEachAndTheDefaults) {
    for (const auto& [kind, make] : Engine::Testing::kNotRegularFiles) {
        SCOPED_TRACE(kind);
        TempDirectory data;
        // Both the settings override and the store are blocked, each at its own path, while the
        // assets folder stays empty and adds no error.
        make(data / "notifications_stand_in.json");
        make(data / "notifications.json");
        TempDirectory assets;
        Engine::AssetStore store(assets.path());
        Engine::LogCapture capture;
        const NotificationsStandInSettings settings = NotificationsStandIn::LoadSettings(store, data.path());
        EXPECT_EQ(settings.pendingFrames, NotificationsStandInSettings{}.pendingFrames);
        {
            AppRun run(data.path(), settings);
            EXPECT_EQ(run.service.notificationCount(), 0u);
        }
        // One error comes from LoadSettings and the other from building the service over the
        // blocked store. The two checks that follow make sure each path is named.
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2u)
            << ::testing::PrintToString(capture.Lines(Engine::LogLevel::Error));
        EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error,
                                             "Cannot read " + (data / "notifications.json").string()))
            << ::testing::PrintToString(capture.Lines(Engine::LogLevel::Error));
        EXPECT_TRUE(capture.ContainsFragment(
            Engine::LogLevel::Error, "Cannot read " + (data / "notifications_stand_in.json").string()))
            << ::testing::PrintToString(capture.Lines(Engine::LogLevel::Error));
    }
}

TEST(NotificationsStandInSettings, TheAssetThenTheDataFileDecideAndABadDocumentIsOneWarning) {
    struct Case {
        const char* name;
        std::string asset;
        std::string overrides;
        NotificationPermissionAnswer permission;
        int32_t pendingFrames;
        size_t warnings;
    };
    // In the third row the permission comes from the asset and the frame count from the data file,
    // so the two are merged member by member. An unknown answer, a negative count or a broken
    // asset leaves the defaults and logs one warning.
    const Case cases[] = {
        {"defaults", "", "", NotificationPermissionAnswer::Granted, 0, 0},
        {"asset", R"({"permission": "Denied", "pendingFrames": 4})", "", NotificationPermissionAnswer::Denied,
         4, 0},
        {"data file over the asset", R"({"permission": "Denied"})", R"({"pendingFrames": 2})",
         NotificationPermissionAnswer::Denied, 2, 0},
        {"unknown answer", "", R"({"permission": "Maybe"})", NotificationPermissionAnswer::Granted, 0, 1},
        {"negative frames", "", R"({"pendingFrames": -3})", NotificationPermissionAnswer::Granted, 0, 1},
        {"malformed asset", R"({"permission": )", "", NotificationPermissionAnswer::Granted, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory assets;
        TempDirectory data;
        // Created for every row, since the asset is written into this subfolder. A file is written
        // only where the row has text for it, and a missing one draws no warning.
        std::filesystem::create_directories(assets.path() / "Settings");
        if (!c.asset.empty())
            WriteFile(assets.path() / "Settings/NotificationsStandInSettings.json", c.asset);
        if (!c.overrides.empty()) WriteFile(data / "notifications_stand_in.json", c.overrides);
        Engine::AssetStore store(assets.path());
        Engine::LogCapture capture;
        const NotificationsStandInSettings settings = NotificationsStandIn::LoadSettings(store, data.path());
        EXPECT_EQ(settings.permission, c.permission);
        EXPECT_EQ(settings.pendingFrames, c.pendingFrames);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

TEST(NotificationsStandIn, EveryCallIsOneTraceLineWithItsFrame) {
    TempDirectory data;
    AppRun run(data.path());
    run.service.GetNotificationChannel("c");
    run.service.RegisterNotificationChannel({"c", "Game", "Play Game", 4, 0});
    // Two steps take the world from frame 0 to frame 2, which the third trace line has to show.
    run.world.Step(2);
    run.service.SendNotificationWithExplicitID(Reminder(9, run.now + kHour));
    run.service.CheckScheduledNotificationStatus(9);
    run.service.CancelNotification(9);
    run.service.GetLastNotificationIntent();
    // Read while the service is still alive, so outside a batch the lines have to be on disk
    // without waiting for a tick or for shutdown.
    const std::vector<Engine::Json> trace = TraceLines(data / "trace/notifications.jsonl");
    std::vector<std::string> calls;
    for (const Engine::Json& line : trace) calls.push_back(line.value("call", ""));
    // The send is traced as SendNotification, a shorter name than that of the method called. The
    // clock does not move, so no delivery line comes in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"GetNotificationChannel", "RegisterNotificationChannel",
                                               "SendNotification", "CheckScheduledNotificationStatus",
                                               "CancelNotification", "GetLastNotificationIntent"}));
    ASSERT_EQ(trace.size(), 6u);
    EXPECT_EQ(trace[0]["frame"], 0);
    EXPECT_EQ(trace[2]["frame"], 2);
    EXPECT_EQ(trace[2]["fireTimeUtcTicks"], run.now + kHour);
}

TEST(NotificationsStandIn, ABatchWritesItsCallsTraceLinesInOrderWhenTheOutermostBatchEnds) {
    TempDirectory data;
    const std::filesystem::path file = data / "trace/notifications.jsonl";
    AppRun run(data.path());
    run.service.GetNotificationChannel("c");
    run.service.BeginBatch();
    run.service.SendNotificationWithExplicitID(Reminder(9, run.now + kHour, "Say \"hi\""));
    run.service.BeginBatch();
    run.service.CheckScheduledNotificationStatus(9);
    run.service.EndBatch();
    // The one line present is for the call made before any batch was opened; the send and the
    // status check are still held back.
    EXPECT_EQ(TraceLines(file).size(), 1u) << "an inner batch's end writes nothing yet";
    run.service.CancelNotification(9);
    run.service.EndBatch();
    // The call after this one is written at once, as outside any batch, so the surplus end must
    // not disturb the nesting count.
    run.service.EndBatch();  // one end too many changes nothing
    run.service.GetLastNotificationIntent();
    const std::vector<Engine::Json> trace = TraceLines(file);
    std::vector<std::string> calls;
    for (const Engine::Json& line : trace) calls.push_back(line.value("call", ""));
    EXPECT_EQ(calls, (std::vector<std::string>{"GetNotificationChannel", "SendNotification",
                                               "CheckScheduledNotificationStatus", "CancelNotification",
                                               "GetLastNotificationIntent"}));
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace[1]["title"], "Say \"hi\"");
    EXPECT_EQ(trace[1]["text"], "Two\nlines");
    // Inside the batch, the cancel already finds the notification sent earlier in it: only the
    // trace lines are held back, not the effect of the calls.
    EXPECT_EQ(trace[3]["known"], true);
}

TEST(NotificationsStandIn, TheStoreReadsBackWhatWasScheduledWhateverTheTextsHold) {
    TempDirectory data;
    // Covers quotes and backslashes, a control character, an empty title and a letter of two UTF-8
    // bytes.
    const std::vector<std::string> titles = {"plain", "a \"quote\" and a \\ slash", "tab\there", "",
                                             "caf\xc3\xa9"};
    {
        AppRun run(data.path());
        run.service.RegisterNotificationChannel({"c", "Game \"G\"", "Play", 4, 0});
        // The index serves as the id, which keeps the notifications apart. The checks below look
        // them up by position, so the store has to keep the order in which they were sent.
        for (size_t i = 0; i < titles.size(); ++i)
            run.service.SendNotificationWithExplicitID(
                Reminder(static_cast<int32_t>(i), run.now + kHour, titles[i]));
    }
    Engine::Json store;
    std::string error;
    const std::string text = ReadFile(data / "notifications.json");
    ASSERT_TRUE(Engine::ParseJson(text, store, error)) << error;
    // Parsing the file and dumping it again with an indent of 1 has to give the same bytes, so any
    // change to how the store is written must keep the JSON writer's spacing, member order and
    // escapes.
    EXPECT_EQ(Engine::DumpJson(store, 1), text) << "laid out as the JSON writer lays it out";
    EXPECT_EQ(store["channel"]["name"], "Game \"G\"");
    ASSERT_EQ(store["notifications"].size(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(store["notifications"][i]["title"], titles[i]);
        // The clock has not moved and every title was set an hour ahead, so none has fallen due.
        EXPECT_EQ(store["notifications"][i]["delivered"], false);
    }
    AppRun next(data.path());
    EXPECT_EQ(next.service.notificationCount(), titles.size());
}

}  // namespace
