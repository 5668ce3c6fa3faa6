#include "engine/text/decimal_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

// The longest digit string a request may ask for; more digits than this say nothing
// about a double anyway.
constexpr int kMaxSignificantDigits = 100;

template <typename T>
DecimalNumber FromFloating(T value, int significantDigits) {
    DecimalNumber number;
    number.negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    if (magnitude == T(0)) return number;

    char buffer[kMaxSignificantDigits + 32];
    std::to_chars_result result;
    if (significantDigits > 0) {
        const int precision = std::min(significantDigits, kMaxSignificantDigits) - 1;
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                               precision);
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    }
    // The text is "d[.ddd]e(+|-)xx".
    const char* p = buffer;
    const char* end = result.ptr;
    while (p < end && *p != 'e') {
        if (*p != '.') number.digits.push_back(*p);
        ++p;
    }
    int exponent = 0;
    if (p < end) {
        ++p;  // 'e'
        const bool negativeExponent = (*p == '-');
        ++p;
        std::from_chars(p, end, exponent);
        if (negativeExponent) exponent = -exponent;
    }
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    number.scale = number.digits.empty() ? 0 : exponent + 1;
    return number;
}

}  // namespace

DecimalNumber DecimalNumber::FromDouble(double value, int significantDigits) {
    return FromFloating(value, significantDigits);
}

DecimalNumber DecimalNumber::FromFloat(float value, int significantDigits) {
    return FromFloating(value, significantDigits);
}

DecimalNumber DecimalNumber::FromInteger(int64_t value) {
    // Negating through unsigned keeps INT64_MIN defined.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FromUnsigned(magnitude, value < 0);
}

DecimalNumber DecimalNumber::FromUnsigned(uint64_t magnitude, bool negative) {
    DecimalNumber number;
    if (magnitude == 0) return number;
    number.negative = negative;
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    number.digits.assign(buffer, result.ptr);
    number.scale = static_cast<int>(number.digits.size());
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    return number;
}

void DecimalNumber::RoundAt(int pos) {
    int i = 0;
    const int count = static_cast<int>(digits.size());
    while (i < pos && i < count) ++i;
    if (i == pos && i < count && digits[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && digits[static_cast<size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            digits[static_cast<size_t>(i - 1)]++;
        } else {
            ++scale;
            digits = "1";
            i = 1;
        }
    } else {
        while (i > 0 && digits[static_cast<size_t>(i - 1)] == '0') --i;
    }
    digits.resize(static_cast<size_t>(i));
    if (digits.empty()) {
        scale = 0;
        negative = false;
    }
}

}  // namespace Engine
