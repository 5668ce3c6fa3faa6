/*
 * Turns a range and a day number into a repeatable amount: the day alone seeds the generator, so
 * equal arguments give equal results.
 */
#include "economy/daily_rewards/daily_reward_count.h"

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/random/random.h"

namespace Bowfolk {

int32_t DrawDailyCount(float lower, float upper, int32_t multiplicity, int32_t dayOfYear) {
    const int32_t low = Engine::Mathf::SaturateToInt(lower);
    const int32_t high = Engine::Mathf::SaturateToInt(upper);
    Engine::Random random(dayOfYear);
    // An empty or reversed range draws its lower bound.
    const int32_t draw = random.Range(low, high);
    if (multiplicity == 0) return 0;
    // Integer division drops the remainder: a draw of 17 with multiplicity 5 gives 17 / 5 = 3,
    // then 3 * 5 = 15.
    return draw / multiplicity * multiplicity;
}

int32_t DailyRewardCount(float lower, float upper, int32_t multiplicity, int32_t dayOfYear,
                         std::string_view itemId) {
    const int32_t low = Engine::Mathf::SaturateToInt(lower);
    const int32_t high = Engine::Mathf::SaturateToInt(upper);
    // The truncated bounds are compared, so 5.9 to 5.2 counts as equal (5 and 5) and logs nothing.
    if (high < low)
        Engine::Log::Error(
            "[DailyRewardCount] The daily item \"{}\" has its range the wrong way round ({}, {}); "
            "it gives its lower bound",
            itemId, low, high);
    return DrawDailyCount(lower, upper, multiplicity, dayOfYear);
}

}  // namespace Bowfolk
