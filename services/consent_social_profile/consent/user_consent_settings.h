#pragma once
#include <string>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "services/consent_social_profile/consent/version_number.h"

namespace UCM {

// The consent manager's settings asset ("Settings/UserConsentSettings"): the publisher's links,
// name and pictures for the terms window, the window template and the version of the terms
// texts that an acceptance is stored for. The addresses shipped are placeholders that a
// deployment's settings file replaces.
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

    void Visit(Engine::FieldVisitor& v);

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
    std::vector<std::string> _cmpCountryCodes;
    std::vector<std::string> _gdprRegionCountryCodes;
};

}  // namespace UCM
