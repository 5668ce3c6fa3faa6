#pragma once
#include <array>
#include <string>
#include <string_view>

namespace Thornvale::Bowfolk::Utilities {

// The thousands suffixes of the short number texts, by the number of divisions by 1000.
inline constexpr std::array<std::string_view, 16> kShortNumberPostfixes = {
    "", "k", "M", "B", "T", "P", "E", "Z", "Y", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};

// Drops the zeros at the end of a fixed-point text's fraction, then a point left bare
// ("1.50" -> "1.5", "2.00" -> "2"); texts without a point are left alone.
std::string TrimFraction(std::string text);

}  // namespace Thornvale::Bowfolk::Utilities
