#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "services/consent_social_profile/consent/user_consent_language.h"

namespace Platform {
class IDeviceLanguage;
}

namespace UCM {

// The terms window's texts in every language ("UserConsent/UserConsentLocalization") and the
// language they are shown in: the device's, else its base language, else English.
class UserConsentLocalization {
public:
    static constexpr const char* kAssetName = "UserConsent/UserConsentLocalization";
    static constexpr std::string_view EnglishIso = "en-US";

    std::vector<UserConsentLanguage> localizations;
    std::string currentLanguage;
    int currentLanguageIndex = -1;

    // Picks the device's language once the asset is loaded.
    void Prepare(const Platform::IDeviceLanguage& device);
    // The device's language as "de-at": language, "-", region, in lower case.
    static std::string GetLanguageIso(const Platform::IDeviceLanguage& device);

    // The record for the current language; English, or an empty record, when it has none.
    const UserConsentLanguage& GetLocalization() const;
    // Switches to the record for `languageIso` (or its base language); false, changing nothing,
    // when there is none.
    bool SetLanguage(std::string_view languageIso);
    const std::string& GetCurrentLanguage() const { return currentLanguage; }

    bool IsOverflowRequired() const { return GetLocalization().GoesOverflow(); }
    bool GetIsHindi() const { return GetLocalization().IsHindi(); }
    bool GetIsThai() const { return GetLocalization().IsThai(); }
    bool GetIsArabic() const { return GetLocalization().IsArabic(); }

    std::string GetGDPRHeaderLocalized(bool fromSettings) const;
    std::string GetGDPRDescriptionLocalized(std::string_view companyName, bool fromSettings) const;
    std::string GetGDPRTermsButtonTextLocalized(bool forceNotNative) const;
    std::string GetGDPRPrivacyButtonTextLocalized(bool forceNotNative) const;
    std::string GetAcceptText(bool fromSettings) const;

    void Visit(Engine::FieldVisitor& v);

private:
    std::optional<size_t> Find(std::string_view code) const;
};

}  // namespace UCM
