#pragma once
#include "framework/boot/module_installer.h"

namespace Bowfolk::Analytics {

// The game's analytics module: the game event tracker (also the start-up's IAnalyticsGameEventTracker),
// the offer and popup analytics trackers and the game's signal router. The slingshot and ad-revenue
// routers and the uninstall tracker come with their issues.
class BowfolkAnalyticsInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk::Analytics
