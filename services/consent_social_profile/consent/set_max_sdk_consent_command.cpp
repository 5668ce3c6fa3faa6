#include "services/consent_social_profile/consent/set_max_sdk_consent_command.h"

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "platform/ads/max_sdk.h"
#include "services/consent_social_profile/consent/user_consent_context.h"

namespace Thornvale::Gdpr {

void SetMaxSdkConsentCommand::Inject(Engine::Injector& injector) {
    // The stored terms consent is what the manager reports; read straight from the consent state
    // it still reads when the manager could not be made.
    if (auto context = injector.TryGet<UCM::UserConsentContext>()) hasUserConsent = context->GdprConsent();
    maxSdk_ = injector.TryGet<Platform::IMaxSdk>();
}

void SetMaxSdkConsentCommand::Execute() {
    if (!maxSdk_) {
        Engine::Log::Warning("[SetMaxSdkConsentCommand] No ad mediation SDK is bound; the consent goes nowhere");
        return;
    }
    if (maxSdk_->IsUserConsentSet() && maxSdk_->HasUserConsent() == hasUserConsent) return;
    maxSdk_->SetHasUserConsent(hasUserConsent);
    Engine::Log::Info("Set MaxSdk HasUserConsent: {}", maxSdk_->HasUserConsent() ? "Yes" : "No");
}

}  // namespace Thornvale::Gdpr
