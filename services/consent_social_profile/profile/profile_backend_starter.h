#pragma once
#include <memory>
#include <string>

#include "engine/di/fwd.h"
#include "framework/boot/i_late_initializable.h"

namespace Engine {
class World;
class Prefs;
class ProtectedPrefs;
}  // namespace Engine

namespace UserProfilePackage {

class Defaults;
class NetworkReachabilityHandler;
class UserProfileService;

// The endpoint a run was told to use (--profile-backend), over the settings' address.
struct ProfileBackendEndpoint {
    std::string url;
};

// Starts the profile client near the end of start-up: with an endpoint configured it builds the
// service and starts its initialisation once, without waiting for it; without one it says so in
// one information line and builds nothing.
class ProfileBackendStarter final : public Thornvale::Core::ILateInitializable {
public:
    static constexpr const char* kTag = "[ProfileBackendStarter]";

    explicit ProfileBackendStarter(Engine::Injector& injector);
    ~ProfileBackendStarter() override;
    void LateInitialize() override;

    // Null until started with an endpoint.
    const std::shared_ptr<UserProfileService>& service() const { return service_; }

private:
    // The project's container: the services are looked up when the step comes, not when built.
    Engine::DiContainer& container_;
    std::shared_ptr<Defaults> defaults_;
    std::shared_ptr<NetworkReachabilityHandler> reachability_;
    std::shared_ptr<Engine::ProtectedPrefs> protectedPrefs_;
    std::shared_ptr<UserProfileService> service_;
    bool started_ = false;
};

}  // namespace UserProfilePackage
