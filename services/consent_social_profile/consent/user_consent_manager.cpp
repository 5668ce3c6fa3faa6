/*
 * Builds the consent steps named in the settings and runs them one after another in a coroutine,
 * with the initialisation step started ahead of them and awaited last. The flow object carries the
 * settings, context, window and environment that the steps share. A run works on shared pointers
 * passed to it rather than on the manager's fields, and the destructor cancels the token that the
 * steps see through the environment. The remaining methods answer from the stored consent state or
 * start a single step outside the flow.
 */
#include "services/consent_social_profile/consent/user_consent_manager.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/routines/operation_canceled.h"
#include "platform/consent/ump_consent.h"
#include "services/consent_social_profile/consent/base_step.h"
#include "services/consent_social_profile/consent/consent_flow.h"
#include "services/consent_social_profile/consent/gdpr_window_service.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM {

namespace {

std::shared_ptr<Steps::BaseStep> MakeNamedStep(const std::string& name) {
    std::unique_ptr<Steps::BaseStep> step = Steps::MakeStep(name);
    // Thrown while the manager is being built, so a wrong step name in the settings shows up there
    // and not halfway through a flow.
    if (!step) throw std::runtime_error(std::string(UserConsentLog::kPrefix) + "Unknown step type " + name + "!");
    return step;
}

std::string VersionLine(const VersionNumber& version, const char* what) {
    return version.ToString() + what;
}

}  // namespace

// `flow` must not be null, as it is used at once. Missing settings or an unknown step name make
// the constructor throw, so a manager that exists has all its steps.
UserConsentManager::UserConsentManager(std::shared_ptr<ConsentFlow> flow)
    : flow_(std::move(flow)), steps_(std::make_shared<std::vector<std::shared_ptr<Steps::BaseStep>>>()) {
    if (!flow_->settings)
        throw std::runtime_error(std::string(UserConsentLog::kPrefix) +
                                 "Can't find User Consent Settings: the asset " +
                                 UserConsentSettings::kAssetName + " is missing from the asset store");
    flow_->settings->CheckSteps();
    for (const std::string& name : flow_->settings->Steps()) {
        steps_->push_back(MakeNamedStep(name));
    }
    initStep_ = MakeNamedStep(flow_->settings->initStep);
    settingsCmpStep_ = MakeNamedStep(flow_->settings->settingsCmpStep);
    prewarmedAttStep_ = MakeNamedStep(flow_->settings->prewarmedAttUcmStep);
    // Steps read the token from the shared environment, so it has to be in place before the first
    // one runs.
    flow_->environment.token = lifetime_.token();
    UserConsentLog::Log(VersionLine(ManagerVersion, " version initialized!"));
    UserConsentLog::Log(VersionLine(UmpVersion, " google admob UMP version initialized!"));
}

UserConsentManager::~UserConsentManager() {
    lifetime_.Cancel();
}

// Returns without waiting for the flow to end; `onFlowFinished` is the way to learn of it.
void UserConsentManager::StartFlow(std::function<void()> onFlowFinished, bool /*flag*/) {
    RunFlow(flow_, steps_, initStep_, UcmStepFinishedCallback, std::move(onFlowFinished)).Forget();
}

