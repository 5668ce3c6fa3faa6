#include "services/consent_social_profile/debug/debug_button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "framework/tools/debug/debug_options_router.h"
#include "services/consent_social_profile/debug/debug_panel.h"
#include "services/consent_social_profile/debug/debug_panel_factory.h"

namespace Thornvale::DebugPanel {

void DebugButton::Inject(Engine::Injector& injector) {
    Router = injector.TryGet<DebugOptionsRouter>();
    // A release build's button goes at once: it never makes the factory, which loads the panel.
    if (!Router || !Router->IsLive()) return;
    DebugViewParameter::Inject(injector);
    Factory = injector.TryGet<IDebugPanelFactory>();
}

void DebugButton::Awake() {
    // A release build keeps no options: there is nothing to open, and the button goes.
    if (!Router || !Router->IsLive()) {
        world().Destroy(&gameObject());
        return;
    }
    button_ = gameObject().GetComponent<Engine::Button>();
    canvasGroup_ = gameObject().GetComponent<Engine::CanvasGroup>();
    if (Engine::Button* b = button_.Get()) Tie(b->onClick().Subscribe([this] { ShowDebugPanel(); }));
    RegisterWithController();
}

void DebugButton::ApplyValue(bool value) {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(value ? 1.0f : 0.0f);
}

void DebugButton::ShowDebugPanel() {
    DebugPanel* open = panel_.Get();
    if (open && !open->IsDestroyPending()) return;
    if (Factory) panel_ = Factory->CreateDebugPanel();
}

}  // namespace Thornvale::DebugPanel
