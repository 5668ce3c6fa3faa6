#pragma once
#include <string>
#include <string_view>

namespace UCM {

// Shapes one line of Arabic for a renderer that neither joins letters nor lays out right to
// left: each letter gets its joined presentation form, lam with alef becomes one ligature, and
// the line comes out in drawing order. The options are shared by every caller (main thread).
class ArabicFixerTool {
public:
    // Keep the diacritics (fatha, shadda, ...) on their letters instead of dropping them.
    static bool showTashkeel;
    // Drop the ready-made shadda-with-vowel marks (U+FC60 to U+FC62) with the other diacritics.
    static bool combineTashkeel;
    // Write digits as Arabic-Indic digits.
    static bool useHinduNumbers;

    // One line (no line breaks) of UTF-8 in reading order, shaped and in drawing order.
    static std::string FixLine(std::string_view line);
    static std::u32string FixLine(std::u32string_view line);
};

}  // namespace UCM
