#pragma once
#include <cstdint>

namespace Thornvale::Bowfolk::Meta::DailyRewards {

// How a day of the calendar window looks: taken, to take now, perhaps to take, or not yet.
enum class DayNodeViewState : int32_t { Claimed = 0, Available = 1, MaybeAvailable = 2, Unavailable = 3 };

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
