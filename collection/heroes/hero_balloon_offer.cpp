/*
 * Pure functions over a level number and a list of option levels, keeping no state between calls.
 */
#include "collection/heroes/hero_balloon_offer.h"

#include <algorithm>

namespace Bowfolk::HeroBalloonOffer {

bool FindOptionLevel(int level, std::span<const int32_t> options) {
    return std::find(options.begin(), options.end(), level) != options.end();
}

int GetOptionLevelDiff(int level, std::span<const int32_t> options) {
    int best = kNoOption;
    for (const int32_t option : options)
        if (option <= level) best = std::min(best, level - option);
    return best;
}

// With {3, 7}, level 6 is free and level 7 is not; with {3} alone, level 3 and later are free. No
// levels means never free.
bool IsFree(int level, std::span<const int32_t> options) {
    if (options.empty()) return false;
    if (options.size() < 2) return level >= options[0];
    return level < options[1];
}

bool IsIncreasing(std::span<const int32_t> options) {
    return std::adjacent_find(options.begin(), options.end(), [](int32_t a, int32_t b) { return b <= a; }) ==
           options.end();
}

}  // namespace Bowfolk::HeroBalloonOffer
