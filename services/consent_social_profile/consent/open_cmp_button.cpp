/*
 * Runs two routines for one click: Open awaits the manager's form, while Watch waits for it to
 * end, then restores the button and hides the loading view. They talk only through inProgress_ and
 * successful_. OpenCMP sets both before it starts either routine, and a click during a run is
 * ignored.
 */
#include "services/consent_social_profile/consent/open_cmp_button.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/boot/i_user_consent_manager.h"
#include "services/consent_social_profile/consent/cmp_opening_failed.h"

namespace UCM {

void OpenCMPButton::Inject(Engine::Injector& injector) {
    SignalBus = injector.TryGet<Engine::SignalBus>();
    manager_ = injector.TryGet<::Bowfolk::IUserConsentManager>();
}

void OpenCMPButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("loadingView", loadingView_);
}

void OpenCMPButton::Start() {
    // A button assigned through Visit wins; otherwise the one on this object is used.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { OpenCMP(); });
    if (Engine::GameObject* loading = loadingView_.Get()) loading->SetActive(false);
    // Decided once: the button does not follow the network while it is shown.
    gameObject().SetActive(manager_ && manager_->NeedShowCmpButton());
}

void OpenCMPButton::OnDestroy() {
    click_.Disconnect();
}

void OpenCMPButton::OpenCMP() {
    if (inProgress_) return;
    inProgress_ = true;
    successful_ = false;
    if (Engine::Button* button = button_.Get()) button->SetInteractable(false);
    if (Engine::GameObject* loading = loadingView_.Get()) loading->SetActive(true);
    watcher_ = Engine::StartCoroutine(*this, Watch());
    Open().Forget();
}

// Without a manager nothing is awaited and the run counts as failed, just as when the call throws.
Engine::Owned<void> OpenCMPButton::Open() {
    bool completed = false;
    if (manager_) {
        try {
            co_await manager_->ShowCmpFromSettings();
            completed = true;
        } catch (const std::exception& error) {
            Engine::Log::Warning("[OpenCMPButton] The privacy options did not open: {}", error.what());
        }
    }
    // The outcome goes in before inProgress_ drops, since Watch reads successful_ as soon as it
    // sees the run is over.
    successful_ = completed;
    inProgress_ = false;
}

Engine::Routine OpenCMPButton::Watch() {
    while (inProgress_) co_await Engine::WaitForEndOfFrame{};
    if (Engine::Button* button = button_.Get()) button->SetInteractable(true);
    if (Engine::GameObject* loading = loadingView_.Get()) loading->SetActive(false);
    if (!successful_) ShowNoInternetConnection();
}

void OpenCMPButton::ShowNoInternetConnection() {
    // Fired for any failed opening, not just a lost connection; without a bus, or with the signal
    // undeclared, it does nothing.
    if (SignalBus && SignalBus->IsDeclared<Thornvale::Gdpr::CMPOpeningFailed>())
        SignalBus->Fire<Thornvale::Gdpr::CMPOpeningFailed>();
}

}  // namespace UCM
