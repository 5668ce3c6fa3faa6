#pragma once
#include <memory>

#include "engine/core/event.h"
#include "engine/routines/cancellation_token.h"
#include "engine/routines/task.h"
#include "platform/device/i_reachability.h"

namespace Engine {
class World;
}

namespace UserProfilePackage {

// Watches the device's reachability for the profile client. It reads it once when made; only when
// the device is offline then does it poll, once a second of game time, and raise
// NetworkReachabilityStatusChanged on every change it sees. One per project; its polling ends
// with it.
class NetworkReachabilityHandler {
public:
    static constexpr float NetworkReachabilityCheckFrequency = 1.0f;

    NetworkReachabilityHandler(Engine::World& world, std::shared_ptr<::Platform::IReachability> reachability);
    ~NetworkReachabilityHandler();
    NetworkReachabilityHandler(const NetworkReachabilityHandler&) = delete;
    NetworkReachabilityHandler& operator=(const NetworkReachabilityHandler&) = delete;

    ::Platform::NetworkReachability NetworkStatus() const { return state_->status; }
    // Stores a different status and raises the event with it.
    void SetNetworkStatus(::Platform::NetworkReachability status);
    Engine::Event<::Platform::NetworkReachability>& NetworkReachabilityStatusChanged() {
        return state_->changed;
    }

    // Completes once the device is reachable, checking once a frame; cancelled with the token.
    Engine::Task<void> WaitForNetwork(Engine::CancellationToken cancellationToken = {});

    struct State {
        ::Platform::NetworkReachability status = ::Platform::NetworkReachability::NotReachable;
        Engine::Event<::Platform::NetworkReachability> changed;
        std::shared_ptr<::Platform::IReachability> reachability;
    };

private:
    Engine::World& world_;
    std::shared_ptr<State> state_;
    Engine::CancellationTokenSource polling_;
};

}  // namespace UserProfilePackage
