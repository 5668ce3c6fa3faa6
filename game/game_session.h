#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/runtime.h"

namespace Engine {
class DiContainer;
class World;
}  // namespace Engine
namespace Platform {
class Reachability;
class HapticsDevice;
}  // namespace Platform

namespace Bowfolk {

class ContextHost;
class StartupObserver;

// What one run of the game starts with: the engine's options and the network policy.
struct GameSessionOptions {
    Engine::RuntimeOptions runtime;
    // Off the network whatever the settings say.
    bool offline = false;
    // A headless run stays off the network unless this is set (its runs are meant to be
    // reproducible and local).
    bool online = false;
    // The id of the notification the app was opened from; -1 for a start from the launcher.
    int32_t notificationIntent = -1;
    // The profile backend's address for this run (--profile-backend); empty: the settings' one.
    std::string profileBackend;
    // The only time server this run asks (--time-server, "host:port"), also headless and offline;
    // empty: the settings' servers, under the network policy above.
    std::string timeServer;
    // A run nobody watches (headless) answers the terms window and the consent form itself unless
    // this is set; a window always leaves them to the player.
    bool askConsent = false;
};

// One run of the whole game, as the executable plays it: the program's registrations, the engine
// runtime, the device stand-ins with their traces, the application-wide bindings of the run, the
// start-up watch and the boot scene. The executable, the benchmarks and the end-to-end tests all
// start the game through it.
class GameSession {
public:
    // Null (after logging why) when the engine cannot start (an unusable data directory).
    static std::unique_ptr<GameSession> Start(GameSessionOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::Runtime& runtime() { return *runtime_; }
    Engine::World& world() { return runtime_->world(); }
    StartupObserver& startup() { return *startup_; }
    // The run accepts the terms and consents in the consent form for the player.
    bool answersConsentUnattended() const { return answerConsent_; }
    ContextHost& contexts() { return *contexts_; }
    // The application-wide container once the project context runs, else null.
    Engine::DiContainer* project();
    // Raised when that container is made, before its installers run: scripted play watches its
    // signal bus from the first signal on.
    Engine::Event<Engine::DiContainer&>& projectCreated() { return projectCreated_; }

    // Frames until the start-up sequence has completed (or a scene failed to load), at most
    // maxFrames; true when it completed.
    bool RunUntilStarted(int maxFrames);
    // A one-line account of the run, its start-up and the wallet's balances.
    std::string Summary() const;
    // "wallet: Gold 200, Gem 20, ..." in registration order; empty before the wallet exists.
    std::string WalletSummary() const;

    // Disposes the contexts and shuts the runtime down. Idempotent; the destructor calls it.
    void Shutdown();

private:
    GameSession() = default;

    std::unique_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Platform::Reachability> reachability_;
    std::shared_ptr<Platform::HapticsDevice> haptics_;
    bool timeServersOffline_ = false;
    std::string timeServer_;
    // --profile-backend: the profile backend this run uses, over the settings' one.
    std::string profileBackend_;
    std::unique_ptr<StartupObserver> startup_;
    ContextHost* contexts_ = nullptr;
    Engine::Event<Engine::DiContainer&> projectCreated_;
    bool shutDown_ = false;
    bool answerConsent_ = false;
};

}  // namespace Bowfolk
