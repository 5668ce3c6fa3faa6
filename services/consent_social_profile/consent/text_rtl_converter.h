#pragma once
#include <string>
#include <string_view>

namespace UCM {

// Puts Hebrew text in drawing order for a renderer that lays glyphs left to right.
class TextRtlConverter {
public:
    // Every line reversed character by character, except that numbers and Latin words keep their
    // reading order (a version "1.0" or a year must not read backwards); brackets are mirrored.
    static std::string SwitchRTL(std::string_view text);
};

}  // namespace UCM
