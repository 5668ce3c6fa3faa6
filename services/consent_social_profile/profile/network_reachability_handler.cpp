#include "services/consent_social_profile/profile/network_reachability_handler.h"

#include "engine/routines/operation_canceled.h"
#include "engine/routines/tasks.h"

namespace UserProfilePackage {
namespace {

using ::Platform::NetworkReachability;

void Store(NetworkReachabilityHandler::State& state, NetworkReachability status) {
    if (status == state.status) return;
    state.status = status;
    state.changed.Invoke(status);
}

// The state is shared with the loop, so a handler gone mid-wait leaves the loop nothing dangling;
// its cancellation ends the wait.
Engine::Task<void> Poll(std::shared_ptr<NetworkReachabilityHandler::State> state, Engine::World& world,
                        Engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        Store(*state, state->reachability->internetReachability());
        co_await Engine::Tasks::Delay(world, NetworkReachabilityHandler::NetworkReachabilityCheckFrequency,
                                      Engine::DelayType::Scaled, token);
    }
}

Engine::Task<void> Wait(std::shared_ptr<NetworkReachabilityHandler::State> state, Engine::World& world,
                        Engine::CancellationToken token) {
    while (state->status == NetworkReachability::NotReachable) {
        token.ThrowIfCancellationRequested();
        co_await Engine::Tasks::NextFrame(world, token);
    }
}

}  // namespace

NetworkReachabilityHandler::NetworkReachabilityHandler(
    Engine::World& world, std::shared_ptr<::Platform::IReachability> reachability)
    : world_(world), state_(std::make_shared<State>()) {
    state_->reachability = std::move(reachability);
    state_->status = state_->reachability->internetReachability();
    if (state_->status == NetworkReachability::NotReachable) {
        Engine::Task<void> loop = Poll(state_, world_, polling_.token());
        // Cancelling ends the loop; nobody awaits it.
        (void)loop;
    }
}

NetworkReachabilityHandler::~NetworkReachabilityHandler() {
    polling_.Cancel();
}

void NetworkReachabilityHandler::SetNetworkStatus(NetworkReachability status) {
    Store(*state_, status);
}

Engine::Task<void> NetworkReachabilityHandler::WaitForNetwork(Engine::CancellationToken cancellationToken) {
    return Wait(state_, world_, std::move(cancellationToken));
}

}  // namespace UserProfilePackage
