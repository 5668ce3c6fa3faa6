#pragma once
// The short number text of DoubleExtensions and FloatExtensions, once for both number types:
// every step runs in the value's own precision, as the two originals do.
#include <cmath>
#include <string>

#include "engine/text/number_format.h"
#include "framework/tools/short_number_text.h"

namespace Thornvale::Bowfolk::Utilities {

template <typename Number>
std::string ShortNumberMagnitude(Number magnitude, int decimalsSmallNum, bool round) {
    if (magnitude < Number(1000)) {
        const bool fractional = magnitude != std::floor(magnitude);
        if (round) {
            if (magnitude < Number(100) && fractional)
                return TrimFraction(Engine::FormatFixed(magnitude, decimalsSmallNum));
            return Engine::FormatFixed(magnitude, 0);
        }
        // Without rounding a fraction goes up to the next whole number.
        return Engine::FormatFixed(fractional ? std::ceil(magnitude) : magnitude, 0);
    }
    size_t divisions = 0;
    while (magnitude >= Number(1000) && divisions < kShortNumberPostfixes.size() - 1) {
        magnitude /= Number(1000);
        ++divisions;
    }
    std::string text;
    if (magnitude >= Number(100))
        text = Engine::FormatFixed(magnitude, 0);
    else if (magnitude >= Number(10))
        text = TrimFraction(Engine::FormatFixed(magnitude, 1));
    else
        text = TrimFraction(Engine::FormatFixed(magnitude, 2));
    text += kShortNumberPostfixes[divisions];
    return text;
}

// Negative values: the magnitude's text with a '-' in front, so -1500 reads "-1.5k" and a
// value whose text is "0" has no sign.
template <typename Number>
std::string ShortNumberFormat(Number value, int decimalsSmallNum, bool round) {
    if (value == Number(0)) return "0";
    if (!std::isfinite(value)) return Engine::FormatFixed(value, 0);
    std::string text = ShortNumberMagnitude(std::fabs(value), decimalsSmallNum, round);
    if (value < Number(0) && text != "0") text.insert(text.begin(), '-');
    return text;
}

}  // namespace Thornvale::Bowfolk::Utilities
