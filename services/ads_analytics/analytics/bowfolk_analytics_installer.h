#pragma once
#include "framework/boot/module_installer.h"

namespace Bowfolk::Analytics {

// The game's analytics module: today the offer and popup analytics trackers. The signal routers,
// the event tracker and the uninstall tracker come with the analytics services.
class BowfolkAnalyticsInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk::Analytics
