#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/cancellation_token.h"
#include "engine/routines/task.h"
#include "platform/remote_config/http_get.h"

namespace Engine {
class IClock;
class Prefs;
class World;
}  // namespace Engine

namespace Platform {
class IReachability;
class IUmpConsent;
class IDefaultSharedPreferences;
class IFirebaseConsent;
}  // namespace Platform

namespace UCM {

// One HTTPS GET, answered on the main thread: the game runs it on a worker, tests answer it.
using ConsentHttpGet = std::function<Engine::Task<Platform::HttpGetResult>(std::string url, double timeoutSeconds)>;

#ifdef BOWFOLK_DEVELOPMENT
inline constexpr bool kConsentDevelopmentBuild = true;
#else
inline constexpr bool kConsentDevelopmentBuild = false;
#endif

// What the consent flow reaches outside itself: the frame clock it waits on, the preferences, the
// device (network, consent SDK, its shared preferences) and the network requests. The token ends
// every wait of the flow with the manager that owns it.
struct ConsentEnvironment {
    Engine::World* world = nullptr;
    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<const Engine::IClock> clock;
    // Null counts as reachable.
    std::shared_ptr<Platform::IReachability> reachability;
    std::shared_ptr<Platform::IUmpConsent> ump;
    std::shared_ptr<Platform::IDefaultSharedPreferences> sharedPreferences;
    ConsentHttpGet httpGet;
    Engine::CancellationToken token;
    // Development builds always ask the network: the region and the country list fetched today
    // are not taken from the preferences (what comes back is still stored, and offline the cache
    // still answers).
    bool bypassDailyCaches = kConsentDevelopmentBuild;

    bool InternetReachable() const;
    // Completes in the next frame; canceled with the token.
    Engine::Task<void> NextFrame() const;
    // The frame's unscaled time step, which a paused game does not slow.
    float UnscaledDeltaTime() const;
    double RealtimeSinceStartup() const;
    // The device's local date as "yyyy-MM-dd".
    std::string LocalDate() const;
};

// Neither answer is ever more than a short list: a larger body is a failed request, never read on.
inline constexpr size_t kMaxBodyBytes = 64 * 1024;

// The game's GET: Platform::HttpGet on the world's worker pool.
ConsentHttpGet WorkerHttpGet(Engine::World& world);

}  // namespace UCM
