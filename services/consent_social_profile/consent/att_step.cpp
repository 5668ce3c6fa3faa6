/*
 * Answers tracking-authorisation questions on a platform that has no such prompt, and holds the
 * two consent steps built on that answer. CheckATTStatus reports Authorised before it returns, so
 * the polling loop in PrewarmedAttStep::DoStep finds its answer at once and the step ends at its
 * early return. Both steps report not ready through AttStep::IsStepReadyToDo, which
 * PrewarmedAttStep inherits.
 */
#include "services/consent_social_profile/consent/att_step.h"

#include <memory>

#include "services/consent_social_profile/consent/consent_flow.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_log.h"

namespace UCM {

std::string_view NameOf(ATTManagerAuthorizationStatus status) {
    switch (status) {
        case ATTManagerAuthorizationStatus::NotDetermined: return "NotDetermined";
        case ATTManagerAuthorizationStatus::Authorised: return "Authorised";
        case ATTManagerAuthorizationStatus::Denied: return "Denied";
        case ATTManagerAuthorizationStatus::Restricted: return "Restricted";
    }
    // Reached only by a value outside the four enumerators, for example one cast from 7; it then
    // reads as NotDetermined.
    return "NotDetermined";
}

void CheckATTStatus(const std::function<void(ATTManagerAuthorizationStatus)>& statusCallback) {
    if (statusCallback) statusCallback(ATTManagerAuthorizationStatus::Authorised);
}

}  // namespace UCM

namespace UCM::Steps {

bool AttStep::IsStepReadyToDo(const ConsentFlow&) const {
    return false;
}

Engine::Task<void> AttStep::DoStep(std::shared_ptr<ConsentFlow>) {
    UserConsentLog::Log("ATT dialog is ignored on Android");
    co_return;
}

Engine::Task<void> PrewarmedAttStep::DoStep(std::shared_ptr<ConsentFlow> flow) {
    // The status and the flag live on the heap, shared with the callback, so an answer arriving
    // after this coroutine had ended would still write to valid memory.
    auto status = std::make_shared<ATTManagerAuthorizationStatus>(ATTManagerAuthorizationStatus::NotDetermined);
    auto gotConsent = std::make_shared<bool>(false);
    CheckATTStatus([status, gotConsent](ATTManagerAuthorizationStatus answer) {
        *status = answer;
        *gotConsent = true;
    });
    UserConsentLog::Log("ATT Step: get att status...");
    while (!*gotConsent) co_await flow->environment.NextFrame();
    UserConsentLog::Log("ATT Step: status received: " + std::string(NameOf(*status)));
    bool prewarm = false;
    switch (*status) {
        case ATTManagerAuthorizationStatus::Authorised:
        case ATTManagerAuthorizationStatus::Restricted:
            UserConsentLog::Log("ATT Step: skip step!");
            UserConsentLog::Log("ATT Step: prewarm window skipped, since ATT is provided.");
            break;
        case ATTManagerAuthorizationStatus::Denied:
            // A denial splits by history: with an earlier recorded answer prewarm is set, without
            // one the denial is taken as system-wide and the step ends.
            if (flow->context->AttEverAnswered()) {
                UserConsentLog::Log("Fake prewarm");
                prewarm = true;
            } else {
                UserConsentLog::Log("ATT Step: skip step!");
                UserConsentLog::Log("ATT Step: prewarm window skipped, since ATT is forbidden on system level.");
            }
            break;
        case ATTManagerAuthorizationStatus::NotDetermined:
            UserConsentLog::Log("Fake prewarm");
            prewarm = true;
            break;
    }
    if (!prewarm) {
        UserConsentLog::Log("Prewarm returned false");
        co_return;
    }
    if (*status == ATTManagerAuthorizationStatus::NotDetermined) {
        // The qualified name calls the base version directly; a virtual call would come back to
        // this method and recurse.
        co_await AttStep::DoStep(flow);
        flow->context->SetAttAnswered();
    } else if (*status == ATTManagerAuthorizationStatus::Denied) {
        UserConsentLog::Log("ATT Step: open application settings");
    }
}

}  // namespace UCM::Steps