// Each step is awaited before the next is looked at. A failure ends the remaining steps but is
// only logged, so the consent is still applied and the callback still comes. A cancelled flow does
// neither.
Engine::Task<void> UserConsentManager::RunFlow(std::shared_ptr<ConsentFlow> flow,
                                               std::shared_ptr<std::vector<std::shared_ptr<Steps::BaseStep>>> steps,
                                               std::shared_ptr<Steps::BaseStep> initStep,
                                               std::function<void(const std::string&)> stepFinished,
                                               std::function<void()> onFlowFinished) {
    // Stays empty if the initialisation step throws before it returns a task, which is why it is
    // tested before Forget below.
    std::optional<Engine::Task<void>> initializing;
    bool initAwaited = false;
    try {
        // Started but not awaited, so the steps below may run while the initialisation is still
        // under way.
        initializing = initStep->DoStep(flow);
        for (const std::shared_ptr<Steps::BaseStep>& step : *steps) {
            const std::string name(step->TypeName());
            // Asked only when the step's turn comes, so what earlier steps changed in the context
            // counts. A skipped step is not reported to `stepFinished`.
            if (!step->IsStepReadyToDo(*flow)) {
                UserConsentLog::Log(name + " is skipped!");
                continue;
            }
            co_await step->DoStep(flow);
            if (stepFinished) stepFinished(name);
        }
        // Set before the await: if the initialisation itself fails, its task has already been
        // awaited and must not be given to Forget as well.
        initAwaited = true;
        co_await *initializing;
        UserConsentLog::Log("UCM flow finished!");
    } catch (const Engine::OperationCanceled&) {
        // The manager is gone: nobody waits for this flow any more.
        throw;
    } catch (const std::exception& error) {
        UserConsentLog::LogError(std::string("UCM flow exception: ") + error.what());
    } catch (...) {
        UserConsentLog::LogError("UCM flow exception: unknown error");
    }
    // A step that failed leaves the initialisation running on its own; nobody waits for it.
    if (initializing && !initAwaited) initializing->Forget();
    // Reads the stored answer rather than the outcome of this run, so after a failure an answer
    // from an earlier run still holds, and with none stored the result is denied.
    ApplyServicesConsent(flow->context->GdprConsent());
    if (onFlowFinished) onFlowFinished();
}

void UserConsentManager::ApplyServicesConsent(bool hasUserConsent) {
    UserConsentLog::Log(std::string("Services consent applied: advertising and analytics ") +
                        (hasUserConsent ? "granted" : "denied"));
}

bool UserConsentManager::GdprConsent() const {
    return flow_->context->GdprConsent();
}

// True once the status is known without an error and there is no answer younger than 30 days, so
// an expired answer makes the form due again.
bool UserConsentManager::CmpIsReadyButNotShown() const {
    const UserConsentContext& context = *flow_->context;
    return context.CmpConsentStatus != UserConsentContext::CmpConsentUnknown && !context.CmpInitializationError() &&
           !context.CmpEverShown();
}

// The button is for changing an answer already given. It needs CmpEverShown to be true where
// CmpIsReadyButNotShown needs it false, so the two do not hold together. The null test on `ump`
// has to come first.
bool UserConsentManager::NeedShowCmpButton() const {
    const UserConsentContext& context = *flow_->context;
    return flow_->environment.ump &&
           flow_->environment.ump->PrivacyOptionsRequirement() == Platform::PrivacyOptionsRequirementStatus::Required &&
           !context.CmpInitializationError() && flow_->environment.InternetReachable() && context.CmpEverShown();
}

Engine::Task<void> UserConsentManager::ShowTermsAndPrivacy(bool openedFromSettings, std::string languageCode) {
    return flow_->window->ShowGdprWindow(openedFromSettings, std::move(languageCode));
}

// Runs the step directly, without asking IsStepReadyToDo as the flow does; ShowAtt does the same.
Engine::Task<void> UserConsentManager::ShowCmpFromSettings() {
    return settingsCmpStep_->DoStep(flow_);
}

// Either way the caller gets a task it can await; with nothing to show it is already complete.
Engine::Task<void> UserConsentManager::TryShowCmpIfNeverShown() {
    if (CmpIsReadyButNotShown()) {
        UserConsentLog::Log(
            "Showing CMP if it wasn't ever shown before called. Seems like it wasn't shown and ready!");
        return settingsCmpStep_->DoStep(flow_);
    }
    UserConsentLog::Log(
        "Showing CMP if it wasn't ever shown before called. Seems like it was shown or not ready, or not necessary!");
    return Engine::Task<void>::CompletedTask();
}

Engine::Task<void> UserConsentManager::ShowAtt() {
    return prewarmedAttStep_->DoStep(flow_);
}

// The qualifier selects the free function of the same name. Without it the call would find this
// method again and recurse without end.
void UserConsentManager::CheckATTStatus(const std::function<void(ATTManagerAuthorizationStatus)>& statusCallback) const {
    UCM::CheckATTStatus(statusCallback);
}

// Clears the stored consent and the form's answer, and resets the platform's form where there is
// one. The tracking answer and the accepted terms version stay stored.
void UserConsentManager::RemoveConsent() {
    flow_->context->SetGdprConsent(false);
    flow_->context->ResetCmpAnswered();
    if (flow_->environment.ump) flow_->environment.ump->Reset();
    ApplyServicesConsent(false);
}

}  // namespace UCM
