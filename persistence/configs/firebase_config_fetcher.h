#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/di/fwd.h"
#include "persistence/configs/iconfig_fetcher.h"

namespace Platform {
class RemoteConfig;
}

namespace Thornvale::Configs::Firebase {

// The app's one config fetcher, over the remote-configuration service's client: asks for
// fresh values early in the start-up, races that against a time limit, activates whatever
// the client then holds and hands out its keys and values. Without a client (none bound) it
// says so once and the start goes on without remote values.
class FirebaseConfigFetcher final : public IConfigFetcher {
public:
    explicit FirebaseConfigFetcher(Engine::Injector& injector);
    FirebaseConfigFetcher(std::shared_ptr<Platform::RemoteConfig> remoteConfig, Engine::World& world);

    void StartFetching(Engine::TimeSpan fetchLimitTime) override;
    // Waits for the fetch or the time limit, whichever is first (a failed fetch counts as
    // done), then activates. An activation error leaves it.
    Engine::Task<void> StopFetchingAndApply() override;
    std::vector<std::string> GetKeys() override;
    // The value with every "<NEWLINE>" turned into "\r\n".
    std::string GetValue(const std::string& key) override;

private:
    std::shared_ptr<Platform::RemoteConfig> remoteConfig;
    Engine::World* world_ = nullptr;
    Engine::Task<void> fetchTask;
    Engine::Task<void> timeoutTask;
    Engine::Task<size_t> combinedTask;
};

}  // namespace Thornvale::Configs::Firebase
