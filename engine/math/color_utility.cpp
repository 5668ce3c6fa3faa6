/*
 * Translates between colours and their text form. Parsing branches on the first character: without
 * '#' the text is looked up in a name table, with it the digits are decoded into four bytes whose
 * alpha starts at 255. The byte version does the work and the float version converts its result.
 * Formatting appends two digits per channel, and the RGBA form extends the RGB one.
 */
#include "engine/math/color_utility.h"

#include <array>
#include <cctype>

#include "engine/text/number_parse.h"

namespace Engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 color;
};

// These values are separate from the constants in Color: "green" is (0, 128, 0) here, while
// Color::green() has a full green channel, which this table calls "lime".
constexpr std::array<NamedColor, 23> kNames{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
}};

// The lengths must match, so a name with spaces around it is not found. The casts are needed
// because std::tolower is undefined for negative char values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void AppendHex(std::string& out, uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The high four bits come first, so 165 is written as "A5".
    out.push_back(kDigits[v >> 4]);
    out.push_back(kDigits[v & 15]);
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color32& out) {
    // Must come before the look at text[0], which an empty view does not have.
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& n : kNames)
            if (EqualsIgnoreCase(n.name, text)) {
                out = n.color;
                return true;
            }
        return false;
    }
    const std::string_view hex = text.substr(1);
    std::array<int, 8> d{};
    // Stops at eight digits to stay within d. Longer texts are turned down by the size switch
    // below.
    for (size_t i = 0; i < hex.size() && i < d.size(); ++i)
        if ((d[i] = HexDigitValue(hex[i])) < 0) return false;
    std::array<uint8_t, 4> ch{0, 0, 0, 255};
    switch (hex.size()) {
        case 3:
        case 4:
            // Multiplying by 17 doubles the digit: A is 10, and 10 * 17 = 170 is AA.
            for (size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<uint8_t>(d[i] * 17);
            break;
        case 6:
        case 8:
            // Each pair of digits makes a byte, so "80" gives 8 * 16 + 0 = 128. With six digits
            // the loop ends before alpha, which keeps its 255.
            for (size_t i = 0; i < hex.size() / 2; ++i)
                ch[i] = static_cast<uint8_t>(d[2 * i] * 16 + d[2 * i + 1]);
            break;
        default:
            return false;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    // Parsing into a local leaves out untouched on failure.
    Color32 c;
    if (!TryParseHtmlString(text, c)) return false;
    out = c;
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color32& c) {
    std::string s;
    s.reserve(6);
    AppendHex(s, c.r);
    AppendHex(s, c.g);
    AppendHex(s, c.b);
    return s;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color32& c) {
    std::string s = ToHtmlStringRGB(c);
    AppendHex(s, c.a);
    return s;
}

}  // namespace Engine
