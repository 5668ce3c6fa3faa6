#include "platform/remote_config/remote_config.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "engine/core/world.h"
#include "engine/io/data_directory.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/routines/tasks.h"
#include "engine/routines/worker_pool.h"
#include "engine/serialization/json_text.h"
#include "platform/remote_config/http_get.h"
#include "platform/remote_config/remote_config_trace.h"

namespace Platform {

using Values = std::vector<std::pair<std::string, std::string>>;

struct RemoteConfig::State {
    Engine::World* world = nullptr;
    std::filesystem::path dataDirectory;
    RemoteConfigSettings settings;
    RemoteConfigTrace trace{{}};
    Values fetched;
    bool hasFetched = false;
    Values active;
    // Where each active key's value sits in `active` (the last one for a repeated key), so reading
    // every value of a wide config is not quadratic.
    std::unordered_map<std::string, size_t> activeIndex;
    std::optional<double> lastFetchRealtime;
    bool saidNoSource = false;
    bool saidRefusedFile = false;
};

namespace {

// What one read of the source brought, made on a worker.
struct SourceRead {
    enum class Kind { Values, NoSource, RefusedFile, Failed } kind = Kind::Failed;
    Values values;
    std::string error;
};

SourceRead ParseValues(const std::string& text, const std::string& origin) {
    SourceRead read;
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(text, document, error)) {
        read.error = origin + " is malformed JSON: " + error;
        return read;
    }
    if (!document.is_object()) {
        read.error = origin + " is not a JSON object of keys and values";
        return read;
    }
    read.kind = SourceRead::Kind::Values;
    for (auto it = document.begin(); it != document.end(); ++it)
        read.values.emplace_back(it.key(),
                                 it->is_string() ? it->get<std::string>() : Engine::DumpJson(*it, -1));
    return read;
}

// Blocking: runs on a worker.
SourceRead ReadSource(const RemoteConfigSettings& settings, const std::filesystem::path& dataDirectory) {
    if (!settings.url.empty()) {
        const HttpGetResult response = HttpGet(settings.url, settings.requestTimeoutSeconds);
        if (!response.ok) {
            SourceRead read;
            read.error = settings.url + ": " + response.error;
            return read;
        }
        return ParseValues(response.body, settings.url);
    }
    // The settings are data: a name that points out of the data directory is not followed there.
    std::string refusal;
    if (!Engine::DataDirectory::IsInsideName(settings.fileName, &refusal)) {
        SourceRead read;
        read.kind = SourceRead::Kind::RefusedFile;
        read.error = refusal;
        return read;
    }
    const std::filesystem::path file = dataDirectory / settings.fileName;
    if (dataDirectory.empty() || !Engine::FileSystem::Exists(file)) {
        SourceRead read;
        read.kind = SourceRead::Kind::NoSource;
        return read;
    }
    const auto text = Engine::FileSystem::ReadAllText(file);
    if (!text) {
        SourceRead read;
        read.error = text.error();
        return read;
    }
    return ParseValues(text.value(), file.filename().string());
}

// The body of a fetch; holds the state so a client destroyed meanwhile is no problem.
Engine::Task<void> Fetch(std::shared_ptr<RemoteConfig::State> state, Engine::TimeSpan cacheExpiration) {
    Engine::World& world = *state->world;
    const double startedAt = world.time().realtimeSinceStartupAsDouble();
    if (state->hasFetched && state->lastFetchRealtime &&
        startedAt - *state->lastFetchRealtime < cacheExpiration.TotalSeconds())
        co_return;

    const RemoteConfigSettings settings = state->settings;
    if (settings.latencySeconds > 0.0f) {
        Engine::Task<void> latency =
            Engine::Tasks::Delay(world, settings.latencySeconds, Engine::DelayType::Realtime);
        co_await latency;
    }
    if (settings.failFetch) {
        Engine::Log::Warning("[RemoteConfig] Fetch failed: the settings ask for a failure");
        state->trace.Write({{"call", "FetchCompleted"}, {"ok", false}, {"error", "simulated failure"}});
        throw RemoteConfigError("simulated fetch failure");
    }
    SourceRead read;
    if (settings.url.empty()) {
        // The local file is small and read on the main thread a frame later, so a headless run
        // (whose clock does not wait for workers) gets the same answer every time.
        Engine::Task<void> nextFrame = Engine::Tasks::NextFrame(world);
        co_await nextFrame;
        read = ReadSource(settings, state->dataDirectory);
    } else {
        // Made apart from the await: GCC 12 mishandles a lambda's captures inside a co_await.
        auto job = [settings, dataDirectory = state->dataDirectory] {
            return ReadSource(settings, dataDirectory);
        };
        Engine::Task<SourceRead> reading = world.GetOrCreateSystem<Engine::WorkerPool>().Run(std::move(job));
        read = co_await reading;
    }
    switch (read.kind) {
        case SourceRead::Kind::NoSource:
            if (!state->saidNoSource) {
                state->saidNoSource = true;
                Engine::Log::Info(
                    "[RemoteConfig] No {} in the data directory and no URL in the settings: no remote values",
                    settings.fileName);
            }
            break;
        case SourceRead::Kind::RefusedFile:
            if (!state->saidRefusedFile) {
                state->saidRefusedFile = true;
                Engine::Log::Error(
                    "[RemoteConfig] The settings' fileName \"{}\" is refused: {}; no remote values are read",
                    settings.fileName, read.error);
            }
            break;
        case SourceRead::Kind::Failed:
            Engine::Log::Warning("[RemoteConfig] Fetch failed: {}", read.error);
            state->trace.Write({{"call", "FetchCompleted"}, {"ok", false}, {"error", read.error}});
            throw RemoteConfigError(read.error);
        case SourceRead::Kind::Values:
            break;
    }
    state->fetched = std::move(read.values);
    state->hasFetched = true;
    state->lastFetchRealtime = world.time().realtimeSinceStartupAsDouble();
    state->trace.Write({{"call", "FetchCompleted"}, {"ok", true}, {"keys", state->fetched.size()}});
}

}  // namespace

