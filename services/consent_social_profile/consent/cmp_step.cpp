/*
 * Runs the consent form in two waits: first for a consent status or an initialisation error to
 * appear in the shared UserConsentContext, then for the form to load and be dismissed. The SDK's
 * callbacks return nothing to DoStep; OnLoaded and OnDismissed write to the context and the
 * FormRequest, which DoStep polls once a frame. The context's error flag ends either wait. The
 * first wait and the form's loading have separate limits in the settings.
 */
#include "services/consent_social_profile/consent/cmp_step.h"

#include <fmt/format.h>

#include "platform/consent/ump_consent.h"
#include "services/consent_social_profile/consent/consent_flow.h"
#include "services/consent_social_profile/consent/consent_status_names.h"
#include "services/consent_social_profile/consent/firebase_consent_manager.h"
#include "services/consent_social_profile/consent/form_request.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM::Steps {

namespace {

// Both outcomes travel through the context: an error sets the flag, a dismissal copies the SDK's
// new status, and DoStep's second wait ends once that status is no longer Required.
void OnDismissed(UserConsentContext& context, Platform::IUmpConsent& ump,
                 const std::optional<Platform::UmpFormError>& error) {
    if (error) {
        context.SetCmpInitializationError(true);
        UserConsentLog::LogError("Error showing consent form: " + error->message);
        return;
    }
    context.CmpConsentStatus = static_cast<int>(ump.ConsentStatus());
    context.SetCmpShownThisTime();
    UserConsentLog::Log(fmt::format("Consent form loaded and shown. Consent status: is {}", context.CmpConsentStatus));
}

void OnLoaded(const std::shared_ptr<UserConsentContext>& context, Platform::IUmpConsent& ump,
              const std::shared_ptr<FormRequest>& request, const std::optional<Platform::UmpFormError>& error) {
    // This test has to come first: after a timeout DoStep has already moved on, and a late form
    // would open over whatever follows.
    if (request->loadTimedOut) {
        UserConsentLog::Log("Consent form Load callback fired after timeout, ignoring.");
        return;
    }
    if (error) {
        context->SetCmpInitializationError(true);
        UserConsentLog::LogError("Error loading consent form: " + error->message);
        return;
    }
    // Cleared before the form is shown, which stops DoStep from counting the player's reading time
    // against the load limit.
    request->waitForForm = false;
    // The SDK calls back while it lives, so it is reached by reference from its own callback.
    ump.ShowConsentForm(
        [context, &ump](std::optional<Platform::UmpFormError> dismissed) { OnDismissed(*context, ump, dismissed); });
}

}  // namespace

bool CmpStep::IsStepReadyToDo(const ConsentFlow&) const {
    return true;
}

Engine::Task<void> CmpStep::DoStep(std::shared_ptr<ConsentFlow> flow) {
    UserConsentContext& context = *flow->context;
    const ConsentEnvironment& environment = flow->environment;
    const float limit = flow->settings->MaxTimeWaitingCmp;
    UserConsentLog::Log("CMP step started.");
    bool skipByTimeout = false;
    float waited = 0.0f;
    if (!environment.InternetReachable()) {
        UserConsentLog::Log(
            "CMP step waiting is set to 0, since there is no internet connection. We shouldn't wait.");
        // A status already known is still used offline. Otherwise the next time step lifts waited
        // above the limit and the step is skipped a frame later: with a limit of 5 and a time step
        // of 0.02, waited becomes 5.02.
        waited = limit;
    }
    while (true) {
        // Tested before the status, so an answer that arrives during the last awaited frame is not
        // used.
        if (skipByTimeout) {
            UserConsentLog::Log("CMP step skipped because of timeout. Probably poor internet connection.");
            co_return;
        }
        if (context.CmpConsentStatus != UserConsentContext::CmpConsentUnknown || context.CmpInitializationError())
            break;
        waited += environment.UnscaledDeltaTime();
        if (waited > limit) skipByTimeout = true;
        co_await environment.NextFrame();
    }
    if (context.CmpInitializationError()) {
        if (context.CmpEverShown())
            UserConsentLog::Log(
                "CMP step skipped: Ump initialization failed (e.g. no connection), but CMP was already shown before. "
                "Using previously stored consent.");
        else
            UserConsentLog::LogError("CMP step skipped. Ump initialization error! See logs above.");
        co_return;
    }
    if (context.CmpConsentStatus != UserConsentContext::CmpConsentRequired) {
        UserConsentLog::Log("CMP step skipped because consent status: " + StatusName(context.CmpConsentStatus));
        co_return;
    }
    UserConsentLog::Log("Try load and show consent form.");
    auto request = std::make_shared<FormRequest>();
    Platform::IUmpConsent& ump = *environment.ump;
    environment.ump->LoadConsentForm([consent = flow->context, &ump, request](std::optional<Platform::UmpFormError> error) {
        OnLoaded(consent, ump, request, error);
    });
    float formWaited = 0.0f;
    while (context.CmpConsentStatus == UserConsentContext::CmpConsentRequired && !context.CmpInitializationError()) {
        // Once the form is on screen the player takes as long as they like.
        if (request->waitForForm) {
            formWaited += environment.UnscaledDeltaTime();
            if (formWaited > flow->settings->MaxTimeWaitingFormLoad) {
                request->loadTimedOut = true;
                UserConsentLog::Log("CMP form load timed out.");
                // Marks the run as failed, which keeps SetCmpAnswered below from being called.
                context.SetCmpInitializationError(true);
                break;
            }
        }
        co_await environment.NextFrame();
    }
    // Also reached after a failed load or a timeout, so a choice stored by an earlier run still
    // gets to Firebase.
    flow->firebase->ApplyConsentFromUmp();
    UserConsentLog::Log("CMP consent is done.");
    if (!context.CmpInitializationError()) context.SetCmpAnswered();
}

}  // namespace UCM::Steps
