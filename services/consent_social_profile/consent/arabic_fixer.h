#pragma once
#include <string>
#include <string_view>

namespace UCM {

// Prepares Arabic text for display: every line shaped and put in drawing order by
// ArabicFixerTool, the lines kept in their order. Options given here become the tool's shared
// options.
class ArabicFixer {
public:
    // Diacritics dropped, Arabic-Indic digits.
    static std::string Fix(std::string_view text);
    // With rtl false, words of lower-case Latin stay as they are (each followed by a blank) and
    // only the runs of other words between them are shaped; with rtl true, Fix(text).
    static std::string Fix(std::string_view text, bool rtl);
    static std::string Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers);
    static std::string Fix(std::string_view text, bool showTashkeel, bool combineTashkeel,
                           bool useHinduNumbers);

private:
    static std::string FixWithStoredOptions(std::string_view text);
};

}  // namespace UCM