RemoteConfig::RemoteConfig(Engine::World& world, std::filesystem::path dataDirectory,
                           RemoteConfigSettings settings)
    : state_(std::make_shared<State>()) {
    state_->world = &world;
    state_->dataDirectory = std::move(dataDirectory);
    state_->settings = std::move(settings);
    state_->trace = RemoteConfigTrace(state_->dataDirectory);
}

RemoteConfig::~RemoteConfig() = default;

Engine::Task<void> RemoteConfig::FetchAsync(Engine::TimeSpan cacheExpiration) {
    state_->trace.Write({{"call", "FetchAsync"},
                         {"cacheExpirationSeconds", cacheExpiration.TotalSeconds()},
                         {"realtime", state_->world->time().realtimeSinceStartupAsDouble()}});
    return Fetch(state_, cacheExpiration);
}

Engine::Task<bool> RemoteConfig::ActivateAsync() {
    const bool changed = state_->hasFetched && state_->fetched != state_->active;
    if (state_->hasFetched && changed) {
        state_->active = state_->fetched;
        state_->activeIndex.clear();
        state_->activeIndex.reserve(state_->active.size());
        for (size_t i = 0; i < state_->active.size(); ++i)
            state_->activeIndex.insert_or_assign(state_->active[i].first, i);
    }
    state_->trace.Write({{"call", "ActivateAsync"}, {"changed", changed}, {"keys", state_->active.size()}});
    return Engine::Task<bool>::FromResult(changed);
}

std::vector<std::string> RemoteConfig::GetKeysByPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : state_->active)
        if (key.starts_with(prefix)) keys.push_back(key);
    state_->trace.WriteKeys(prefix, keys);
    return keys;
}

std::string RemoteConfig::GetStringValue(std::string_view key) const {
    std::string value;
    if (const auto found = state_->activeIndex.find(std::string(key)); found != state_->activeIndex.end())
        value = state_->active[found->second].second;
    state_->trace.WriteValue(key, value);
    return value;
}

const RemoteConfigSettings& RemoteConfig::settings() const {
    return state_->settings;
}

void RemoteConfig::SetSettings(RemoteConfigSettings settings) {
    state_->settings = std::move(settings);
}

const std::filesystem::path& RemoteConfig::traceFile() const {
    return state_->trace.file();
}

}  // namespace Platform
