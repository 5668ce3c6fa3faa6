/*
 * Turns stored text into numbers and bools, with an empty optional standing for text that does not
 * parse. The exported number readers only pick a width and hand over to one of two templates,
 * which trim the text, take off one sign and then refuse it if anything is left unread. Integers
 * are accumulated in the unsigned twin of the type, while floating-point text is first copied into
 * a normalised string for std::from_chars. Bools take their own path and share only the white
 * space and letter case helpers.
 */
#include "engine/text/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Engine {
namespace {

// Space plus the run from tab to carriage return, tested by value so that the locale has no say.
bool IsWhite(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// Drops surrounding white space; trailing NULs are tolerated too (fixed-size buffers leave them).
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsWhite(text.back()) || text.back() == '\0')) text.remove_suffix(1);
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    return text;
}

// Folds A to Z only, which is enough for the ASCII words compared here.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Nothing but digits may follow the sign, so "1,234", "5.0" and "+ 5" all fail here, although
// ParseFloating reads the first two.
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    using U = std::make_unsigned_t<T>;
    U magnitude = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        const U digit = static_cast<U>(ch - '0');
        // Tested before multiplying, because unsigned arithmetic would wrap silently. In 32 bits,
        // 429496729 followed by 5 still fits and followed by 6 is refused.
        if (magnitude > (std::numeric_limits<U>::max() - digit) / 10) return std::nullopt;
        magnitude = static_cast<U>(magnitude * 10 + digit);
    }
    // The negative side reaches one further: for int32_t the limit is 2147483648 after a minus and
    // 2147483647 otherwise.
    const U limit = negative ? static_cast<U>(static_cast<U>(std::numeric_limits<T>::max()) + 1)
                             : static_cast<U>(std::numeric_limits<T>::max());
    if (magnitude > limit) return std::nullopt;
    if (negative) return static_cast<T>(0 - magnitude);  // two's complement wrap is defined for unsigned
    return static_cast<T>(magnitude);
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    const T sign = negative ? T(-1) : T(1);
    if (EqualsIgnoreCase(body, "Infinity")) return sign * std::numeric_limits<T>::infinity();
    // A sign before NaN is accepted and dropped.
    if (EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<T>::quiet_NaN();

    // Rebuild a plain "digits[.digits][e-digits]" text for from_chars, which takes no
    // sign, groups or white space.
    std::string clean;
    clean.reserve(body.size());
    size_t i = 0;
    bool anyDigit = false;
    bool nonZeroDigit = false;
    long long firstNonZeroPos = 0;  // decimal exponent of the first non-zero digit, +1
    long long integerDigits = 0;
    while (i < body.size()) {
        const char ch = body[i];
        if (ch >= '0' && ch <= '9') {
            if (ch != '0' && !nonZeroDigit) nonZeroDigit = true;
            if (nonZeroDigit) ++integerDigits;
            anyDigit = true;
            clean.push_back(ch);
            ++i;
        } else if (ch == ',' && anyDigit) {
            // Commas after the first digit are skipped without checking groups of three, so "1,,2"
            // reads as 12. A comma in the fraction stops the scan and fails the text.
            ++i;
        } else {
            break;
        }
    }
    // "123" gives 3 and "007" gives 1. The fraction loop replaces this only when the integer part
    // had no non-zero digit: "0.001" gives -2.
    firstNonZeroPos = integerDigits;
    if (i < body.size() && body[i] == '.') {
        clean.push_back('.');
        ++i;
        long long leadingZeros = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            if (!nonZeroDigit) {
                if (body[i] != '0') {
                    nonZeroDigit = true;
                    firstNonZeroPos = -leadingZeros;
                } else {
                    ++leadingZeros;
                }
            }
            anyDigit = true;
            clean.push_back(body[i]);
            ++i;
        }
    }
    if (!anyDigit) return std::nullopt;
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) {
            negativeExponent = body[j] == '-';
            ++j;
        }
        // The scan moves past the 'e' only when a digit follows. "1e" and "1e+" therefore leave
        // text unread and fail below.
        if (j < body.size() && body[j] >= '0' && body[j] <= '9') {
            while (j < body.size() && body[j] >= '0' && body[j] <= '9') {
                // Further digits are read but ignored once the exponent reaches 1,000,000,000, so
                // it cannot overflow.
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (body[j] - '0');
                ++j;
            }
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }
    if (i != body.size()) return std::nullopt;
    // Answered before from_chars, so the exponent of a zero does not matter and "-0" keeps its
    // sign.
    if (!nonZeroDigit) return sign * T(0);
    clean += 'e';
    // "1,234.5" has become "1234.5e0" at this point.
    clean += std::to_string(exponent);

    T value{};
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // from_chars uses one code for too large and too small and leaves value unchanged, so the
    // magnitude is worked out from the digits. For a double, "1E+400" gives 1 + 400, an infinity;
    // "1E-400" gives 1 - 400, a zero.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small a zero.
        return firstNonZeroPos + exponent > 0 ? sign * std::numeric_limits<T>::infinity() : sign * T(0);
    }
    if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) return std::nullopt;
    return sign * value;
}

}  // namespace

std::optional<int32_t> TryParseInt(std::string_view text) {
    return ParseInteger<int32_t>(text);
}

std::optional<int64_t> TryParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

// Does not use Trim because NULs are dropped at the front here as well. Numerals such as "1" give
// no value.
std::optional<bool> TryParseBool(std::string_view text) {
    while (!text.empty() && (IsWhite(text.back()) || text.back() == '\0')) text.remove_suffix(1);
    while (!text.empty() && (IsWhite(text.front()) || text.front() == '\0')) text.remove_prefix(1);
    if (EqualsIgnoreCase(text, "True")) return true;
    if (EqualsIgnoreCase(text, "False")) return false;
    return std::nullopt;
}

}  // namespace Engine
