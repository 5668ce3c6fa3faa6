#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/datetime/time_span.h"
#include "engine/routines/task.h"
#include "platform/remote_config/remote_config_settings.h"

namespace Platform {

// A fetch that did not bring values (simulated failure, an unreadable source, no network).
class RemoteConfigError : public std::runtime_error {
public:
    explicit RemoteConfigError(const std::string& message) : std::runtime_error(message) {}
};

// The remote-configuration service's client, standing in for the vendor SDK: one string value
// per key. A fetch stores fresh values in the client; activation makes the fetched values the
// active ones, which the keys and values calls read. The values come from a JSON object in
// the data directory (`remote-config.json`) or from an HTTP(S) URL in the settings, read on
// a worker thread; string members are taken as they are, others as their compact JSON text.
// No file and no URL means no values, said once in the log. Values live for the run only.
// Main thread only; every call is traced.
class RemoteConfig {
public:
    RemoteConfig(Engine::World& world, std::filesystem::path dataDirectory, RemoteConfigSettings settings);
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Completes when fresh values are stored in the client; values fetched less than
    // `cacheExpiration` ago are kept without asking again. A failure faults the task with
    // RemoteConfigError (one warning line says why).
    Engine::Task<void> FetchAsync(Engine::TimeSpan cacheExpiration);
    // Makes the last fetched values the active ones; true when that changed them.
    Engine::Task<bool> ActivateAsync();
    // The active keys that start with the prefix, in the source's order.
    std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const;
    // The active value of a key; the empty string when there is none.
    std::string GetStringValue(std::string_view key) const;

    // For tests and for trying the game: how the next fetch behaves.
    const RemoteConfigSettings& settings() const;
    void SetSettings(RemoteConfigSettings settings);
    const std::filesystem::path& traceFile() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Platform
