#pragma once
// What the lower layers' boots need of the consent module, which lives in a layer they cannot see:
// ConsentFlowCompleted declared and a consent flow that finishes at once.
#include <functional>
#include <string>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/boot/consent_flow_completed.h"
#include "framework/boot/i_user_consent_manager.h"
#include "framework/boot/module_installer.h"

namespace BootTestSupport {

// A consent flow with nothing to ask: it reports completion at once, offers no privacy options
// and its terms window closes as soon as it opens.
class ImmediateUserConsentManager final : public Bowfolk::IUserConsentManager {
public:
    void StartFlow(std::function<void()> onFlowFinished, bool /*flag*/) override {
        if (onFlowFinished) onFlowFinished();
    }
    bool NeedShowCmpButton() const override { return false; }
    Engine::Task<void> ShowTermsAndPrivacy(bool openedFromSettings, std::string /*languageCode*/) override {
        Engine::Log::Info("[ImmediateUserConsentManager] Terms and privacy shown ({}); nothing to ask",
                          openedFromSettings ? "from the settings" : "at start-up");
        co_return;
    }
    Engine::Task<void> ShowCmpFromSettings() override { co_return; }
};

// Stands in for the consent module at its place in discovery order.
class ConsentModuleStandIn final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override {
        container.signalBus().DeclareSignal<Thornvale::Gdpr::ConsentFlowCompleted>();
        container.Bind<Bowfolk::IUserConsentManager>().To<ImmediateUserConsentManager>().AsSingle();
    }
};

}  // namespace BootTestSupport
