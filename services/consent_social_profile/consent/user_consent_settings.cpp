#include "services/consent_social_profile/consent/user_consent_settings.h"

#include <fmt/core.h>

#include "engine/log/log.h"

namespace UCM {

VersionNumber UserConsentSettings::TermsPrivacyVersion() const {
    if (auto version = VersionNumber::Parse(termsPrivacyVersion)) return *version;
    Engine::Log::Error("[UserConsentSettings] TermsPrivacyVersion \"{}\" is no version; 1.0 is used",
                       termsPrivacyVersion);
    return VersionNumber(1, 0);
}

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
    v.Field("_cmpCountryCodes", _cmpCountryCodes);
    v.Field("_gdprRegionCountryCodes", _gdprRegionCountryCodes);
}

}  // namespace UCM
