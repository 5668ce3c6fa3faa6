/*
 * Turns the raw texts of one language record into what the window draws. Header and button texts
 * go through Short, which picks the treatment by language. Description first puts the company name
 * in, then reverses the Hebrew text, or shapes and cuts the Arabic one line by line; other
 * languages are only trimmed. Nothing is cached, so each call prepares its text afresh from the
 * record.
 */
#include "services/consent_social_profile/consent/user_consent_language.h"

#include <vector>

#include "services/consent_social_profile/consent/arabic_fixer.h"
#include "services/consent_social_profile/consent/text_rtl_converter.h"
#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {
namespace {

// "de-at" gives "de"; without a dash find returns npos and the whole code is kept.
std::string_view BeforeDash(std::string_view iso) {
    return iso.substr(0, iso.find('-'));
}

// Changes A to Z only and leaves other bytes alone, independent of the C locale, which is enough
// for language codes.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Gives one line more than there are breaks, so an empty text yields one empty line and a final
// break yields an empty last line.
std::vector<std::u32string> SplitLines(const std::u32string& text) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(U'\n', start);
        lines.push_back(text.substr(start, end == std::u32string::npos ? end : end - start));
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}

// One shaped line of the description cut where the company name starts (and, for a long name,
// after it) and where tah first stands; the pieces are in drawing order, so the one drawn
// rightmost is read first and goes on top.
std::u32string CutShapedLine(std::u32string line, const std::u32string& company) {
    // The break goes one character before the name's first letter, so that character stays with
    // the name. Example: "abXYcd" with the name "XY" finds X at 2, becomes "a" and "bXYcd", and
    // returns "bXYcd", then "a", each with a break behind it.
    if (!company.empty()) {
        const size_t first = line.find(company.front());
        if (first != std::u32string::npos && first >= 1) line.insert(first - 1, 1, U'\n');
        // A name of 12 or more code points also gets a break behind its last letter, so the text
        // to its right becomes a piece of its own.
        if (company.size() >= 12) {
            const size_t last = line.rfind(company.back());
            if (last != std::u32string::npos) line.insert(last + 1, 1, U'\n');
        }
    }
    // Searched after the name's breaks are in, so the index already counts them. A tah at the very
    // start needs no cut.
    const size_t tah = line.find(U'\u0637');
    if (tah != std::u32string::npos && tah >= 1) line.insert(tah - 1, 1, U'\n');
    std::u32string out;
    const std::vector<std::u32string> pieces = SplitLines(line);
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        // Two breaks in a row, or one at an end, leave an empty piece, which would otherwise show
        // as a blank line.
        if (piece->empty()) continue;
        out += *piece;
        out += U'\n';
    }
    return out;
}

}  // namespace

std::string TrimText(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlank);
    // A text of blanks only has to leave here, since substr throws when it starts at npos.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlank) - first + 1));
}

// The search runs over the source text and goes on behind each placeholder, so a company name that
// itself holds the placeholder is not expanded again.
std::string ReplaceCompany(std::string_view text, std::string_view companyName) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(UserConsentLanguage::PlaceholderCompany, start);
        out += text.substr(start, at == std::string_view::npos ? at : at - start);
        if (at == std::string_view::npos) break;
        out += companyName;
        start = at + UserConsentLanguage::PlaceholderCompany.size();
    }
    return out;
}

// Both sides are cut and lowered: "pt-br" matches a "pt-PT" record, and "ar" matches "ar".
bool UserConsentLanguage::FallbackIso(std::string_view iso) const {
    return Lower(BeforeDash(iso)) == Lower(BeforeDash(languageIso));
}

// Hebrew is trimmed before it is reversed. The Arabic result is not trimmed here; the localization
// trims button texts again once they come back.
std::string UserConsentLanguage::Short(const std::string& text) const {
    if (IsArabic()) return ArabicFixer::Fix(text, false, true);
    if (IsHebrew()) return TextRtlConverter::SwitchRTL(TrimText(text));
    return TrimText(text);
}

std::string UserConsentLanguage::Accept(bool) const {
    return Short(GDPRAcceptButton);
}

std::string UserConsentLanguage::Header(bool) const {
    return Short(GDPRHeader);
}

std::string UserConsentLanguage::Terms(bool) const {
    return Short(GDPRTermsButton);
}

std::string UserConsentLanguage::Privacy(bool) const {
    return Short(GDPRPrivacyButton);
}

std::string_view UserConsentLanguage::BuiltInHebrewDescription() {
    return "ברוכים הבאים ל-Ombrel!\n"
           "אנא קראו ואשרו את תנאי השימוש\n"
           "ואת מדיניות הפרטיות כדי לשחק.";
}

// The name goes in before any reversing or shaping, so it is laid out together with the text
// around it. In Hebrew the record's own description is not used.
std::string UserConsentLanguage::Description(std::string_view companyName, bool) const {
    if (IsHebrew()) {
        std::string text(BuiltInHebrewDescription());
        const size_t at = text.find(kBuiltInHebrewCompany);
        if (at != std::string::npos) text.replace(at, kBuiltInHebrewCompany.size(), companyName);
        return TextRtlConverter::SwitchRTL(text);
    }
    if (!IsArabic()) return TrimText(ReplaceCompany(GDPRDescription, companyName));
    // Each line of the record is shaped and cut on its own, so the record's lines keep their
    // order from top to bottom.
    const std::u32string company = Utf8Text::Decode(companyName);
    // CutShapedLine ends each piece with a break, so the lines are joined without a separator and
    // the result ends with one.
    std::u32string out;
    for (const std::u32string& line :
         SplitLines(Utf8Text::Decode(TrimText(ReplaceCompany(GDPRDescription, companyName)))))
        out += CutShapedLine(Utf8Text::Decode(ArabicFixer::Fix(Utf8Text::Encode(line), true)), company);
    return Utf8Text::Encode(out);
}

// A text added to the record has to be listed here too, or the visitor does not see it.
void UserConsentLanguage::Visit(Engine::FieldVisitor& v) {
    v.Field("languageIso", languageIso);
    v.Field("GDPRDescription", GDPRDescription);
    v.Field("GDPRAcceptButton", GDPRAcceptButton);
    v.Field("GDPRHeader", GDPRHeader);
    v.Field("GDPRTermsButton", GDPRTermsButton);
    v.Field("GDPRPrivacyButton", GDPRPrivacyButton);
}

}  // namespace UCM
