/*
 * Connects the consent layer to the program's start-up: one function makes its UI components known
 * to the component registry, the other opens the terms window through the service bound in the
 * project container.
 */
#include "services/consent_social_profile/consent/consent_registration.h"

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/project_context.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/context_host.h"
#include "framework/ui/ui_controller.h"
#include "services/consent_social_profile/consent/gdpr_window_controller.h"
#include "services/consent_social_profile/consent/gdpr_window_service.h"
#include "services/consent_social_profile/consent/header_block_controller.h"
#include "services/consent_social_profile/consent/hindi_block_controller.h"
#include "services/consent_social_profile/consent/hindi_glyph.h"
#include "services/consent_social_profile/consent/open_cmp_button.h"
#include "services/consent_social_profile/consent/open_gdpr_link_button.h"
#include "services/consent_social_profile/consent/user_consent_log.h"

namespace UCM {

void RegisterConsentComponents(Engine::ComponentRegistry& registry) {
    registry.Register<GDPRWindowController>();
    registry.Register<HeaderBlockController>();
    registry.Register<HindiBlockController>();
    registry.Register<hindiGlyph>();
    registry.Register<OpenPrivacyPolicyButton>();
    registry.Register<OpenTermsOfUseButton>();
    registry.Register<OpenCMPButton>();
}

void OpenGdprWindow(Thornvale::UI::UIController& controller) {
    Engine::ProjectContext* project =
        controller.world().GetOrCreateSystem<Bowfolk::ContextHost>().projectContext();
    // The project context or the binding in its container may be absent; either way service is
    // null, an error is logged and no window opens.
    auto service = project ? project->container().TryResolve<GdprWindowService>() : nullptr;
    if (!service) {
        UserConsentLog::LogError("The terms window service is not bound; no window");
        return;
    }
    // The task is not awaited, so this function can return before the player has answered, and its
    // caller learns nothing of the outcome.
    service->ShowTermsAndRecordAcceptance().Forget();
}

}  // namespace UCM
