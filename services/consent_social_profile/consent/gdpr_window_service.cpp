/*
 * Opens the terms window and turns its closing into a finished task. Show creates the window from
 * the template, gives it texts and a close handler, then waits; the handler records the answer,
 * destroys the window and completes the wait. ShowAndRecord builds on Show for the start-up case
 * and stores the accepted version afterwards. The shared State carries the active window and the
 * last answer between these calls, and the coroutines hold it themselves, so they can finish even
 * after the service is gone.
 */
#include "services/consent_social_profile/consent/gdpr_window_service.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/template_instantiator.h"
#include "services/consent_social_profile/consent/gdpr_window_controller.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_localization.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM {

// activeFromSettings belongs to the window in active and is set and cleared along with it.
// lastAccepted outlives the window, so it can be read after the close.
struct GdprWindowService::State {
    Services services;
    Engine::Ref<GDPRWindowController> active;
    bool activeFromSettings = false;
    bool lastAccepted = false;
};

GdprWindowService::GdprWindowService(Services services) : state_(std::make_shared<State>()) {
    state_->services = std::move(services);
}

bool GdprWindowService::LastGdprWindowAccepted() const {
    return state_->lastAccepted;
}

Engine::Ref<GDPRWindowController> GdprWindowService::activeWindow() const {
    return state_->active;
}

Engine::Task<void> GdprWindowService::ShowGdprWindow(bool fromSettings, std::string languageCode) {
    return Show(state_, fromSettings, std::move(languageCode));
}

Engine::Task<void> GdprWindowService::ShowTermsAndRecordAcceptance() {
    return ShowAndRecord(state_);
}

// Static, with the state passed by value: the coroutine's own share keeps the services reference
// below valid across the wait.
Engine::Task<void> GdprWindowService::Show(std::shared_ptr<State> state, bool fromSettings,
                                           std::string languageCode) {
    const Services& services = state->services;
    UserConsentLocalization& texts = *services.localization;
    // Must come before the texts are read. The localization object is shared, so the chosen
    // language also stays in force for later windows.
    if (!languageCode.empty()) texts.SetLanguage(languageCode);
    // Cleared before anything can fail. Otherwise a window that could not be opened would leave an
    // earlier true in place, and ShowAndRecord would save a version nobody accepted.
    state->lastAccepted = false;
    Engine::GameObject* object =
        services.world ? services.world->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
                             services.settings->PopupTemplate())
                       : nullptr;
    GDPRWindowController* window = object ? object->GetComponent<GDPRWindowController>() : nullptr;
    // Without a controller there is no button to close the window, so an object made from the
    // wrong template is removed and the task ends at once, with lastAccepted false.
    if (!window) {
        UserConsentLog::LogError("The terms window template " + services.settings->PopupTemplate() +
                                 " has no GDPRWindowController; consent not asked");
        if (object) Engine::Destroy(object);
        co_return;
    }
    state->active = window;
    state->activeFromSettings = fromSettings;

    Engine::TaskCompletionSource<void> closed;
    const Engine::Ref<GDPRWindowController> self = window;
    // Held weakly so that a window's handler does not by itself keep the service's state alive.
    std::weak_ptr<State> weak = state;
    auto onClose = [weak, self, fromSettings, closed](bool accepted) mutable {
        if (auto alive = weak.lock()) {
            alive->lastAccepted = accepted;
            // Only the window that is still the active one clears the entry. If window B was
            // opened while A was up, closing A leaves B registered.
            if (alive->active == self) {
                alive->active = {};
                alive->activeFromSettings = false;
            }
            // Consent is written only for a start-up window. One opened from settings changes
            // lastAccepted but never the stored consent, whichever way it closes.
            if (!fromSettings && accepted) {
                alive->services.context->SetGdprConsent(true);
                UserConsentLog::Log("GDPR consent received!");
            } else if (!fromSettings) {
                UserConsentLog::Log(
                    "GDPR window closed without acceptance (destroyed); consent not recorded.");
            }
        }
        // The handler also runs from the window's OnDestroy. The reference may then be empty or
        // the object already on its way out, and a second Destroy is avoided.
        if (GDPRWindowController* controller = self.Get())
            if (!controller->gameObject().IsDestroyPending()) Engine::Destroy(&controller->gameObject());
        // Comes last, so whoever waits for the window finds lastAccepted and the consent already
        // written.
        closed.TrySetResult();
    };

    GDPRWindowController::Content content;
    content.headerText = texts.GetGDPRHeaderLocalized(fromSettings);
    content.mainText = texts.GetGDPRDescriptionLocalized(services.settings->CompanyName(), fromSettings);
    content.termsButton = texts.GetGDPRTermsButtonTextLocalized(fromSettings);
    content.privacyButton = texts.GetGDPRPrivacyButtonTextLocalized(fromSettings);
    content.linkTerms = services.settings->TermsLink();
    content.linkPrivacy = services.settings->PrivacyLink();
    content.accept = texts.GetAcceptText(fromSettings);
    content.isHindi = texts.GetIsHindi();
    content.goesOverflow = texts.IsOverflowRequired();
    content.isThai = texts.GetIsThai();
    content.isArabic = texts.GetIsArabic();
    content.companyName = services.settings->CompanyName();
    content.companyLogo = services.settings->CompanyLogo();
    content.topImage = services.settings->TopImage();
    window->Initialize(std::move(onClose), std::move(content), services.urlOpener);
    if (!fromSettings) UserConsentLog::Log("GDPR window is shown! Wait for confirmation");
    co_await closed.task();
}

// Two records are made at different moments: the close handler sets the consent, then this stores
// the version that GdprStep compares later. If the window is destroyed unanswered, neither is
// written and the step asks again next time.
Engine::Task<void> GdprWindowService::ShowAndRecord(std::shared_ptr<State> state) {
    co_await Show(state, false, {});
    if (state->lastAccepted)
        state->services.context->SaveTermsPrivacyVersion(state->services.settings->TermsPrivacyVersion());
    else
        UserConsentLog::Log("GDPR window was closed without acceptance; Terms & Privacy version not saved.");
}

bool GdprWindowService::CloseGdprWindow() {
    GDPRWindowController* window = state_->active.Get();
    if (!window) {
        UserConsentLog::Log("GDPR window controller not initialized!");
        return false;
    }
    // A start-up window must end with an answer or its own destruction, so a request to close the
    // settings window leaves it alone.
    if (!state_->activeFromSettings) {
        UserConsentLog::Log("Active GDPR window was not opened from settings!");
        return false;
    }
    // Calls the close handler directly, so active is already cleared when true is returned.
    window->Close();
    return true;
}

}  // namespace UCM
