#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace Engine {

// How a run of characters is set: the tags in force at it.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    int size = 14;
    // Set inside <color=...>; the text's own colour otherwise.
    std::optional<Color> color;
};

// One character to set, with its style.
struct StyledChar {
    char32_t codepoint = 0;
    TextStyle style;
};

// Reads the rich-text tags texts carry: <b>, <i>, <color=#rrggbb|#rrggbbaa|#rgb|name>, <size=n>,
// <material=...> (no effect), each closed by its </...>. Exactly the tags RichText::StripTags
// drops are tags here; text that only looks like one ("a < b") stays as written.
class RichTextParser {
public:
    // The characters of UTF-8 text with their styles; tags are read only when richText.
    static std::vector<StyledChar> Parse(std::string_view text, const TextStyle& base, bool richText);
    // A colour tag's value; empty when it is not one.
    static std::optional<Color> ParseColor(std::string_view value);
    // Decodes one UTF-8 code point at `at`, moving past it (a broken byte reads as U+FFFD).
    static char32_t DecodeUtf8(std::string_view text, size_t& at);
};

}  // namespace Engine
