#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/connection.h"

namespace Engine {
class DiContainer;
class SignalBus;
class World;
}  // namespace Engine

namespace Bowfolk {

// Watches the start-up markers on the application-wide bus and says in the log when the
// start-up sequence begins and when it has completed: what a headless run reports.
class StartupObserver {
public:
    explicit StartupObserver(Engine::World& world) : world_(&world) {}

    // Subscribes to the start-up signals of the container's bus when the container starts,
    // ahead of anything bound after this call (the start-up sequence among them). Call it
    // before the container's installers run.
    void Watch(Engine::DiContainer& container);
    // Subscribes now; the signals must be declared.
    void Attach(Engine::SignalBus& bus);

    int startAppCount() const { return startAppCount_; }
    bool initializationCompleted() const { return initializationCompletedFrame_.has_value(); }
    bool completed() const { return completedFrame_.has_value(); }
    // One line for the run's summary.
    std::string Summary() const;

private:
    Engine::World* world_;
    int startAppCount_ = 0;
    std::optional<int64_t> startAppFrame_;
    std::optional<int64_t> initializationCompletedFrame_;
    std::optional<int64_t> completedFrame_;
    Engine::Connection startApp_;
    Engine::Connection initializationCompleted_;
    Engine::Connection finished_;
};

}  // namespace Bowfolk
