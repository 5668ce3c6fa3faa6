#pragma once
// Runs the consent flow from a clean start, for trying the flow on its own. Test-only: it is never
// linked into the game. It forgets the consent answers only, not the rest of the player's store.
#include <string>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "platform/consent/ump_consent.h"
#include "services/consent_social_profile/consent/region_code.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_manager.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM::Testing {

class TestUserConsent {
public:
    static void ForgetConsent(Engine::Prefs& prefs, Platform::IUmpConsent* ump) {
        for (const char* key : {UserConsentContext::kConsentKey, UserConsentContext::kAttKey, UserConsentContext::kCmpKey,
                                UserConsentContext::kVersionKey, UserConsentContext::kTermsPrivacyVersionKey,
                                RegionUtility::Runtime::RegionCode::PrefKey, RegionUtility::Runtime::RegionCode::DateKey,
                                UserConsentSettings::CountryCodesKey, UserConsentSettings::CountryCodesDateKey})
            prefs.DeleteKey(key);
        prefs.Save();
        if (ump) ump->Reset();
    }
    static void Start(UserConsentManager& manager) {
        manager.StartFlow([] { Engine::Log::Info("Finish callback!"); }, false);
    }
};

}  // namespace UCM::Testing
