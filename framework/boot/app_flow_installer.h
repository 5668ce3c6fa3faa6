#pragma once
#include "framework/boot/module_installer.h"

namespace Bowfolk {

// The module that binds the start-up sequence to StartApp: 21 steps, each finished before
// the next starts. Steps whose work belongs to another layer (analytics, configs, saves, shop,
// settings, migration, meta flow, social, test groups, level loading, notifications) are
// places here (PendingStartupStep) that go on at once until that layer puts its
// command in the place (Thornvale::Core::BindCommandReplacement).
class AppFlowInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk
