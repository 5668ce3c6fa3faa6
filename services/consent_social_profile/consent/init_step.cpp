/*
 * Settles the CMP consent status kept in the consent context. DoStep gathers the country list and
 * the region, then either grants consent at once or asks the consent SDK and polls the context
 * each frame until ConsentInfoUpdateCallback has written a status or an error. The callback and
 * the step share a time-out flag, which decides whose result counts. A CMP that was shown before
 * ends as obtained whatever the SDK said.
 */
#include "services/consent_social_profile/consent/init_step.h"

#include "platform/consent/ump_consent.h"
#include "services/consent_social_profile/consent/consent_flow.h"
#include "services/consent_social_profile/consent/consent_status_names.h"
#include "services/consent_social_profile/consent/firebase_consent_manager.h"
#include "services/consent_social_profile/consent/region_code.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM::Steps {

namespace {

// Runs when the SDK answers, possibly after DoStep has given up; a late answer must leave the
// context alone, because the step has already recorded the error.
void ConsentInfoUpdateCallback(UserConsentContext& context, Platform::IUmpConsent& ump, bool timedOut,
                               bool regionKnown, const std::optional<Platform::UmpFormError>& error) {
    if (timedOut) {
        UserConsentLog::Log("Google UMP responded after timeout, ignoring.");
        return;
    }
    if (error) {
        UserConsentLog::Log("Error updating consent information: " + error->message);
        context.SetCmpInitializationError(true);
        return;
    }
    const int status = static_cast<int>(ump.ConsentStatus());
    // The region list said the form is needed; without a region the SDK's own answer stands.
    if (regionKnown &&
        (status == UserConsentContext::CmpConsentNotRequired || status == UserConsentContext::CmpConsentObtained)) {
        UserConsentLog::Log("Force init CMP, since region is not EU&UK but require CMP in setup.");
        UserConsentLog::Log("Result from provider is " + StatusName(status));
        // Example: a listed region with a provider answer of not required ends as required; the
        // same answer with an empty region is kept as it is.
        context.CmpConsentStatus = UserConsentContext::CmpConsentRequired;
        return;
    }
    context.CmpConsentStatus = status;
    UserConsentLog::Log("CMP consent status received from provider: " + StatusName(status));
}

}  // namespace

bool InitStep::IsStepReadyToDo(const ConsentFlow&) const {
    return true;
}

Engine::Task<void> InitStep::DoStep(std::shared_ptr<ConsentFlow> flow) {
    // The SDK callback gets its own share of the flag, so it can still read it if the step is gone
    // by then.
    std::shared_ptr<bool> timedOut = timedOut_;
    *timedOut = false;
    UserConsentContext& context = *flow->context;
    const ConsentEnvironment& environment = flow->environment;
    context.SaveVersionOfUcmAsCurrent();

    Engine::Task<void> countries = UserConsentSettings::UpdateCountries(flow->settings, environment);
    Engine::Task<std::string> regionLookup = RegionUtility::Runtime::RegionCode::Get(flow->settings, environment);
    // The list has to be in place before IsCmpRequiredForCountry is asked below.
    co_await countries;
    const std::string region = co_await regionLookup;
    UserConsentLog::Log("Region is: " + region);

    // True when the CMP was shown before; the region shortcut is then skipped, so the SDK is asked
    // even in a country that needs no form.
    const bool fresh = context.CmpEverShown();
    if (!fresh && !region.empty() && !flow->settings->IsCmpRequiredForCountry(region)) {
        UserConsentLog::Log("Module decided, that CMP not required! Region is: " + region);
        context.CmpConsentStatus = UserConsentContext::CmpConsentNotRequired;
        flow->firebase->SetConsentSignals(true, true, true, true);
    } else {
        // An unknown region (offline, a failed lookup) decides nothing: the SDK's update does.
        if (region.empty())
            UserConsentLog::Log("Region is unknown; the consent information update decides whether CMP is required.");
        const bool regionKnown = !region.empty();
        Platform::IUmpConsent& ump = *environment.ump;
        environment.ump->RequestConsentInfoUpdate(
            [consent = flow->context, &ump, timedOut, regionKnown](std::optional<Platform::UmpFormError> error) {
                ConsentInfoUpdateCallback(*consent, ump, *timedOut, regionKnown, error);
            });
        float waited = 0.0f;
        // If the SDK answers before the request call returns, the loop is not entered.
        while (context.CmpConsentStatus == UserConsentContext::CmpConsentUnknown && !context.CmpInitializationError()) {
            waited += environment.UnscaledDeltaTime();
            if (waited > flow->settings->MaxTimeWaitingInit) {
                *timedOut = true;
                UserConsentLog::LogError("Init step timed out waiting for Google UMP response.");
                context.SetCmpInitializationError(true);
                break;
            }
            co_await environment.NextFrame();
        }
    }
    // Comes last so that it overrides whatever status the update left, also after a time-out; an
    // error flag set on the way stays set.
    if (fresh) {
        UserConsentLog::Log("CMP was shown once, so we'll skip showing cmp!");
        context.CmpConsentStatus = UserConsentContext::CmpConsentObtained;
        flow->firebase->ApplyConsentFromUmp();
    }
}

}  // namespace UCM::Steps
