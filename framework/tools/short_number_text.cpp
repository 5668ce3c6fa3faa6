/*
 * Shortens a number's text by popping characters off the back of its own copy.
 */
#include "framework/tools/short_number_text.h"

namespace Thornvale::Bowfolk::Utilities {

std::string TrimFraction(std::string text) {
    // Without this check "100" would lose its zeros and become "1".
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace Thornvale::Bowfolk::Utilities
