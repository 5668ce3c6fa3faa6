#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/task.h"
#include "engine/serialization/field_visitor.h"
#include "services/consent_social_profile/consent/version_number.h"

namespace UCM {

struct ConsentEnvironment;

// The consent manager's settings asset ("Settings/UserConsentSettings"): the publisher's links,
// name and pictures for the terms window, the window template and the version of the terms
// texts that an acceptance is stored for; the consent steps in their running order and their
// time limits; the region lookup and the list of countries that need the consent form. The
// addresses shipped are placeholders that a deployment's settings file replaces.
class UserConsentSettings {
public:
    static constexpr const char* GdprSettingsFileName = "UserConsentSettings";
    static constexpr const char* kAssetName = "Settings/UserConsentSettings";

    const std::string& TermsLink() const { return termsLink; }
    const std::string& PrivacyLink() const { return privacyLink; }
    const std::string& CompanyName() const { return companyName; }
    // Sprite names; empty when there is no picture.
    const std::string& CompanyLogo() const { return companyLogo; }
    const std::string& TopImage() const { return droskLogo; }
    // The template key of the terms window.
    const std::string& PopupTemplate() const { return popupTemplate; }
    // A text that is no version gives 1.0, with one error line.
    VersionNumber TermsPrivacyVersion() const;
    void SetTermsPrivacyVersion(const VersionNumber& version) { termsPrivacyVersion = version.ToString(); }
    const std::vector<std::string>& CmpCountryCodes() const { return _cmpCountryCodes; }
    const std::vector<std::string>& GdprRegionCountryCodes() const { return _gdprRegionCountryCodes; }
    const std::vector<std::string>& Steps() const { return steps; }
    size_t PreviewChars() const { return LogBodyPreviewChars > 0 ? static_cast<size_t>(LogBodyPreviewChars) : 0; }

    // Whether the code is a whole entry of the consent-form list (or of the GDPR region's).
    bool IsCmpRequiredForCountry(const std::string& code) const;
    bool IsCountryInGdprRegion(const std::string& code) const;
    // Throws std::runtime_error with the first rule the step list breaks: a GDPR step first, a
    // CMP step after it, a tracking-authorisation step after that.
    void CheckSteps() const;
    // Refreshes the consent-form list from the network, or the day's cache, or keeps the built-in
    // one; every entry is a trimmed lower-case two-letter code.
    static Engine::Task<void> UpdateCountries(std::shared_ptr<UserConsentSettings> settings,
                                              ConsentEnvironment environment);
    // The entries of a comma-separated list that are country codes; `dropped` counts the others.
    static std::vector<std::string> SplitCountryCodes(const std::string& text, size_t* dropped = nullptr);

    void Visit(Engine::FieldVisitor& v);

    static constexpr const char* CountryCodesKey = "CMP_CountryCodes";
    static constexpr const char* CountryCodesDateKey = "CMP_CountryCodesDate";

    std::string termsLink = "https://example.com/terms";
    std::string privacyLink = "https://example.com/privacy";
    // The other mobile platform's; not read here.
    std::string termsLinkIos;
    std::string privacyLinkIos;
    std::string companyName = "Bowfolk";
    std::string companyLogo;
    std::string companyNameIos;
    std::string companyLogoIos;
    std::string termsPrivacyVersion = "1.0";
    std::string droskLogo;
    std::string popupTemplate = "UI/Screens/GDPRWindow";
    // The step types by name, as the flow runs them.
    std::string initStep = "InitStep";
    std::string prewarmedAttUcmStep = "PrewarmedAttStep";
    std::string settingsCmpStep = "SettingsCmpStep";
    std::vector<std::string> steps{"GdprStep", "CmpStep", "PrewarmedAttStep"};
    // Seconds of unscaled time a step waits for the consent SDK.
    float MaxTimeWaitingInit = 15.0f;
    float MaxTimeWaitingCmp = 20.0f;
    float MaxTimeWaitingFormLoad = 20.0f;
    // The region lookup (a JSON object with country_code) and the consent-form country list
    // (codes separated by commas).
    std::string GeoIpUrl = "https://consent.example.com/bowfolk/geoip";
    std::string UrlCmpCountriesList = "https://consent.example.com/bowfolk/cmp-countries.txt";
    float RequestTimeoutSeconds = 7.0f;
    int LogBodyPreviewChars = 300;
    std::vector<std::string> _cmpCountryCodes{"at", "be", "bg", "hr", "cy", "cz", "dk", "ee", "fi",
                                              "fr", "de", "gr", "hu", "ie", "it", "lv", "lt", "lu",
                                              "mt", "nl", "pl", "pt", "ro", "sk", "si", "es", "se",
                                              "uk", "gb", "no", "li", "is", "br", "ch"};
    std::vector<std::string> _gdprRegionCountryCodes{"at", "be", "bg", "hr", "cy", "cz", "dk", "ee", "fi",
                                                     "fr", "de", "gr", "hu", "ie", "it", "lv", "lt", "lu",
                                                     "mt", "nl", "pl", "pt", "ro", "sk", "si", "es", "se",
                                                     "uk", "gb", "no", "li", "is", "ch"};
};

}  // namespace UCM
