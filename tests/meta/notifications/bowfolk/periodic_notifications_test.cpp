/*
 * Tests the periodic reminders from their settings to the platform's store. Each time entry gives
 * a day offset and a local hour, and the entry at index i becomes the notification with id 1000 +
 * i, with a text picked by the draw function. Initialize ties the rescheduling to the signal that
 * start-up has completed; other tests call RescheduleNotifications or CreateNotifications
 * directly. Moving the phone's clock then shows when a reminder falls due, and the fired signals
 * show the order of cancels and schedules.
 */
#include "meta/notifications/bowfolk/periodic_notifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/log.h"
#include "framework/boot/initialization_completed.h"
#include "meta/notifications/bowfolk/bowfolk_notifications.h"
#include "meta/notifications/bowfolk/periodic_notifications_settings.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/meta/notifications/notifications_test_support.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::Testing::TempDirectory;
using NotificationsTesting::Fired;
using NotificationsTesting::Phone;
using Thornvale::Bowfolk::Notifications::BowfolkNotifications;
using Thornvale::Bowfolk::Notifications::PeriodicNotifications;
using Thornvale::Bowfolk::Notifications::PeriodicNotificationsSettings;
using Thornvale::Bowfolk::Notifications::TimeSetup;
using Thornvale::Notifications::NotificationStatus;

// Builds settings with the given times and numbered texts. Passing 0 for texts gives times with
// nothing to say, which the scheduler must refuse.
std::shared_ptr<PeriodicNotificationsSettings> Settings(std::vector<TimeSetup> times, size_t texts = 2) {
    auto settings = std::make_shared<PeriodicNotificationsSettings>();
    settings->TimeSetups = std::move(times);
    for (size_t i = 0; i < texts; ++i)
        settings->NotificationSetups.push_back({"Title " + std::to_string(i), "Text " + std::to_string(i)});
    return settings;
}

// The game's reminder services on a phone, with the texts drawn in turn.
struct Reminders {
    // The draw function keeps a pointer to this object, so a Reminders must stay where it was
    // built and not be copied or moved.
    explicit Reminders(Phone& phone, std::shared_ptr<PeriodicNotificationsSettings> settings)
        : notifications(std::make_shared<BowfolkNotifications>(phone.provider, phone.bus, phone.clock)),
          periodic(
              std::make_shared<NotificationsTesting::FixedSettings<PeriodicNotificationsSettings>>(settings),
              phone.bus, phone.clock, notifications, [this](int count) { return draws++ % count; }) {}
    // The order of these members matters: they are built top to bottom, and periodic uses both
    // notifications and draws, so it has to come last.
    std::shared_ptr<BowfolkNotifications> notifications;
    // Counts the draws and also picks the text: with two texts, three draws give 0, 1, 0. The
    // count passed in must not be zero, as it is the divisor.
    int draws = 0;
    PeriodicNotifications periodic;
};

TEST(PeriodicNotifications, EachStartCancelsThePendingRemindersThenSchedulesEveryEntryUnderTheGroupId) {
    TempDirectory data;
    // With the clock at 7 March 09:00 these fall on 8 March 19:00, 10 March 19:00 and 14 March
    // 12:00.
    const auto settings = Settings({{1, 19}, {3, 19}, {7, 12}});
    {
        Phone phone(data.path());
        Reminders reminders(phone, settings);
        // The signal is declared before Initialize, which connects the rescheduling to it, and is
        // fired after it.
        phone.bus->DeclareSignal<Bowfolk::InitializationCompleted>();
        reminders.periodic.Initialize();
        phone.bus->Fire(Bowfolk::InitializationCompleted{});
        EXPECT_EQ(phone.fired,
                  (std::vector<Fired>{{"scheduled", 1000}, {"scheduled", 1000}, {"scheduled", 1000}}))
            << "nothing was pending at the first start";
        EXPECT_EQ(phone.provider->GetNotificationStatus(1002), NotificationStatus::Scheduled);
    }
    {
        Phone phone(data.path());
        // Now it is 9 March 09:00. The reminder of 8 March is past and the other two are still
        // pending, hence two "canceled" signals below and not three.
        phone.clock->utc = phone.clock->utc.AddDays(2);  // the first reminder has been shown
        Reminders reminders(phone, settings);
        phone.bus->DeclareSignal<Bowfolk::InitializationCompleted>();
        reminders.periodic.Initialize();
        phone.bus->Fire(Bowfolk::InitializationCompleted{});
        EXPECT_EQ(phone.fired, (std::vector<Fired>{{"canceled", 1000},
                                                   {"canceled", 1000},
                                                   {"scheduled", 1000},
                                                   {"scheduled", 1000},
                                                   {"scheduled", 1000}}))
            << "one cancel per reminder still pending, then one schedule per entry";
        // The ids are used again: entry 0, already shown, is pending once more because its day is
        // now counted from 9 March.
        for (int32_t id : {1000, 1001, 1002})
            EXPECT_EQ(phone.provider->GetNotificationStatus(id), NotificationStatus::Scheduled) << id;
    }
}

TEST(PeriodicNotifications, ReminderTextsAreDrawnPerReminderAndIconsAreTheApps) {
    TempDirectory data;
    Phone phone(data.path());
    Reminders reminders(phone, Settings({{1, 19}, {2, 19}, {3, 19}}, 2));
    reminders.periodic.RescheduleNotifications();
    // The store is otherwise written when the phone is destroyed, and the file is read here while
    // the phone is still alive.
    phone.service->Flush();
    const std::string store = Engine::Testing::ReadFile(data / "notifications.json");
    EXPECT_NE(store.find("\"Title 0\""), std::string::npos);
    EXPECT_NE(store.find("\"Title 1\""), std::string::npos);
    EXPECT_NE(store.find("\"icon_0\""), std::string::npos);
    EXPECT_NE(store.find("\"icon_1\""), std::string::npos);
    // One draw per reminder, so three entries make three draws even though there are two texts to
    // choose from.
    EXPECT_EQ(reminders.draws, 3);
}

