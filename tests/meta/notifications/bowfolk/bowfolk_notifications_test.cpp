/*
 * Covers the game's layer over the notifications provider: scheduling and cancelling by id,
 * reporting to the signal bus, naming ids for analytics, converting show times to UTC and asking
 * whether permission is held. Most tests act on a Phone and compare its list of fired signals,
 * where both content and order matter. Dynamic reminders take a group id and an index; the
 * platform id is their sum, while schedule and cancel signals carry the group id alone.
 */
#include "meta/notifications/bowfolk/bowfolk_notifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "meta/notifications/bowfolk/check_notification_intent_command.h"
#include "meta/notifications/bowfolk/notification_id.h"
#include "meta/notifications/bowfolk/notification_permission_checker.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/meta/notifications/notifications_test_support.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::Testing::TempDirectory;
using NotificationsTesting::Fired;
using NotificationsTesting::Phone;
using Thornvale::Bowfolk::Notifications::BowfolkNotifications;
using Thornvale::Bowfolk::Notifications::CheckNotificationIntentCommand;
using Thornvale::Bowfolk::Notifications::NotificationIdName;
using Thornvale::Bowfolk::Notifications::NotificationPermissionChecker;
using Thornvale::Bowfolk::Notifications::NotificationSetup;

std::shared_ptr<BowfolkNotifications> Notifications(Phone& phone) {
    return std::make_shared<BowfolkNotifications>(phone.provider, phone.bus, phone.clock);
}

// Schedules the periodic reminders 0 to 4 and the first daily one, then opens the app from one.
std::vector<Fired> OpenedFrom(int32_t launchIntent) {
    // Both phones share this directory, which is how the second start knows the reminders set up
    // by the first.
    TempDirectory data;
    {
        Phone phone(data.path());
        auto notifications = Notifications(phone);
        const DateTime later = phone.clock->GetLocalTime().AddDays(1);
        // Gives the platform ids 1000 + 0 to 1000 + 4, so a launch from 1003 is a launch from the
        // reminder with index 3.
        for (int32_t i = 0; i < 5; ++i)
            notifications->SetupNotificationDynamic(1000, i, {"Come back", "Now"}, later);
        notifications->SetupNotification(1, {"Your reward", "is ready"}, later);
    }
    Phone opened(data.path(), launchIntent);
    auto command = std::make_shared<CheckNotificationIntentCommand>();
    command->Notifications = Notifications(opened);
    Engine::Task<void> step = command->ExecuteAsync();
    EXPECT_TRUE(step.IsCompleted()) << "the step never holds the start-up";
    // The list belongs to the second phone, so the "scheduled" signals of the first start are not
    // in it.
    return opened.fired;
}

TEST(BowfolkNotifications, AStartFromAReminderIsReportedWithItsIdAndAStartFromTheLauncherIsNot) {
    EXPECT_EQ(OpenedFrom(-1), std::vector<Fired>{});
    // An opened reminder is reported by its full platform id, 1003, unlike the schedule and cancel
    // signals, which give the group's 1000.
    EXPECT_EQ(OpenedFrom(1003), (std::vector<Fired>{{"intended", 1003}}));
    EXPECT_EQ(OpenedFrom(1000), (std::vector<Fired>{{"intended", 1000}}));
    EXPECT_EQ(OpenedFrom(1), (std::vector<Fired>{{"intended", 1}}));
}

// The id 1000 is a member and has a name. The others of its group, such as 1003, are sums with no
// member of their own and appear as plain numbers, as do 0 and -1.
TEST(BowfolkNotifications, AnalyticsNamesAnIdByItsMemberOrElseByTheNumber) {
    struct Case {
        int32_t id;
        const char* name;
    };
    const Case cases[] = {{1, "DailyRewards1"},
                          {2, "DailyRewards2"},
                          {3, "DailyRewards3"},
                          {1000, "PeriodicDynamic"},
                          {1003, "1003"},
                          {1999, "1999"},
                          {0, "0"},
                          {-1, "-1"}};
    for (const Case& c : cases) EXPECT_EQ(NotificationIdName(c.id), c.name) << c.id;
}

