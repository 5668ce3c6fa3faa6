#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Gdpr {

// The consent module: the consent manager under IUserConsentManager over the consent SDK, the
// consent signals, the start-up consent step and the hand-over of the consent to the ad
// mediation SDK when the flow has finished.
class GDPRInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Gdpr
