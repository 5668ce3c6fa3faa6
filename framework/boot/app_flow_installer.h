#pragma once
#include "framework/boot/module_installer.h"

namespace Bowfolk {

// The module that binds the start-up sequence to StartApp: 21 steps, each finished before
// the next starts. Steps whose work belongs to a later layer (saves, configs, shop, analytics,
// consent, social, notifications, level loading) are named here by their place and run the
// least their step asks until that layer puts its real command in the place
// (Thornvale::Core::BindCommandReplacement).
class AppFlowInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk
