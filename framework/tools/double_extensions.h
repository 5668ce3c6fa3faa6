#pragma once
#include <array>
#include <string>
#include <string_view>

#include "framework/tools/short_number_text.h"

namespace Thornvale::Bowfolk::Utilities {

// Short texts of large numbers for counters and rewards: "5.3", "151", "1.23k", "12.3k",
// "2.5B", with the invariant culture's '.' and no grouping.
struct DoubleExtensions {
    // "", "k", "M", "B", ... "Gg": the suffix after i divisions by 1000.
    static constexpr const std::array<std::string_view, 16>& Postfixes = kShortNumberPostfixes;

    // Below 1000: up to `decimalsSmallNum` decimals under 100 when `round`, else whole numbers
    // (without `round` a fraction rounds up). From 1000: three significant digits or more and
    // the suffix. A negative value gets a '-' in front of its magnitude's text.
    static std::string ToStringFormatted(double value, int decimalsSmallNum = 1, bool round = true);
};

}  // namespace Thornvale::Bowfolk::Utilities
