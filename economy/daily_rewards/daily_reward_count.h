#pragma once
#include <cstdint>
#include <string_view>

namespace Bowfolk {

// The amount a daily shop reward gives on a day of the year: one draw in [lower, upper) from a
// generator seeded with the day (so the same all day long), cut down to a multiple of
// `multiplicity`. The bounds are truncated toward zero; equal bounds give the bound, reversed
// ones the lower bound after an error line naming the item; a multiplicity of 0 gives 0.
int32_t DailyRewardCount(float lower, float upper, int32_t multiplicity, int32_t dayOfYear,
                         std::string_view itemId);
// The same draw without the error line, for callers that report a bad range themselves.
int32_t DrawDailyCount(float lower, float upper, int32_t multiplicity, int32_t dayOfYear);

}  // namespace Bowfolk
