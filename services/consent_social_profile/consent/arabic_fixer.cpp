/*
 * Turns UTF-8 Arabic into display form by handing ArabicFixerTool one line at a time. The
 * overloads that take options store them in the tool's shared statics before any line is shaped,
 * so a choice outlives its call and holds until something writes it again. The rtl overload with
 * false splits mixed text at blanks first and sends just the non-Latin runs down the same path.
 */
#include "services/consent_social_profile/consent/arabic_fixer.h"

#include <vector>

#include "services/consent_social_profile/consent/arabic_fixer_tool.h"
#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {
namespace {

// A word reads as Latin when its middle character is a Latin letter.
bool IsLatinWord(std::u32string_view word) {
    if (word.empty()) return false;
    // GDPR2 is tested at index 5 / 2 = 2, the P, so it is Latin; a1 is tested at index 1, a digit,
    // so it is not.
    char32_t middle = word[word.size() / 2];
    if (middle >= U'A' && middle <= U'Z') middle += U'a' - U'A';
    return middle >= U'a' && middle <= U'z';
}

}  // namespace

std::string ArabicFixer::Fix(std::string_view text) {
    return Fix(text, false, true, true);
}

// Leaves combineTashkeel alone, so the value last stored there still applies.
std::string ArabicFixer::Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers) {
    ArabicFixerTool::showTashkeel = showTashkeel;
    ArabicFixerTool::useHinduNumbers = useHinduNumbers;
    return FixWithStoredOptions(text);
}

std::string ArabicFixer::Fix(std::string_view text, bool showTashkeel, bool combineTashkeel,
                             bool useHinduNumbers) {
    ArabicFixerTool::combineTashkeel = combineTashkeel;
    return Fix(text, showTashkeel, useHinduNumbers);
}

std::string ArabicFixer::FixWithStoredOptions(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        out +=
            ArabicFixerTool::FixLine(text.substr(start, end == std::string_view::npos ? end : end - start));
        // Leaving only after the last piece is shaped keeps a final line break: "a\n" gives "a",
        // the break, then an empty line.
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

std::string ArabicFixer::Fix(std::string_view text, bool rtl) {
    if (rtl) return Fix(text);
    const std::u32string all = Utf8Text::Decode(text);
    std::string out;
    std::u32string run;
    // A run is shaped as a whole, not word by word, because the drawing order of its words depends
    // on the entire run.
    const auto flush = [&] {
        if (run.empty()) return;
        out += Fix(Utf8Text::Encode(run));
        out += ' ';
        run.clear();
    };
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(U' ', start);
        if (end == std::u32string::npos) end = all.size();
        const std::u32string_view word = std::u32string_view(all).substr(start, end - start);
        if (IsLatinWord(word)) {
            flush();
            out += Utf8Text::Encode(word);
            out += ' ';
        } else if (!word.empty()) {
            // Empty words never get here, so several blanks inside a run shrink to one.
            if (!run.empty()) run += U' ';
            run += word;
        }
        start = end + 1;
    }
    if (!run.empty()) out += Fix(Utf8Text::Encode(run));
    return out;
}

}  // namespace UCM
