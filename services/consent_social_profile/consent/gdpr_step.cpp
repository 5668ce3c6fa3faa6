/*
 * Asks the player to accept the terms and privacy texts unless the context already holds the
 * current version. The window service shows the window and stores the answer; this step decides
 * whether to ask, waits for the window to close and, in an unattended run, accepts in the player's
 * place.
 */
#include "services/consent_social_profile/consent/gdpr_step.h"

#include "services/consent_social_profile/consent/consent_flow.h"
#include "services/consent_social_profile/consent/gdpr_window_controller.h"
#include "services/consent_social_profile/consent/gdpr_window_service.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM::Steps {

// The step is always entered; whether there is anything to ask is settled in DoStep, where the
// skip is also logged.
bool GdprStep::IsStepReadyToDo(const ConsentFlow&) const {
    return true;
}

Engine::Task<void> GdprStep::DoStep(std::shared_ptr<ConsentFlow> flow) {
    const VersionNumber version = flow->settings->TermsPrivacyVersion();
    UserConsentLog::Log("Gdpr step started");
    UserConsentLog::Log("Terms & Privacy version: " + version.ToString());
    if (flow->context->IsTermsPrivacyVersionMatch(version)) {
        UserConsentLog::Log("Found GDPR consent, skip the step.");
        co_return;
    }
    UserConsentLog::Log(
        "No previously accepted Terms & Privacy version found, or it differs from current. Showing the in-game "
        "Terms & Privacy window.");
    // Marked before the window is opened, so it stays set even if the window fails to open or
    // closes unanswered.
    flow->context->SetGdprShownThisTime();
    // The window's close stores the consent; an accepted window also stores the terms version.
    Engine::Task<void> shown = flow->window->ShowTermsAndRecordAcceptance();
    // The task is kept instead of awaited at once, because that wait would last until a tap nobody
    // makes. It is already complete when no window could be created, and then there is nothing to
    // accept.
    if (flow->answerUnattended && !shown.IsCompleted()) {
        // Nobody is there to tap: the window is accepted as the player would, once it is up.
        co_await flow->environment.NextFrame();
        // Looked up again after the frame, as the window may have been destroyed meanwhile.
        // Accept() needs only the handler stored by Initialize, so it works while the window is
        // still transparent.
        if (GDPRWindowController* window = flow->window->activeWindow().Get()) {
            UserConsentLog::Log("Nobody answers the terms window in this run; it is accepted");
            window->Accept();
        }
    }
    co_await shown;
}

}  // namespace UCM::Steps
