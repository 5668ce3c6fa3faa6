/*
 * Shows the privacy options form and waits until it is closed. DoStep loads the form and then
 * polls once a frame; OnLoaded, the load callback, shows it, and the dismiss callback clears the
 * shared showing flag, which ends the loop. That flag belongs to the flow, so a second run started
 * meanwhile returns at once. A failure to load or show, or a load time-out, sets the CMP
 * initialization error on the context.
 */
#include "services/consent_social_profile/consent/settings_cmp_step.h"

#include "platform/consent/ump_consent.h"
#include "services/consent_social_profile/consent/consent_flow.h"
#include "services/consent_social_profile/consent/form_request.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM::Steps {

namespace {

void OnLoaded(const std::shared_ptr<UserConsentContext>& context, Platform::IUmpConsent& ump,
              const std::shared_ptr<bool>& showing, const std::shared_ptr<FormRequest>& request,
              const std::optional<Platform::UmpFormError>& error) {
    // The time-out has already cleared the showing flag, so another run may be using it; a late
    // answer must not touch it or open a form.
    if (request->loadTimedOut) {
        UserConsentLog::Log("Privacy options form Load callback fired after timeout, ignoring.");
        return;
    }
    if (error) {
        UserConsentLog::LogError("Error loading privacy options form: " + error->message);
        context->SetCmpInitializationError(true);
        *showing = false;
        return;
    }
    // From here the load limit no longer counts, so the user may take as long as they like over
    // the form.
    request->waitForForm = false;
    ump.ShowPrivacyOptionsForm([context, showing](std::optional<Platform::UmpFormError> dismissed) {
        if (dismissed) {
            UserConsentLog::LogError("Error showing privacy options form: " + dismissed->message);
            context->SetCmpInitializationError(true);
        }
        *showing = false;
    });
}

}  // namespace

bool SettingsCmpStep::IsStepReadyToDo(const ConsentFlow& flow) const {
    // DoStep dereferences ump without a check and relies on this test.
    return flow.environment.ump && flow.environment.ump->PrivacyOptionsRequirement() ==
                                       Platform::PrivacyOptionsRequirementStatus::Required;
}

Engine::Task<void> SettingsCmpStep::DoStep(std::shared_ptr<ConsentFlow> flow) {
    const std::shared_ptr<bool> showing = flow->settingsCmpShowing;
    if (*showing) {
        UserConsentLog::Log("Another instance of CMP settings is showing, or preparing to show!");
        co_return;
    }
    *showing = true;
    // Made anew for each run, so a time-out marks only this load and not a later one.
    auto request = std::make_shared<FormRequest>();
    UserConsentLog::Log("Show CMP from settings!");
    Platform::IUmpConsent& ump = *flow->environment.ump;
    ump.LoadConsentForm([consent = flow->context, &ump, showing, request](std::optional<Platform::UmpFormError> error) {
        OnLoaded(consent, ump, showing, request, error);
    });
    UserConsentLog::Log("Waiting for CMP consent.");
    float waited = 0.0f;
    while (*showing) {
        if (request->waitForForm) {
            waited += flow->environment.UnscaledDeltaTime();
            if (waited > flow->settings->MaxTimeWaitingFormLoad) {
                request->loadTimedOut = true;
                UserConsentLog::LogError("Settings CMP form load timed out.");
                flow->context->SetCmpInitializationError(true);
                *showing = false;
                break;
            }
        }
        co_await flow->environment.NextFrame();
    }
    UserConsentLog::Log("Settigns cmp is finished");
    // Load errors, show errors and time-outs all leave the error flag set, so none of them counts
    // as an answer.
    if (!flow->context->CmpInitializationError()) flow->context->SetCmpAnswered();
}

}  // namespace UCM::Steps