// The day offset is added to the player's local date, not the UTC date, and the hour is read on
// the local clock. The cases where the two dates differ would come out a day off if UTC were used.
TEST(PeriodicNotifications, ALocalHourFiresAtThatHourOnThePlayersClockInAnyZone) {
    struct Case {
        int zoneHours;
        DateTime utcNow;
        DateTime expectedUtc;
    };
    // Each reminder comes the next day at 19:00 local time.
    const Case cases[] = {
        // 09:00 UTC is 12:00 at +3; tomorrow 19:00 there is 16:00 UTC.
        {3, DateTime(2026, 3, 7, 9, 0, 0, DateTimeKind::Utc),
         DateTime(2026, 3, 8, 16, 0, 0, DateTimeKind::Utc)},
        {0, DateTime(2026, 3, 7, 9, 0, 0, DateTimeKind::Utc),
         DateTime(2026, 3, 8, 19, 0, 0, DateTimeKind::Utc)},
        // 02:00 UTC on the 7th is 21:00 on the 6th at -5; the 7th 19:00 there is the 8th 00:00 UTC.
        {-5, DateTime(2026, 3, 7, 2, 0, 0, DateTimeKind::Utc),
         DateTime(2026, 3, 8, 0, 0, 0, DateTimeKind::Utc)},
        // 23:00 UTC is already the 8th at +3.
        {3, DateTime(2026, 3, 7, 23, 0, 0, DateTimeKind::Utc),
         DateTime(2026, 3, 9, 16, 0, 0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zoneHours << ", now " << c.utcNow.ToString());
        TempDirectory data;
        Phone phone(data.path());
        // Zone and time must be set before the reminders are created, since the show time is
        // worked out from the local time at that moment.
        phone.clock->zoneHours = c.zoneHours;
        phone.clock->utc = c.utcNow;
        Reminders reminders(phone, Settings({{1, 19}}));
        reminders.periodic.CreateNotifications();
        // Checking one tick before the expected instant and then the instant itself pins the show
        // time exactly; a later or earlier one fails one of the two checks.
        phone.clock->utc = c.expectedUtc.AddTicks(-1);
        EXPECT_EQ(phone.provider->GetNotificationStatus(1000), NotificationStatus::Scheduled);
        phone.clock->utc = c.expectedUtc;
        EXPECT_EQ(phone.provider->GetNotificationStatus(1000), NotificationStatus::Delivered);
    }
}

TEST(PeriodicNotifications, AnHourAlreadyPastTodayGivesAReminderThatIsDueAtOnce) {
    TempDirectory data;
    Phone phone(data.path());
    // Day offset 0 and hour 6 mean today at 06:00, three hours before the clock's 09:00. The
    // reminder is not moved to tomorrow.
    Reminders reminders(phone, Settings({{0, 6}}));
    reminders.periodic.CreateNotifications();
    EXPECT_EQ(phone.provider->GetNotificationStatus(1000), NotificationStatus::Delivered);
}

TEST(PeriodicNotifications, AnEmptyListSchedulesAndCancelsNothing) {
    TempDirectory data;
    Phone phone(data.path());
    Reminders reminders(phone, Settings({}));
    // Opened after the set-up, so only what the rescheduling logs is counted; an empty list is a
    // valid setting and must log no warning or error.
    Engine::LogCapture capture;
    reminders.periodic.RescheduleNotifications();
    EXPECT_TRUE(phone.fired.empty());
    EXPECT_EQ(phone.service->notificationCount(), 0u);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning) + capture.Count(Engine::LogLevel::Error), 0u);
}

TEST(PeriodicNotifications, TimesWithoutTextsScheduleNothingWithOneError) {
    TempDirectory data;
    Phone phone(data.path());
    // Two times and no texts: the missing texts are reported once for the whole list, not once per
    // time, and no text may be drawn, as the draw would divide by zero.
    Reminders reminders(phone, Settings({{1, 19}, {2, 19}}, 0));
    Engine::LogCapture capture;
    reminders.periodic.RescheduleNotifications();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(phone.service->notificationCount(), 0u);
    EXPECT_TRUE(phone.fired.empty());
}

TEST(PeriodicNotifications, MoreTimesThanTheGroupHasIdsScheduleTheFirstThousandWithOneWarning) {
    TempDirectory data;
    Phone phone(data.path());
    // The group has the ids 1000 to 1999, room for 1000 reminders. Of these 1003 entries the last
    // three are dropped, with a single warning for all of them.
    Reminders reminders(phone, Settings(std::vector<TimeSetup>(1003, TimeSetup{2, 10})));
    Engine::LogCapture capture;
    reminders.periodic.RescheduleNotifications();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(phone.service->notificationCount(), 1000u);
    EXPECT_EQ(phone.provider->GetNotificationStatus(1999), NotificationStatus::Scheduled);
    // Id 2000 would belong to entry 1000, the first one dropped. Scheduling it would leave the
    // group's range.
    EXPECT_EQ(phone.provider->GetNotificationStatus(2000), NotificationStatus::Unknown)
        << "no id past the group's";
    EXPECT_EQ(phone.fired.size(), 1000u);
}

}  // namespace
