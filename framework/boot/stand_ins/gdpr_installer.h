#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Gdpr {

// Stands in for the consent module: declares ConsentFlowCompleted and binds a consent flow
// that finishes at once.
class GDPRInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Gdpr
