#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "meta/notifications/bowfolk/notification_setup.h"
#include "persistence/settings/settings.h"

namespace Thornvale::Bowfolk::Notifications {

// When one periodic reminder comes: so many days after today, at a whole hour of that day.
struct TimeSetup {
    int32_t DelayInDays = 0;
    int32_t DayTimeInHours = 0;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("DelayInDays", DelayInDays);
        v.Field("DayTimeInHours", DayTimeInHours);
    }
};

// The reminders rescheduled at every start ("Settings/PeriodicNotificationsSettings"): when each
// comes, and the texts they draw from at random.
class PeriodicNotificationsSettings final
    : public Thornvale::Settings::TypedSettings<PeriodicNotificationsSettings> {
public:
    static constexpr std::string_view kTypeName = "PeriodicNotificationsSettings";
    // The ids 1000 to 1999 are theirs.
    static constexpr size_t kMaxTimeSetups = 1000;

    std::vector<TimeSetup> TimeSetups;
    std::vector<NotificationSetup> NotificationSetups;

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("TimeSetups", TimeSetups);
        v.Field("NotificationSetups", NotificationSetups);
    }
};

}  // namespace Thornvale::Bowfolk::Notifications
