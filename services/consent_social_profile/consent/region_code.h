#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routines/task.h"
#include "services/consent_social_profile/consent/consent_environment.h"

namespace UCM {
class UserConsentSettings;
}

namespace UCM::RegionUtility::Runtime {

// The region lookup's answer: the one member the game reads.
struct GeoIpResponse {
    std::string country_code;
};

// The device's country, from the publisher's region-lookup endpoint, cached in the preferences
// for the calendar day. Whatever the network or the store holds, only a two-letter code comes out.
class RegionCode {
public:
    static constexpr const char* PrefKey = "CMP_region_code";
    static constexpr const char* DateKey = "CMP_date_country_fetched";

    // The device's region code, or the cached one, or empty when neither is known.
    static Engine::Task<std::string> Get(std::shared_ptr<const UserConsentSettings> settings,
                                         ConsentEnvironment environment);
    static void ClearCache(Engine::Prefs& prefs);
    // Not empty and exactly two characters.
    static bool IsValid(std::string_view code);
};

// Exactly two ASCII letters once blanks around them are trimmed, in lower case; nothing else.
std::optional<std::string> NormalizeCountryCode(std::string_view text);
// "<empty>" for nothing; line breaks as blanks; past `limit` characters cut and ended with "...".
std::string Preview(std::string_view text, size_t limit);
// The address without its query string or fragment, for log lines.
std::string AddressForLog(std::string_view url);

}  // namespace UCM::RegionUtility::Runtime
