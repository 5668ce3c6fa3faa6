#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// Invariant-culture readers for texts the game stores or receives, accepting every form
// those texts come in and returning no value for anything else. Nothing
// throws and nothing depends on the process locale.
//
// Integers: optional surrounding white space (space, tab, line breaks), an optional '+'
// or '-', decimal digits; out of range fails.
std::optional<int32_t> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);

// Floating point: optional surrounding white space and sign, digits with ',' group
// separators before the point, an optional '.' fraction and e/E exponent ("1,234.5",
// ".5", "5.", "1E+20"), or "Infinity", "-Infinity", "NaN" in any letter case. A value
// beyond the range gives an infinity and a value below it zero, never a failure.
// A float is rounded once, straight from the text.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

// The value of one hexadecimal digit (either letter case), or -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "True" or "False" in any letter case, surrounding white space and NULs ignored.
std::optional<bool> TryParseBool(std::string_view text);

}  // namespace Engine
