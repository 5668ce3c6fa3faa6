#include "meta/notifications/android/android_notifications_provider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/routines/task.h"
#include "meta/notifications/android/notification_extensions.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/meta/notifications/notifications_test_support.h"

namespace {

using Engine::Testing::TempDirectory;
using NotificationsTesting::Phone;
using Thornvale::Notifications::Notification;
using Thornvale::Notifications::NotificationStatus;

// Counts the trace lines that record the given call. The quotes around the name are part of the
// search, so a longer call name that starts the same way is not counted. If the trace file does
// not exist, no line is read and the count is 0.
size_t TraceCount(const std::filesystem::path& data, const std::string& call) {
    std::ifstream in(data / "trace/notifications.jsonl");
    size_t count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"call\":\"" + call + "\"") != std::string::npos) ++count;
    return count;
}

// The text has a line break on purpose: the store must give it back unchanged after a restart.
Notification Reminder(int32_t id, Engine::DateTime at) {
    Notification n;
    n.Id = id;
    n.Title = "Back to the walls";
    n.Text = "The enemy\nis near";
    n.ShowTime = at;
    n.SmallIcon = "icon_0";
    n.LargeIcon = "icon_1";
    return n;
}

TEST(AndroidNotificationsProvider, TheChannelIsRegisteredAtTheFirstStartOnlyAndNamedAfterTheApp) {
    TempDirectory data;
    { Phone first(data.path()); }
    {
        Phone second(data.path());
        auto channel = second.service->GetNotificationChannel(NotificationsTesting::kChannelId);
        ASSERT_TRUE(channel.has_value());
        EXPECT_EQ(channel->name, "Archers");
        EXPECT_EQ(channel->description, "Play Archers");
        EXPECT_EQ(channel->importance, 4);
        EXPECT_EQ(channel->lockScreenVisibility, 0);
    }
    // The trace lives in the shared directory and covers both starts, so a count of 1 means the
    // second start added no registration.
    EXPECT_EQ(TraceCount(data.path(), "RegisterNotificationChannel"), 1u) << "the second start finds it";
}

TEST(AndroidNotificationsProvider,
     ANotificationGoesOutOnTheChannelInTheDefaultGroupAndComesBackWhenItOpenedTheApp) {
    TempDirectory data;
    const Engine::DateTime at(2026, 3, 8, 19, 0, 0, Engine::DateTimeKind::Utc);
    {
        // This phone must be gone before the next one is built, as its store is written when it is
        // destroyed and the second start reads the reminder from there.
        Phone phone(data.path());
        EXPECT_EQ(phone.provider->GetLastNotificationIntentId(), -1) << "started from the launcher";
        EXPECT_FALSE(phone.provider->GetLastNotificationIntent().has_value());
        phone.provider->SetUpNotification(Reminder(1003, at));
        EXPECT_EQ(phone.provider->GetNotificationStatus(1003), NotificationStatus::Scheduled);
        EXPECT_EQ(phone.provider->GetNotificationStatus(1004), NotificationStatus::Unknown);
    }
    // The second argument is the id of the notification that opened the app; left out, it is -1, a
    // start from the launcher.
    Phone opened(data.path(), 1003);
    EXPECT_EQ(opened.provider->GetLastNotificationIntentId(), 1003);
    const std::optional<Notification> intent = opened.provider->GetLastNotificationIntent();
    ASSERT_TRUE(intent.has_value());
    EXPECT_EQ(intent->Title, "Back to the walls");
    EXPECT_EQ(intent->Text, "The enemy\nis near");
    EXPECT_EQ(intent->ShowTime, at);
    EXPECT_EQ(intent->SmallIcon, "icon_0");
    EXPECT_EQ(intent->LargeIcon, "icon_1");

    // The group and the foreground flag are not part of the game's own Notification, so they are
    // checked on the converted platform value.
    const Platform::StandInNotification sent = Thornvale::Notifications::Android::ToAndroid(Reminder(5, at));
    EXPECT_EQ(sent.group, "DefaultGroup");
    EXPECT_FALSE(sent.showInForeground);
    EXPECT_EQ(sent.fireTimeUtcTicks, at.Ticks());
}

TEST(AndroidNotificationsProvider, CancellingByIdAndAllLeavesNothingScheduled) {
    TempDirectory data;
    Phone phone(data.path());
    const Engine::DateTime at = phone.clock->GetUtcTime().AddDays(1);
    phone.provider->SetUpNotification(Reminder(1, at));
    phone.provider->SetUpNotification(Reminder(2, at));
    phone.provider->SetUpNotification(Reminder(3, at));
    phone.provider->CancelBy(2);
    EXPECT_EQ(phone.provider->GetNotificationStatus(2), NotificationStatus::Unknown);
    EXPECT_EQ(phone.provider->GetNotificationStatus(1), NotificationStatus::Scheduled);
    // The service reads the time through the phone's clock, so the status changes without a frame
    // being run. A reminder counts as delivered at its show time itself, not just after it.
    phone.clock->utc = at;
    EXPECT_EQ(phone.provider->GetNotificationStatus(1), NotificationStatus::Delivered);
    // At this point reminder 1 has been delivered and was never cancelled by id, yet it is
    // forgotten too.
    phone.provider->CancelAllNotifications();
    EXPECT_EQ(phone.provider->GetNotificationStatus(1), NotificationStatus::Unknown);
    EXPECT_EQ(phone.provider->GetNotificationStatus(3), NotificationStatus::Unknown);
}

TEST(AndroidNotificationsProvider, ThePermissionTaskEndsOnTheFrameThePlayerAnswers) {
    struct Case {
        const char* name;
        Platform::NotificationPermissionAnswer answer;
        int32_t pendingFrames;
        bool granted;
    };
    const Case cases[] = {
        {"granted, known at once", Platform::NotificationPermissionAnswer::Granted, 0, true},
        {"denied, known at once", Platform::NotificationPermissionAnswer::Denied, 0, false},
        {"granted after 2 frames", Platform::NotificationPermissionAnswer::Granted, 2, true},
        {"denied after 4 frames", Platform::NotificationPermissionAnswer::Denied, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case keeps anything stored by one case from reaching the next.
        TempDirectory data;
        Platform::NotificationsStandInSettings settings;
        settings.permission = c.answer;
        settings.pendingFrames = c.pendingFrames;
        Phone phone(data.path(), -1, settings);
        Engine::Task<bool> answer = phone.provider->RequestPermission();
        if (c.pendingFrames == 0) {
            EXPECT_TRUE(answer.IsCompleted()) << "answered on the first look, no frame waited";
        }
        // With 2 pending frames the task must still be open before the first and the second frame
        // and done after the second. With 0 the loop is skipped and the answer is checked straight
        // away.
        for (int frame = 0; frame < c.pendingFrames; ++frame) {
            EXPECT_FALSE(answer.IsCompleted()) << "frame " << frame;
            phone.world.Frame();
        }
        // Stops the test here if the task is still open, because the result below means something
        // only once it has completed.
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), c.granted);
    }
}

}  // namespace
