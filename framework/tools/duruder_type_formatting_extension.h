#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/game/signal_enums.h"
#include "framework/tools/analytics_value_types.h"

namespace Bowfolk {

// The wording of ad formats, ad results, flags, texts, currency kinds and step numbers in the
// game's analytics events: lower case, '_' for '-', invariant digits.
struct DuruderTypeFormattingExtension {
    // "watched", "clicked", or "canceled" for every other ending.
    static std::string ToDuruderFormat(AdWatchResult result);
    // "interstitial", "rewarded", "banner", or "unknown".
    static std::string ToDuruderFormat(AdFormat format);
    // Lower-cased, every '-' made '_'. Only ASCII letters change case.
    static std::string ToDuruderFormat(std::string_view text);
    static std::string ToDuruderFormat(const char* text) { return ToDuruderFormat(std::string_view(text)); }
    // "true" or "false".
    static std::string ToDuruderFormat(bool flag);
    // "ads" for an upgrade after a rewarded advertisement, else the kind's name as a text above
    // ("coins").
    static std::string ToDuruderFormat(Signals::CurrencyType currency);
    // At least two digits: "07", "12", "123".
    static std::string ToDuruderNumeric00(int32_t number);
};

}  // namespace Bowfolk
