#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Invariant-culture number texts ('.' decimal point, ',' groups, "-" sign), digit for digit as
// the game's stored data, saves and shown texts already have them.
//
// Digit source: fixed, number, exponent and general-with-precision formats and custom
// patterns first reduce a double to 15 significant digits (a float to 7), then round that
// digit string half away from zero: FormatFixed(1.25, 1) == "1.3", FormatFixed(2.5, 0) ==
// "3", FormatFixed(0.125f, 2) == "0.13". A value that rounds to zero loses its sign.
// Round-trip texts instead use the shortest digits that read back to the same bits.

// "F{n}": fixed point with exactly `decimals` decimals (clamped to 0..99).
std::string FormatFixed(double value, int decimals);
std::string FormatFixed(float value, int decimals);

// "N{n}": like fixed point with ',' between groups of three integer digits.
std::string FormatNumber(double value, int decimals);
std::string FormatNumber(float value, int decimals);

// "G{n}": `precision` significant digits (1..99), exponent form "1.5E+20" when the
// decimal exponent is below -4 or not below the precision. FormatGeneral(x, 7) for a float and
// FormatGeneral(x, 15) for a double give a number's plain display text.
std::string FormatGeneral(double value, int precision);
std::string FormatGeneral(float value, int precision);

// "R", and a number's plain text where it is stored: the shortest text that parses back to
// the same bits ("0.1", "1E+20", "3.4028235E+38", "-0"); exponent form from 1E+15 (a
// float from 1E+07) upward and below 1E-04. Use it for numbers stored in saves.
std::string FormatRoundTrip(double value);
std::string FormatRoundTrip(float value);

// A number as the game's stored JSON holds it: the round-trip text, with
// ".0" appended when that text has neither a '.' nor an exponent (100 -> "100.0",
// 1E+20 stays). Applies to float and double members of stored JSON (prices, durations
// as floats); integer members are written with FormatInvariant(int) instead. Non-finite
// values give "NaN", "Infinity" or "-Infinity"; quoting them is the writer's choice.
std::string FormatFloatJson(double value);
std::string FormatFloatJson(float value);

// "X{n}"/"x{n}": the bits as hexadecimal, at least `minDigits` digits.
std::string FormatHex(uint64_t bits, int minDigits, bool upperCase);

// "True" or "False", the bool texts that data and logs spell.
std::string FormatBool(bool value);

// Formats with a standard format string: a letter with an optional precision (F, N, E, G, R,
// P for all; D and X for integers) or a custom pattern of '0', '#', '.', ',', '%', 'E0',
// quoted literals, '\' escapes and up to three ';' sections ("#", "#.##", "0.0", "00",
// "0.##"). Hexadecimal of a negative integer shows its two's-complement bits of the
// argument's width. An empty format is "G" (round trip for floating point). An
// unsupported standard letter logs "[NumberFormat] ..." and gives the "G" text.
std::string FormatInvariant(double value, std::string_view format);
std::string FormatInvariant(float value, std::string_view format);
std::string FormatInvariant(int64_t value, std::string_view format);
std::string FormatInvariant(int32_t value, std::string_view format);

}  // namespace Engine
