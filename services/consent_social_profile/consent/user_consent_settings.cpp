/*
 * Checks the consent settings and keeps their list of countries that need the consent form up to
 * date. UpdateCountries takes the stored list when it was saved today, else asks the network; when
 * that brings nothing usable it falls back to the stored list of whatever age, or leaves the list
 * already in the settings. The store holds the comma-separated text, so stored and downloaded
 * lists both pass through SplitCountryCodes before they replace _cmpCountryCodes, which
 * IsCmpRequiredForCountry searches.
 */
#include "services/consent_social_profile/consent/user_consent_settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "services/consent_social_profile/consent/consent_environment.h"
#include "services/consent_social_profile/consent/region_code.h"
#include "services/consent_social_profile/consent/user_consent_log.h"

namespace UCM {

// Nothing is remembered between calls, so a bad text is parsed and logged again on each one. A
// lone "2" counts as bad, because Parse wants at least two parts.
VersionNumber UserConsentSettings::TermsPrivacyVersion() const {
    if (auto version = VersionNumber::Parse(termsPrivacyVersion)) return *version;
    Engine::Log::Error("[UserConsentSettings] TermsPrivacyVersion \"{}\" is no version; 1.0 is used",
                       termsPrivacyVersion);
    return VersionNumber(1, 0);
}

// The comparison is exact and SplitCountryCodes stores lower-case entries, so callers must pass
// "de", not "DE". An empty code gives false.
bool UserConsentSettings::IsCmpRequiredForCountry(const std::string& code) const {
    return !code.empty() && std::find(_cmpCountryCodes.begin(), _cmpCountryCodes.end(), code) != _cmpCountryCodes.end();
}

// UpdateCountries does not touch this list, so a download can change the answer above but not this
// one. The built-in lists differ too: "br" is only in the consent-form list.
bool UserConsentSettings::IsCountryInGdprRegion(const std::string& code) const {
    return !code.empty() &&
           std::find(_gdprRegionCountryCodes.begin(), _gdprRegionCountryCodes.end(), code) !=
               _gdprRegionCountryCodes.end();
}

// One pass notes which step was seen before which, and the rules are tested afterwards. With
// "GdprStep", "AttStep", "CmpStep" the second entry sets att while cmp is still false, so
// attAfterCmp stays false and the last rule throws. A repeated step needs only one occurrence in
// the right place, and names not listed here are ignored.
void UserConsentSettings::CheckSteps() const {
    bool gdpr = false, gdprFirst = false, cmp = false, cmpAfterGdpr = false, att = false, attAfterCmp = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& step = steps[i];
        if (step == "GdprStep") {
            gdpr = true;
            if (i == 0) gdprFirst = true;
        } else if (step == "CmpStep") {
            cmp = true;
            if (gdprFirst) cmpAfterGdpr = true;
        } else if (step == "AttStep" || step == "PrewarmedAttStep") {
            att = true;
            if (cmp) attAfterCmp = true;
        }
    }
    const auto fail = [](std::string_view message) {
        throw std::runtime_error(std::string(UserConsentLog::kPrefix) + std::string(message));
    };
    // Presence is tested before order, because a missing step leaves its order flag false as well
    // and would otherwise be reported as misplaced.
    if (!gdpr) fail("GDPR step is required!");
    if (!gdprFirst) fail("GDPR step should be first!");
    if (!cmp) fail("CMP step is required!");
    if (!cmpAfterGdpr) fail("CMP step should be after GDPR step!");
    if (!att) fail("ATT step is required for IOS 14.5+!");
    if (!attAfterCmp) fail("ATT step should be after CMP step!");
}

// For "at, be" the first comma is at 2, giving "at"; the search from 3 finds none, so the end of
// the text (6) stands in and " be" is taken. start then becomes 7, past the size, and the loop
// ends.
std::vector<std::string> UserConsentSettings::SplitCountryCodes(const std::string& text, size_t* dropped) {
    std::vector<std::string> codes;
    size_t skipped = 0;
    size_t start = 0;
    // The test is <= so that the empty entry after a trailing comma is visited too; an empty text
    // likewise counts as one entry.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        // Entries come as typed by hand ("at, be"): each is trimmed and lower-cased, and one that is
        // no code is left out rather than kept as an entry no region can match.
        if (auto code = RegionUtility::Runtime::NormalizeCountryCode(std::string_view(text).substr(start, comma - start)))
            codes.push_back(*code);
        else
            ++skipped;
        start = comma + 1;
    }
    if (dropped) *dropped = skipped;
    return codes;
}

namespace {

// The fallback for each failed download. The stored date is not looked at, since an old list is
// still preferred to the built-in one; with no stored list the settings stay as they are.
void UseCachedCmpCountriesList(UserConsentSettings& settings, Engine::Prefs& prefs) {
    if (!prefs.HasKey(UserConsentSettings::CountryCodesKey)) {
        UserConsentLog::Log("Using built-in CMP countries list");
        return;
    }
    const std::string cached = prefs.GetString(UserConsentSettings::CountryCodesKey);
    settings._cmpCountryCodes = UserConsentSettings::SplitCountryCodes(cached);
    UserConsentLog::Log("Using cached CMP countries list from " + std::string(prefs.file().filename()) + ": " +
                        RegionUtility::Runtime::Preview(cached, settings.PreviewChars()));
}

}  // namespace

