#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"

namespace Platform {
class IMaxSdk;
}

namespace Thornvale::Gdpr {

// Hands the terms consent, as it stands when the flow has finished, to the ad mediation SDK.
class SetMaxSdkConsentCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    bool hasUserConsent = false;

protected:
    void Execute() override;

private:
    std::shared_ptr<Platform::IMaxSdk> maxSdk_;
};

}  // namespace Thornvale::Gdpr
