#pragma once
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/color32.h"

namespace Engine {

// HTML-style colour texts, as the game's data and rich text write them.
//
// Parsing accepts "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" (hex digits in either case; a
// missing alpha is FF; a short digit is doubled, so "#F00" is "#FF0000") and the names red,
// cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, gray,
// black, orange, brown, maroon, green, olive, navy, teal, aqua and magenta (any case). Hex
// needs the '#'; anything else returns false and leaves the output unchanged.
//
// Formatting writes upper-case hex without '#': "FFFF00" or "FFFF0080". Float channels are
// clamped to [0, 1] and rounded to the nearest byte first.
class ColorUtility {
public:
    static bool TryParseHtmlString(std::string_view text, Color32& out);
    static bool TryParseHtmlString(std::string_view text, Color& out);
    static std::string ToHtmlStringRGB(const Color32& c);
    static std::string ToHtmlStringRGBA(const Color32& c);
    static std::string ToHtmlStringRGB(const Color& c) { return ToHtmlStringRGB(Color32(c)); }
    static std::string ToHtmlStringRGBA(const Color& c) { return ToHtmlStringRGBA(Color32(c)); }
};

}  // namespace Engine
