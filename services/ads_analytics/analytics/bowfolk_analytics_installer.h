#pragma once
#include <memory>

#include "framework/boot/i_module_initializer.h"
#include "framework/boot/module_installer.h"

namespace Bowfolk::Analytics {

class AfUninstallTracker;

// The game's analytics module: the game event tracker (also the start-up's IAnalyticsGameEventTracker),
// the offer and popup analytics trackers, the game's and the slingshot mode's signal routers and
// the uninstall tracker, which its initialiser starts.
class BowfolkAnalyticsInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    std::shared_ptr<Thornvale::Core::IModuleInitializer> moduleInitializer() override;

    class Initializer final : public Thornvale::Core::IModuleInitializer {
    public:
        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<::Bowfolk::Analytics::AfUninstallTracker> AfUninstallTracker;
    };
};

}  // namespace Bowfolk::Analytics
