#pragma once
#include "framework/boot/module_installer.h"

namespace Bowfolk::Analytics {

// The game's analytics module: the game event tracker (also the start-up's IAnalyticsGameEventTracker)
// and the offer and popup analytics trackers. The signal routers and the uninstall tracker come
// with their issues.
class BowfolkAnalyticsInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk::Analytics
