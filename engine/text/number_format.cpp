#include "engine/text/number_format.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/text/custom_number_format.h"
#include "engine/text/decimal_number.h"

namespace Engine {
namespace {

// Significant digits a number keeps before it is rounded for display.
constexpr int kDoubleDisplayDigits = 15;
constexpr int kFloatDisplayDigits = 7;
constexpr int kMaxPrecision = 99;

enum class Source { Double, Float, Integer };

// A parsed standard format: a letter and an optional precision of up to two digits.
// Anything else is a custom pattern.
struct StandardFormat {
    char letter = 0;
    int precision = -1;
};

bool ParseStandard(std::string_view format, StandardFormat& out) {
    if (format.empty()) {
        out = {'G', -1};
        return true;
    }
    const char ch = format[0];
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) return false;
    size_t i = 1;
    int precision = -1;
    if (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        precision = format[i++] - '0';
        if (i < format.size() && format[i] >= '0' && format[i] <= '9')
            precision = precision * 10 + (format[i++] - '0');
    }
    if (i != format.size()) return false;
    out = {ch, precision};
    return true;
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits) {
    out.push_back(expChar);
    if (exponent < 0) {
        out.push_back('-');
        exponent = -exponent;
    } else {
        out.push_back('+');
    }
    std::string text = std::to_string(exponent);
    if (static_cast<int>(text.size()) < minDigits)
        out.append(static_cast<size_t>(minDigits) - text.size(), '0');
    out += text;
}

// Digits of `number` laid out with `decimals` decimals (already rounded), optionally grouped.
void AppendFixed(std::string& out, const DecimalNumber& number, int decimals, bool grouped) {
    const std::string& digits = number.digits;
    size_t cur = 0;
    auto next = [&]() { return cur < digits.size() ? digits[cur++] : '0'; };
    int digPos = number.scale;
    if (digPos > 0) {
        std::string integer;
        for (int i = 0; i < digPos; ++i) integer.push_back(next());
        if (grouped) {
            for (size_t i = 0; i < integer.size(); ++i) {
                if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(',');
                out.push_back(integer[i]);
            }
        } else {
            out += integer;
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        if (digPos < 0) {
            const int zeroes = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeroes), '0');
            decimals -= zeroes;
        }
        while (decimals-- > 0) out.push_back(next());
    }
}

