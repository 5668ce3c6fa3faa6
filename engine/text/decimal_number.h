#pragma once
#include <cstdint>
#include <string>

namespace Engine {

// A number held as decimal digits, the form every invariant number text is built from:
// value = 0.d1d2d3... x 10^scale. Digits carry no trailing zeros; no digits means zero.
struct DecimalNumber {
    std::string digits;  // '0'..'9', the first one non-zero
    int scale = 0;
    bool negative = false;

    // The value correctly rounded to `significantDigits` digits; 0 asks for the shortest
    // digits that read back to the same bits. Only for finite values.
    static DecimalNumber FromDouble(double value, int significantDigits);
    static DecimalNumber FromFloat(float value, int significantDigits);
    static DecimalNumber FromInteger(int64_t value);
    static DecimalNumber FromUnsigned(uint64_t magnitude, bool negative);

    bool IsZero() const { return digits.empty(); }

    // Keeps the digits before position `pos` (0 = before the first digit), rounding half
    // away from zero on the digit at `pos`, as every display rounding does. A result of zero
    // drops the sign, so -0.01 never shows as "-0.0".
    void RoundAt(int pos);
};

}  // namespace Engine
