#pragma once
#include <array>
#include <string>
#include <string_view>

namespace Bowfolk {

// Compact counter texts: numbers from 10,000 on in thousands ("15K") or millions ("10M").
struct StringUtil {
    // "", "K", "M": the suffix after i divisions by 1000.
    static constexpr std::array<std::string_view, 3> numerate = {"", "K", "M"};

    // The number through a custom numeric format ("#" for whole numbers, "#.##" for up to two
    // decimals), divided by 1000 up to twice from 10,000 on. Texts use the invariant culture,
    // the one culture the game's number texts are written in.
    static std::string FormatNum(float num, std::string_view format);
};

}  // namespace Bowfolk
