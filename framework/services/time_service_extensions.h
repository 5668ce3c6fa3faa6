#pragma once
#include "engine/datetime/date_time.h"
#include "framework/services/i_time_service.h"

namespace Thornvale::Time {

// What the game's timed features read: the trusted time when there is one, else the device
// clock, both with the debug offset.
Engine::DateTime GetPreferredUtcTime(const ITimeService& timeService);
Engine::DateTime GetPreferredLocalTime(const ITimeService& timeService);

}  // namespace Thornvale::Time