// General layout: plain digits, or d.dddE+xx when the scale leaves [-3, maxDigits].
void AppendGeneral(std::string& out, const DecimalNumber& number, int maxDigits, char expChar) {
    int digPos = number.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    const std::string& digits = number.digits;
    size_t cur = 0;
    if (digPos > 0) {
        do {
            out.push_back(cur < digits.size() ? digits[cur++] : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    if (cur < digits.size() || digPos < 0) {
        out.push_back('.');
        while (digPos < 0) {
            out.push_back('0');
            ++digPos;
        }
        while (cur < digits.size()) out.push_back(digits[cur++]);
    }
    if (scientific) AppendExponent(out, number.scale - 1, expChar, 2);
}

int ClampPrecision(int precision) {
    return std::clamp(precision, 0, kMaxPrecision);
}

std::string FixedText(DecimalNumber number, int decimals, bool grouped) {
    decimals = ClampPrecision(decimals);
    number.RoundAt(number.scale + decimals);
    std::string out;
    if (number.negative) out.push_back('-');
    AppendFixed(out, number, decimals, grouped);
    return out;
}

std::string GeneralText(DecimalNumber number, int precision) {
    number.RoundAt(precision);
    std::string out;
    if (number.negative) out.push_back('-');
    AppendGeneral(out, number, precision, 'E');
    return out;
}

std::string ShortestText(const DecimalNumber& number, int minMaxDigits) {
    std::string out;
    if (number.negative) out.push_back('-');
    AppendGeneral(out, number, std::max(static_cast<int>(number.digits.size()), minMaxDigits), 'E');
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// The digits a format works from: the shortest round-trip digits for "R" and plain "G",
// the reduced display digits for everything else.
DecimalNumber DisplayDigits(double value, Source source, int wanted) {
    if (source == Source::Float) return DecimalNumber::FromFloat(static_cast<float>(value), wanted);
    return DecimalNumber::FromDouble(value, wanted);
}

std::string FormatFloating(double value, Source source, std::string_view format) {
    if (!std::isfinite(value)) return NonFinite(value);
    const int displayDigits = source == Source::Float ? kFloatDisplayDigits : kDoubleDisplayDigits;
    StandardFormat standard;
    if (!ParseStandard(format, standard)) {
        return FormatCustomPattern(DisplayDigits(value, source, displayDigits), format);
    }
    const int precision = standard.precision;
    switch (standard.letter) {
        case 'F':
        case 'f':
            return FixedText(DisplayDigits(value, source, displayDigits), precision < 0 ? 2 : precision,
                             false);
        case 'N':
        case 'n':
            return FixedText(DisplayDigits(value, source, displayDigits), precision < 0 ? 2 : precision,
                             true);
        case 'E':
        case 'e': {
            const int decimals = precision < 0 ? 6 : precision;
            DecimalNumber number = DisplayDigits(value, source, displayDigits);
            number.RoundAt(decimals + 1);
            std::string out;
            if (number.negative) out.push_back('-');
            out.push_back(number.IsZero() ? '0' : number.digits[0]);
            if (decimals > 0) {
                out.push_back('.');
                for (int i = 1; i <= decimals; ++i) {
                    out.push_back(static_cast<size_t>(i) < number.digits.size()
                                      ? number.digits[static_cast<size_t>(i)]
                                      : '0');
                }
            }
            AppendExponent(out, number.IsZero() ? 0 : number.scale - 1, standard.letter, 3);
            return out;
        }
        case 'P':
        case 'p': {
            DecimalNumber number = DisplayDigits(value, source, displayDigits);
            if (!number.IsZero()) number.scale += 2;
            return FixedText(number, precision < 0 ? 2 : precision, true) + " %";
        }
        case 'G':
        case 'g':
            if (precision > 0) {
                // Beyond the display digits a number is converted with as many digits as
                // asked ("G17").
                const int wanted = std::max(precision, displayDigits);
                return GeneralText(DisplayDigits(value, source, wanted), precision);
            }
            [[fallthrough]];
        case 'R':
        case 'r':
            return ShortestText(DisplayDigits(value, source, 0), displayDigits);
        default:
            Log::Error("[NumberFormat] Unsupported format \"{}\" for a floating-point number", format);
            return ShortestText(DisplayDigits(value, source, 0), displayDigits);
    }
}

std::string FormatInteger(int64_t value, uint64_t bits, std::string_view format) {
    StandardFormat standard;
    if (!ParseStandard(format, standard))
        return FormatCustomPattern(DecimalNumber::FromInteger(value), format);
    const int precision = standard.precision;
    switch (standard.letter) {
        case 'X':
        case 'x':
            return FormatHex(bits, precision, standard.letter == 'X');
        case 'D':
        case 'd': {
            const DecimalNumber number = DecimalNumber::FromInteger(value);
            std::string out;
            if (number.negative) out.push_back('-');
            std::string digits = number.digits;
            if (static_cast<int>(digits.size()) < number.scale) {
                digits.append(static_cast<size_t>(number.scale) - digits.size(), '0');
            }
            if (digits.empty()) digits = "0";
            if (static_cast<int>(digits.size()) < precision) {
                out.append(static_cast<size_t>(precision) - digits.size(), '0');
            }
            return out + digits;
        }
        case 'F':
        case 'f':
            return FixedText(DecimalNumber::FromInteger(value), precision < 0 ? 2 : precision, false);
        case 'N':
        case 'n':
            return FixedText(DecimalNumber::FromInteger(value), precision < 0 ? 2 : precision, true);
        case 'P':
        case 'p': {
            DecimalNumber number = DecimalNumber::FromInteger(value);
            if (!number.IsZero()) number.scale += 2;
            return FixedText(number, precision < 0 ? 2 : precision, true) + " %";
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r':
        case 'E':
        case 'e':
            if (standard.letter == 'E' || standard.letter == 'e') {
                return FormatFloating(static_cast<double>(value), Source::Double, format);
            }
            if (precision > 0) return GeneralText(DecimalNumber::FromInteger(value), precision);
            return FormatInvariant(value, "D");
        default:
            Log::Error("[NumberFormat] Unsupported format \"{}\" for an integer", format);
            return FormatInvariant(value, "D");
    }
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    return FixedText(DecimalNumber::FromDouble(value, kDoubleDisplayDigits), decimals, false);
}

std::string FormatFixed(float value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    return FixedText(DecimalNumber::FromFloat(value, kFloatDisplayDigits), decimals, false);
}

std::string FormatNumber(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    return FixedText(DecimalNumber::FromDouble(value, kDoubleDisplayDigits), decimals, true);
}

std::string FormatNumber(float value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    return FixedText(DecimalNumber::FromFloat(value, kFloatDisplayDigits), decimals, true);
}

std::string FormatGeneral(double value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    precision = std::clamp(precision, 1, kMaxPrecision);
    return GeneralText(DecimalNumber::FromDouble(value, std::max(precision, kDoubleDisplayDigits)),
                       precision);
}

std::string FormatGeneral(float value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    precision = std::clamp(precision, 1, kMaxPrecision);
    return GeneralText(DecimalNumber::FromFloat(value, std::max(precision, kFloatDisplayDigits)), precision);
}

std::string FormatRoundTrip(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return ShortestText(DecimalNumber::FromDouble(value, 0), kDoubleDisplayDigits);
}

std::string FormatRoundTrip(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return ShortestText(DecimalNumber::FromFloat(value, 0), kFloatDisplayDigits);
}

namespace {
std::string EnsureDecimalPlace(std::string text) {
    if (text.find_first_of(".eEN") == std::string::npos && text.find("Infinity") == std::string::npos)
        text += ".0";
    return text;
}
}  // namespace

std::string FormatFloatJson(double value) {
    return EnsureDecimalPlace(FormatRoundTrip(value));
}

std::string FormatFloatJson(float value) {
    return EnsureDecimalPlace(FormatRoundTrip(value));
}

std::string FormatHex(uint64_t bits, int minDigits, bool upperCase) {
    const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    do {
        out.push_back(alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    const int wanted = ClampPrecision(minDigits);
    if (static_cast<int>(out.size()) < wanted) out.append(static_cast<size_t>(wanted) - out.size(), '0');
    std::reverse(out.begin(), out.end());
    return out;
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string FormatInvariant(double value, std::string_view format) {
    return FormatFloating(value, Source::Double, format);
}

std::string FormatInvariant(float value, std::string_view format) {
    return FormatFloating(static_cast<double>(value), Source::Float, format);
}

std::string FormatInvariant(int64_t value, std::string_view format) {
    return FormatInteger(value, static_cast<uint64_t>(value), format);
}

std::string FormatInvariant(int32_t value, std::string_view format) {
    return FormatInteger(value, static_cast<uint32_t>(value), format);
}

}  // namespace Engine