// Both parameters are taken by value, so the coroutine holds its own copies while it is suspended
// between frames. The result goes into the shared settings object, where other holders see it.
Engine::Task<void> UserConsentSettings::UpdateCountries(std::shared_ptr<UserConsentSettings> settings,
                                                         ConsentEnvironment environment) {
    using RegionUtility::Runtime::AddressForLog;
    using RegionUtility::Runtime::Preview;
    Engine::Prefs& prefs = *environment.prefs;
    UserConsentLog::Log("Try update CMP countries list.");
    // Both keys must be present and the stored date must equal today's local date as text.
    // bypassDailyCaches skips this shortcut but not the later fallbacks to the stored list.
    if (!environment.bypassDailyCaches && prefs.HasKey(CountryCodesKey) && prefs.HasKey(CountryCodesDateKey) &&
        prefs.GetString(CountryCodesDateKey) == environment.LocalDate()) {
        settings->_cmpCountryCodes = SplitCountryCodes(prefs.GetString(CountryCodesKey));
        UserConsentLog::Log("Using cached CMP countries list, since last update was today");
        co_return;
    }
    if (!environment.InternetReachable()) {
        UserConsentLog::Log("Can't download CMP countries list, no internet connection, using cached one");
        UseCachedCmpCountriesList(*settings, prefs);
        co_return;
    }
    if (settings->UrlCmpCountriesList.rfind("https://", 0) != 0) {
        UserConsentLog::Log("Failed to download CMP countries list: the address " +
                            AddressForLog(settings->UrlCmpCountriesList) + " is not https");
        UseCachedCmpCountriesList(*settings, prefs);
        co_return;
    }
    Engine::Task<Platform::HttpGetResult> request =
        environment.httpGet(settings->UrlCmpCountriesList, settings->RequestTimeoutSeconds);
    // The request gets the time limit too, but this loop measures it again with its own clock, so
    // a request that does not complete cannot hold the flow. With the default of 7 seconds it
    // gives up on the first frame where more than 7 have passed.
    const double started = environment.RealtimeSinceStartup();
    while (!request.IsCompleted()) {
        if (environment.RealtimeSinceStartup() - started > settings->RequestTimeoutSeconds) {
            UserConsentLog::Log("UpdateCountries: manual timeout");
            UseCachedCmpCountriesList(*settings, prefs);
            co_return;
        }
        co_await environment.NextFrame();
    }
    const Platform::HttpGetResult result = co_await request;
    if (!result.ok) {
        UserConsentLog::Log("Failed to download CMP countries list: " + (result.error.empty() ? "unknown" : result.error));
        UseCachedCmpCountriesList(*settings, prefs);
        co_return;
    }
    std::string body = result.body;
    // A body of nothing but blanks becomes empty here, and "at,be\r\n" becomes "at,be". Once a
    // first non-blank is found, a last one exists, so the length cannot go wrong.
    const size_t first = body.find_first_not_of(" \t\r\n");
    body = first == std::string::npos ? std::string() : body.substr(first, body.find_last_not_of(" \t\r\n") - first + 1);
    size_t dropped = 0;
    std::vector<std::string> codes = SplitCountryCodes(body, &dropped);
    // A reply without one valid code must not replace the list: with an empty one,
    // IsCmpRequiredForCountry would say false for every country.
    if (codes.empty()) {
        UserConsentLog::LogWarning("Downloaded CMP countries list is empty");
        UseCachedCmpCountriesList(*settings, prefs);
        co_return;
    }
    settings->_cmpCountryCodes = std::move(codes);
    UserConsentLog::Log("Using downloaded country list: " + Preview(body, settings->PreviewChars()));
    if (dropped > 0)
        UserConsentLog::LogWarning(fmt::format("{} entries of the downloaded country list are no country codes",
                                               dropped));
    // Stored as received (trimmed): what the server said stays readable in the store.
    prefs.SetString(CountryCodesKey, body);
    // The date is written only after a usable download, so a failed attempt leaves the next call
    // free to try the network again. Save comes after both values, which the same-day test needs
    // together.
    prefs.SetString(CountryCodesDateKey, environment.LocalDate());
    prefs.Save();
    UserConsentLog::Log("CMP countries list updated and saved to " + std::string(prefs.file().filename()));
}

// The quoted names are what the visitor sees, and two differ in case from their members:
// "TermsPrivacyVersion" and "PopupTemplate". Renaming a member must leave its quoted name alone,
// or existing settings would no longer match it.
void UserConsentSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("termsLink", termsLink);
    v.Field("privacyLink", privacyLink);
    v.Field("termsLinkIos", termsLinkIos);
    v.Field("privacyLinkIos", privacyLinkIos);
    v.Field("companyName", companyName);
    v.Field("companyLogo", companyLogo);
    v.Field("companyNameIos", companyNameIos);
    v.Field("companyLogoIos", companyLogoIos);
    v.Field("TermsPrivacyVersion", termsPrivacyVersion);
    v.Field("droskLogo", droskLogo);
    v.Field("PopupTemplate", popupTemplate);
    v.Field("initStep", initStep);
    v.Field("prewarmedAttUcmStep", prewarmedAttUcmStep);
    v.Field("settingsCmpStep", settingsCmpStep);
    v.Field("steps", steps);
    v.Field("MaxTimeWaitingInit", MaxTimeWaitingInit);
    v.Field("MaxTimeWaitingCmp", MaxTimeWaitingCmp);
    v.Field("MaxTimeWaitingFormLoad", MaxTimeWaitingFormLoad);
    v.Field("GeoIpUrl", GeoIpUrl);
    v.Field("UrlCmpCountriesList", UrlCmpCountriesList);
    v.Field("RequestTimeoutSeconds", RequestTimeoutSeconds);
    v.Field("LogBodyPreviewChars", LogBodyPreviewChars);
    v.Field("_cmpCountryCodes", _cmpCountryCodes);
    v.Field("_gdprRegionCountryCodes", _gdprRegionCountryCodes);
}

}  // namespace UCM
