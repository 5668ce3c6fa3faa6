#pragma once
#include <memory>

#include "services/consent_social_profile/consent/consent_environment.h"

namespace UCM {

class FirebaseConsentManager;
class GdprWindowService;
class UserConsentContext;
class UserConsentLocalization;
class UserConsentSettings;

// What the consent manager's steps share for the run: the settings, texts and state, the terms
// window, Firebase's consent and the device. Held by the manager and by every step while it runs;
// the consent SDK's callbacks hold only the consent state and their own flags, so nothing the SDK
// keeps holds the flow.
struct ConsentFlow {
    std::shared_ptr<UserConsentSettings> settings;
    std::shared_ptr<UserConsentLocalization> localization;
    std::shared_ptr<UserConsentContext> context;
    std::shared_ptr<GdprWindowService> window;
    std::shared_ptr<FirebaseConsentManager> firebase;
    ConsentEnvironment environment;
    // Nobody watches the run: the terms window is accepted for the player.
    bool answerUnattended = false;
    // A privacy-options form is showing or being prepared, for whichever caller asked; shared
    // with the form's callbacks.
    std::shared_ptr<bool> settingsCmpShowing = std::make_shared<bool>(false);
};

}  // namespace UCM