TEST(BowfolkNotifications, AReminderIsCancelledBeforeItIsScheduledAgainAndOnlyAPendingOneReportsTheCancel) {
    TempDirectory data;
    Phone phone(data.path());
    auto notifications = Notifications(phone);
    const NotificationSetup words{"Your reward", "is ready"};
    const DateTime tomorrow = phone.clock->GetLocalTime().AddDays(1);
    notifications->SetupNotification(2, words, tomorrow);
    // The same id is still pending from the line above, so this call fires "canceled" and then
    // "scheduled".
    notifications->SetupNotification(2, words, tomorrow);
    notifications->SetupNotificationDynamic(1000, 4, words, tomorrow);
    notifications->CancelNotificationDynamic(1000, 4);
    // The first cancel removed reminder 1004, so this one finds nothing pending and fires no
    // signal.
    notifications->CancelNotificationDynamic(1000, 4);
    // The show time is an hour in the past, so the reminder counts as shown at once. It still
    // reports "scheduled", but the cancel that follows stays silent.
    notifications->SetupNotification(3, words, phone.clock->GetLocalTime().AddHours(-1));
    notifications->CancelNotification(3);
    EXPECT_EQ(phone.fired, (std::vector<Fired>{{"scheduled", 2},
                                               {"canceled", 2},
                                               {"scheduled", 2},
                                               {"scheduled", 1000},
                                               {"canceled", 1000},
                                               {"scheduled", 3}}))
        << "a shown or unknown reminder is cancelled without a report";
}

TEST(BowfolkNotifications, AUtcShowTimeIsPassedOnAndALocalOneMovesThroughTheZone) {
    TempDirectory data;
    Phone phone(data.path());
    // The zone is three hours ahead of UTC, so a local 19:00 must become 16:00 UTC while a UTC
    // 19:00 stays as it is.
    phone.clock->zoneHours = 3;
    auto notifications = Notifications(phone);
    const DateTime utc(2026, 5, 1, 19, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(notifications->ShowInstant(utc), utc);
    EXPECT_EQ(notifications->ShowInstant(DateTime(2026, 5, 1, 19, 0, 0, DateTimeKind::Local)),
              DateTime(2026, 5, 1, 16, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(notifications->ShowInstant(DateTime(2026, 5, 1, 19, 0, 0)).Kind(), DateTimeKind::Utc)
        << "a time of no kind is a local reading";
}

// The checker is asked before and after the request, and must give the service's answer of that
// moment rather than one it kept from earlier.
TEST(NotificationPermissionChecker, FollowsThePlatformsAnswer) {
    struct Case {
        Platform::NotificationPermissionAnswer answer;
        int32_t pendingFrames;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {Platform::NotificationPermissionAnswer::Granted, 0, true, true},
        {Platform::NotificationPermissionAnswer::Denied, 0, false, false},
        {Platform::NotificationPermissionAnswer::Granted, 2, false, true},
    };
    for (const Case& c : cases) {
        TempDirectory data;
        Platform::NotificationsStandInSettings settings;
        settings.permission = c.answer;
        settings.pendingFrames = c.pendingFrames;
        Phone phone(data.path(), -1, settings);
        // The query holds its own shared pointer to the service and is run on each check, which
        // lets the second check see an answer that came in between.
        NotificationPermissionChecker checker([service = phone.service] { return service->HasPermission(); });
        EXPECT_EQ(checker.HasPermission(), c.before);
        Engine::Task<bool> asked = phone.provider->RequestPermission();
        // One frame more than the pending count, so the answer is in by the next check; with 0
        // pending frames this still runs one.
        phone.world.Step(c.pendingFrames + 1);
        EXPECT_EQ(checker.HasPermission(), c.after);
    }
    // A default-made query has no service behind it, and the checker must answer false.
    EXPECT_FALSE(NotificationPermissionChecker(NotificationPermissionChecker::Query()).HasPermission())
        << "no platform service, no permission";
}

}  // namespace
