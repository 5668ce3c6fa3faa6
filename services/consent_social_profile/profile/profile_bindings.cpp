#include "services/consent_social_profile/profile/profile_bindings.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/boot/i_late_initializable.h"
#include "services/consent_social_profile/profile/defaults.h"
#include "services/consent_social_profile/profile/profile_backend_starter.h"

namespace UserProfilePackage {

void BindProfileBackend(Engine::DiContainer& container) {
    container.Bind<Defaults>().FromInstance(std::make_shared<Defaults>());
    container.Bind<ProfileBackendStarter, Thornvale::Core::ILateInitializable>()
        .To<ProfileBackendStarter>()
        .AsSingle();
}

}  // namespace UserProfilePackage
