#pragma once
#include <string>
#include <string_view>

namespace UCM {

// Converts Unicode Devanagari to the glyph codes of a legacy Devanagari display font (the Kruti
// Dev 010 layout): the short-i sign moves before its consonant cluster, a reph moves behind the
// letter it sits on, and every sequence becomes its glyph string. Only a font in that layout
// draws the result; a Unicode font draws the Unicode text itself.
class UnicodeToKruti {
public:
    static std::string Convert(std::string_view text);
    // `source` with only the first occurrence of `find` replaced (unchanged when absent or when
    // `find` is empty).
    static std::string ReplaceFirstOccurrence(std::string_view source, std::string_view find,
                                              std::string_view replace);
};

}  // namespace UCM
