#pragma once
#include <array>
#include <string>
#include <string_view>

#include "framework/tools/short_number_text.h"

namespace Thornvale::Bowfolk::Utilities {

// The single-precision twin of DoubleExtensions: the same texts, from 7 significant digits.
struct FloatExtensions {
    static constexpr const std::array<std::string_view, 16>& Postfixes = kShortNumberPostfixes;

    static std::string ToStringFormatted(float value, int decimalsSmallNum = 1, bool round = true);
};

}  // namespace Thornvale::Bowfolk::Utilities
