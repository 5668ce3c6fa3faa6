#include "engine/text/custom_number_format.h"

#include <vector>

namespace Engine {
namespace {

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030 in UTF-8

bool IsPerMilleAt(std::string_view format, size_t i) {
    return format.substr(i, kPerMille.size()) == kPerMille;
}

// Index where section `section` (0 positive, 1 negative, 2 zero) starts; 0 when the
// pattern has no such section or it is empty, so the first section serves.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != ';') return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (exponent < 0) {
        out.push_back('-');
        exponent = -exponent;
    } else if (positiveSign) {
        out.push_back('+');
    }
    std::string text = std::to_string(exponent);
    if (static_cast<int>(text.size()) < minDigits)
        out.append(static_cast<size_t>(minDigits) - text.size(), '0');
    out += text;
}

// What one pass over a section's placeholders found.
struct SectionShape {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;
};

SectionShape ScanSection(std::string_view format, size_t section) {
    SectionShape s;
    size_t src = section;
    while (src < format.size() && format[src] != ';') {
        if (IsPerMilleAt(format, src)) {
            s.scaleAdjust += 3;
            src += kPerMille.size();
            continue;
        }
        const char ch = format[src++];
        switch (ch) {
            case '#':
                s.digitCount++;
                break;
            case '0':
                if (s.firstDigit == 0x7FFFFFFF) s.firstDigit = s.digitCount;
                s.digitCount++;
                s.lastDigit = s.digitCount;
                break;
            case '.':
                if (s.decimalPos < 0) s.decimalPos = s.digitCount;
                break;
            case ',':
                if (s.digitCount > 0 && s.decimalPos < 0) {
                    if (s.thousandPos >= 0) {
                        if (s.thousandPos == s.digitCount) {
                            s.thousandCount++;
                            break;
                        }
                        s.thousandSeps = true;
                    }
                    s.thousandPos = s.digitCount;
                    s.thousandCount = 1;
                }
                break;
            case '%':
                s.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case 'E':
            case 'e':
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                     format[src + 1] == '0')) {
                    while (++src < format.size() && format[src] == '0') {
                    }
                    s.scientific = true;
                }
                break;
            default:
                break;
        }
    }
    if (s.decimalPos < 0) s.decimalPos = s.digitCount;
    if (s.thousandPos >= 0) {
        if (s.thousandPos == s.decimalPos) {
            s.scaleAdjust -= s.thousandCount * 3;
        } else {
            s.thousandSeps = true;
        }
    }
    return s;
}

}  // namespace

std::string FormatCustomPattern(DecimalNumber number, std::string_view format) {
    size_t section = FindSection(format, number.IsZero() ? 2 : (number.negative ? 1 : 0));
    SectionShape s;
    while (true) {
        s = ScanSection(format, section);
        if (!number.IsZero()) {
            number.scale += s.scaleAdjust;
            const int pos = s.scientific ? s.digitCount : number.scale + s.digitCount - s.decimalPos;
            number.RoundAt(pos);
            if (number.IsZero()) {
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    const int firstDigit = s.firstDigit < s.decimalPos ? s.decimalPos - s.firstDigit : 0;
    const int lastDigit = s.lastDigit > s.decimalPos ? s.decimalPos - s.lastDigit : 0;
    int digPos;
    int adjust;
    if (s.scientific) {
        digPos = s.decimalPos;
        adjust = 0;
    } else {
        digPos = number.scale > s.decimalPos ? number.scale : s.decimalPos;
        adjust = number.scale - s.decimalPos;
    }

    // Positions (counted in integer digits from the point) after which a group separator
    // goes; used from the back as digits are written from the front.
    std::vector<int> separatorPositions;
    if (s.thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int total = 3; numDigits > total; total += 3) separatorPositions.push_back(total);
    }
    int separatorIndex = static_cast<int>(separatorPositions.size()) - 1;

    std::string out;
    if (number.negative && section == 0) out.push_back('-');

    const std::string& digits = number.digits;
    size_t cur = 0;
    auto nextDigit = [&]() -> char { return cur < digits.size() ? digits[cur] : '\0'; };
    auto maybeSeparator = [&]() {
        if (s.thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            digPos == separatorPositions[static_cast<size_t>(separatorIndex)] + 1) {
            out.push_back(',');
            --separatorIndex;
        }
    };
    bool decimalWritten = false;
    bool scientific = s.scientific;

    size_t src = section;
    while (src < format.size() && format[src] != ';') {
        if (IsPerMilleAt(format, src)) {
            out += kPerMille;
            src += kPerMille.size();
            continue;
        }
        char ch = format[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: all the extra ones go before the first.
            while (adjust > 0) {
                const char d = nextDigit();
                out.push_back(d != '\0' ? digits[cur++] : '0');
                maybeSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                if (adjust < 0) {
                    ++adjust;
                    ch = digPos <= firstDigit ? '0' : '\0';
                } else {
                    const char d = nextDigit();
                    if (d != '\0') {
                        ch = d;
                        ++cur;
                    } else {
                        ch = digPos > lastDigit ? '0' : '\0';
                    }
                }
                if (ch != '\0') {
                    out.push_back(ch);
                    maybeSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;  // repeated points are not echoed
                if (lastDigit < 0 || (s.decimalPos < s.digitCount && nextDigit() != '\0')) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case '%':
                out.push_back('%');
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out.push_back(format[src++]);
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out.push_back(format[src++]);
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out.push_back(ch);
                    if (src < format.size()) {
                        if (format[src] == '+' || format[src] == '-') out.push_back(format[src++]);
                        while (src < format.size() && format[src] == '0') out.push_back(format[src++]);
                    }
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (src < format.size() && format[src] == '0') {
                    ++minDigits;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                } else {
                    out.push_back(ch);
                    break;
                }
                while (++src < format.size() && format[src] == '0') ++minDigits;
                if (minDigits > 10) minDigits = 10;
                const int exponent = number.IsZero() ? 0 : number.scale - s.decimalPos;
                AppendExponent(out, exponent, ch, minDigits, positiveSign);
                scientific = false;
                break;
            }
            default:
                out.push_back(ch);
                break;
        }
    }
    return out;
}

}  // namespace Engine
