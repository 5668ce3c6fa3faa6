#pragma once
#include <memory>

#include "services/consent_social_profile/consent/version_number.h"

namespace Engine {
class IClock;
class Prefs;
}  // namespace Engine

namespace UCM {

// The consent state the consent flow and its steps share: the answers of earlier runs, kept
// under five short preference keys and saved at once on every change, and what happened in this
// run. An answer that does not read back as the kind it was written as counts as never given,
// so a damaged store asks again rather than assuming consent.
class UserConsentContext {
public:
    static constexpr const char* kConsentKey = "cons";
    static constexpr const char* kAttKey = "consatt";
    static constexpr const char* kCmpKey = "conscmp";
    static constexpr const char* kVersionKey = "consver";
    static constexpr const char* kTermsPrivacyVersionKey = "constpver";

    static constexpr int CmpConsentUnknown = 0;
    static constexpr int CmpConsentNotRequired = 1;
    static constexpr int CmpConsentRequired = 2;
    static constexpr int CmpConsentObtained = 3;

    UserConsentContext(VersionNumber version, std::shared_ptr<Engine::Prefs> prefs,
                       std::shared_ptr<const Engine::IClock> clock);

    bool GdprConsent() const;
    void SetGdprConsent(bool consent);
    bool GdprEverAnswered() const;
    bool AttEverAnswered() const;
    // The consent form's answer is younger than 30 days; an unreadable date is deleted.
    bool CmpEverShown() const;

    void SetAttAnswered();
    void SetCmpAnswered();
    void ResetCmpAnswered();
    void SaveVersionOfUcmAsCurrent();
    void SaveTermsPrivacyVersion(const VersionNumber& version);
    bool IsTermsPrivacyVersionMatch(const VersionNumber& version) const;

    bool CmpInitializationError() const { return cmpInitializationError_; }
    void SetCmpInitializationError(bool error) { cmpInitializationError_ = error; }
    // The consent form's status as the steps see it (CmpConsent* above).
    int CmpConsentStatus = CmpConsentUnknown;

    bool IsAttShownThisTime() const { return isAttShownThisTime; }
    bool IsGdprShownThisTime() const { return isGdprShownThisTime; }
    bool IsCmpShownThisTime() const { return isCmpShownThisTime; }
    void SetAttShownThisTime() { isAttShownThisTime = true; }
    void SetGdprShownThisTime() { isGdprShownThisTime = true; }
    void SetCmpShownThisTime() { isCmpShownThisTime = true; }

    const VersionNumber& version() const { return version_; }

private:
    bool HasIntAnswer(const char* key) const;

    bool cmpInitializationError_ = false;
    bool isAttShownThisTime = false;
    bool isGdprShownThisTime = false;
    bool isCmpShownThisTime = false;
    VersionNumber version_;
    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<const Engine::IClock> clock_;
};

}  // namespace UCM
