#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The rich-text tags texts keep in their strings: <b>, <i>, <color=#rrggbb|name>, <size=n>, and
// <space=n> (room of n units before what follows; no closing tag).
class RichText {
public:
    // The text without its tags; text that only looks like a tag ("a < b") stays.
    static std::string StripTags(std::string_view text);
    // The number of characters (UTF-8 code points) a text shows.
    static size_t GlyphCount(std::string_view plainText);
};

}  // namespace Engine
