/*
 * Formats counters, scaling large ones down by thousands before the suffix is added.
 */
#include "framework/tools/string_util.h"

#include "engine/text/number_format.h"

namespace Bowfolk {

std::string StringUtil::FormatNum(float num, std::string_view format) {
    if (num == 0.0f) return "0";
    // 9999 is still written in full, though the loop below would divide it.
    if (num < 10000.0f) return Engine::FormatInvariant(num, format);
    size_t divisions = 0;
    // With "#", 15000 divides once to "15K". The bound stops at the last suffix, so 5000000000
    // reads "5000M".
    while (num >= 1000.0f && divisions < numerate.size() - 1) {
        num /= 1000.0f;
        ++divisions;
    }
    std::string text = Engine::FormatInvariant(num, format);
    text += numerate[divisions];
    return text;
}

}  // namespace Bowfolk
