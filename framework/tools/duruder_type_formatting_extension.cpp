/*
 * Turns enums, flags, texts and numbers into the fixed spellings used in analytics events. The
 * overloads are independent, except that a named currency kind passes through the text overload to
 * get its final form.
 */
#include "framework/tools/duruder_type_formatting_extension.h"

#include "engine/text/number_format.h"

namespace Bowfolk {

std::string DuruderTypeFormattingExtension::ToDuruderFormat(AdWatchResult result) {
    switch (result) {
        case AdWatchResult::Watched:
            return "watched";
        case AdWatchResult::Clicked:
            return "clicked";
        default:
            return "canceled";
    }
}

std::string DuruderTypeFormattingExtension::ToDuruderFormat(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    // Reached when the value matches no case above.
    return "unknown";
}

std::string DuruderTypeFormattingExtension::ToDuruderFormat(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // Works byte by byte on a copy, so digits, underscores and non-ASCII bytes pass through
        // unchanged: "Rewarded-Video" becomes "rewarded_video".
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '-')
            c = '_';
    }
    return result;
}

std::string DuruderTypeFormattingExtension::ToDuruderFormat(bool flag) {
    return flag ? "true" : "false";
}

std::string DuruderTypeFormattingExtension::ToDuruderFormat(Signals::CurrencyType currency) {
    // Tested before the name lookup, otherwise this kind would be reported under its enumerator's
    // name.
    if (currency == Signals::CurrencyType::Free) return "ads";
    const auto number = static_cast<int32_t>(currency);
    if (const Engine::EnumEntry* entry = FieldEnumNames(currency).FindValue(number))
        return ToDuruderFormat(entry->name);
    // A value without a name is spelled as its number.
    return Engine::FormatInvariant(number, "D");
}

std::string DuruderTypeFormattingExtension::ToDuruderNumeric00(int32_t number) {
    return Engine::FormatInvariant(number, "00");
}

}  // namespace Bowfolk
