/*
 * Chooses the language record for the terms window and hands out its texts. Prepare or SetLanguage
 * stores an index into the records, and every getter goes through GetLocalization, which falls
 * back to English and then to an empty record. Before Prepare has run the index is -1, so the
 * getters already work but give the fallback.
 */
#include "services/consent_social_profile/consent/user_consent_localization.h"

#include "platform/device/i_device_language.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A long button text gets a line break at its last blank.
std::string ButtonText(std::string text) {
    // Counts characters, not bytes, so scripts with multi-byte letters get the same limit. "Terms
    // and Conditions" has 20 and breaks before "Conditions"; "Privacy Policy" has 14 and stays on
    // one line.
    if (Utf8Text::Decode(text).size() >= 18)
        if (const size_t blank = text.rfind(' '); blank != std::string::npos) text[blank] = '\n';
    return TrimText(text);
}

}  // namespace

// An empty language and region give an empty code, which is logged as "locale null".
std::string UserConsentLocalization::GetLanguageIso(const Platform::IDeviceLanguage& device) {
    std::string iso = device.Language();
    if (!device.Region().empty()) iso += "-" + device.Region();
    UserConsentLog::Log("Android lang: " + (iso.empty() ? std::string("locale null") : iso));
    // Only the first two parts pick the texts.
    const size_t first = iso.find('-');
    // When there is no first dash, npos is passed on and nothing is cut. "zh-Hant" with region
    // "TW" has its second dash at 7 and becomes "zh-hant".
    const size_t second = first == std::string::npos ? first : iso.find('-', first + 1);
    if (second != std::string::npos) iso.resize(second);
    iso = Lower(iso);
    UserConsentLog::Log("Lang ISO " + iso);
    return iso;
}

// Exact codes are tried over all records before base languages. With "pt-PT" listed ahead of
// "pt-BR", a single pass for "pt-br" would stop at "pt-PT". Among equal matches the first record
// wins.
std::optional<size_t> UserConsentLocalization::Find(std::string_view code) const {
    const std::string lower = Lower(code);
    for (size_t i = 0; i < localizations.size(); ++i)
        if (Lower(localizations[i].languageIso) == lower) return i;
    for (size_t i = 0; i < localizations.size(); ++i)
        if (localizations[i].FallbackIso(lower)) return i;
    return std::nullopt;
}

// On a match currentLanguage keeps the device's code, even if the record found has another region;
// SetLanguage stores the record's own code instead.
void UserConsentLocalization::Prepare(const Platform::IDeviceLanguage& device) {
    currentLanguage = GetLanguageIso(device);
    if (auto index = Find(currentLanguage)) {
        currentLanguageIndex = static_cast<int>(*index);
        return;
    }
    UserConsentLog::LogError("Can't find language with iso " + currentLanguage + "!");
    currentLanguage = EnglishIso;
    const auto english = Find(currentLanguage);
    // Without an English record the index becomes -1, and GetLocalization returns the empty
    // record.
    currentLanguageIndex = english ? static_cast<int>(*english) : -1;
}

bool UserConsentLocalization::SetLanguage(std::string_view languageIso) {
    const auto index = Find(languageIso);
    if (!index) {
        UserConsentLog::LogError("Can't find language with iso " + std::string(languageIso) + "!");
        return false;
    }
    currentLanguageIndex = static_cast<int>(*index);
    currentLanguage = localizations[*index].languageIso;
    return true;
}

// The result is a reference into `localizations`, valid only until that list changes. The empty
// record is static, so a reference to it stays valid after the call.
const UserConsentLanguage& UserConsentLocalization::GetLocalization() const {
    static const UserConsentLanguage kEmpty;
    // The list and the index are public and can change separately, so the range is checked on
    // every call.
    if (currentLanguageIndex >= 0 && static_cast<size_t>(currentLanguageIndex) < localizations.size())
        return localizations[static_cast<size_t>(currentLanguageIndex)];
    if (auto english = Find(EnglishIso)) return localizations[*english];
    return kEmpty;
}

std::string UserConsentLocalization::GetGDPRHeaderLocalized(bool fromSettings) const {
    return GetLocalization().Header(fromSettings);
}

std::string UserConsentLocalization::GetGDPRDescriptionLocalized(std::string_view companyName,
                                                                 bool fromSettings) const {
    return GetLocalization().Description(companyName, fromSettings);
}

std::string UserConsentLocalization::GetGDPRTermsButtonTextLocalized(bool forceNotNative) const {
    return ButtonText(GetLocalization().Terms(forceNotNative));
}

std::string UserConsentLocalization::GetGDPRPrivacyButtonTextLocalized(bool forceNotNative) const {
    return ButtonText(GetLocalization().Privacy(forceNotNative));
}

// Unlike the two link buttons, this text gets no line break, however long it is.
std::string UserConsentLocalization::GetAcceptText(bool fromSettings) const {
    return TrimText(GetLocalization().Accept(fromSettings));
}

// Only the records are visited. The current language belongs to the run, so Prepare has to follow
// the loading of the asset.
void UserConsentLocalization::Visit(Engine::FieldVisitor& v) {
    v.Field("localizations", localizations);
}

}  // namespace UCM
