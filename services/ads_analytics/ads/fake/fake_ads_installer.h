#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Ads::Fake {

// The fake provider's module: where no provider module bound IAdProvider first (the mediation's,
// on phones), it binds the fake provider, its status and its settings.
class FakeAdsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Ads::Fake
