/*
 * Races the remote fetch against a time limit, then hands the client's values to the config
 * pipeline. StartFetching stores the fetch, the delay and the race between them;
 * StopFetchingAndApply awaits that race and activates. GetKeys and GetValue read straight from the
 * client without waiting, so they belong after the activation. With no client, starting and
 * applying do nothing and the getters return empty results.
 */
#include "persistence/configs/firebase_config_fetcher.h"

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/tasks.h"
#include "platform/remote_config/remote_config.h"

namespace Thornvale::Configs::Firebase {

namespace {

// The fetch as the race sees it: done when it ends either way; its failure was logged by the
// client and is not looked at here.
Engine::Task<void> Settled(Engine::Task<void> fetch) {
    // Catching everything makes a failed fetch finish like a successful one, so its exception
    // cannot reach StopFetchingAndApply through the race.
    try {
        co_await fetch;
    } catch (...) {
    }
}

}  // namespace

FirebaseConfigFetcher::FirebaseConfigFetcher(Engine::Injector& injector)
    : remoteConfig(injector.TryGet<Platform::RemoteConfig>()), world_(injector.Get<Engine::World>().get()) {
    if (!remoteConfig)
        Engine::Log::Error(
            "[FirebaseConfigFetcher] No remote-config client could be obtained; "
            "the start goes on without remote values");
}

FirebaseConfigFetcher::FirebaseConfigFetcher(std::shared_ptr<Platform::RemoteConfig> client,
                                             Engine::World& world)
    : remoteConfig(std::move(client)), world_(&world) {
    if (!remoteConfig)
        Engine::Log::Error(
            "[FirebaseConfigFetcher] No remote-config client could be obtained; "
            "the start goes on without remote values");
}

void FirebaseConfigFetcher::StartFetching(Engine::TimeSpan fetchLimitTime) {
    if (!remoteConfig) return;
    Engine::Log::Info("FBRC FetchAsync called");
    timeoutTask = Engine::Tasks::Delay(*world_, static_cast<float>(fetchLimitTime.TotalSeconds()),
                                       Engine::DelayType::Realtime);
    fetchTask = Settled(remoteConfig->FetchAsync(Engine::TimeSpan::FromHours(1)));
    combinedTask = Engine::Tasks::WhenAny(std::vector<Engine::Task<void>>{fetchTask, timeoutTask});
}

Engine::Task<void> FirebaseConfigFetcher::StopFetchingAndApply() {
    if (!remoteConfig) co_return;
    // If StartFetching never ran there is no race to await, and activation follows at once.
    if (combinedTask.IsValid()) {
        // The local copy keeps this wait on its own race even if combinedTask is reassigned
        // meanwhile. Which side won is not looked at: activation runs either way.
        Engine::Task<size_t> first = combinedTask;
        co_await first;
    }
    Engine::Log::Info("FBRC ApplyFetched called");
    Engine::Task<bool> activation = remoteConfig->ActivateAsync();
    co_await activation;
}

std::vector<std::string> FirebaseConfigFetcher::GetKeys() {
    std::vector<std::string> keys;
    // Every key starts with the empty prefix, so this asks for all of them.
    if (remoteConfig) keys = remoteConfig->GetKeysByPrefix("");
    // A service holding thousands of keys would write them all at every start: past a few dozen
    // the line gives their number.
    static constexpr size_t kListedKeys = 32;
    // Only the log line is shortened: the full list is returned in both cases, and exactly 32 keys
    // are still written out.
    if (keys.size() > kListedKeys) {
        Engine::Log::Info("<color=yellow>Keys from FBRC</color>: {} keys", keys.size());
        return keys;
    }
    std::string joined;
    for (const std::string& key : keys) {
        if (!joined.empty()) joined += ", ";
        joined += key;
    }
    Engine::Log::Info("<color=yellow>Keys from FBRC</color>: {}", joined);
    return keys;
}

std::string FirebaseConfigFetcher::GetValue(const std::string& key) {
    std::string value = remoteConfig ? remoteConfig->GetStringValue(key) : std::string();
    static constexpr std::string_view kMarker = "<NEWLINE>";
    // The search resumes after the two characters just written. In "a<NEWLINE>b" the marker is at
    // 1, the text becomes "a\r\nb", and the next search starts at 3, on the "b".
    for (size_t at = value.find(kMarker); at != std::string::npos; at = value.find(kMarker, at + 2))
        value.replace(at, kMarker.size(), "\r\n");
    return value;
}

}  // namespace Thornvale::Configs::Firebase
