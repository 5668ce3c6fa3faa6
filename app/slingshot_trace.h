#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/di/fwd.h"
#include "engine/io/trace_file.h"

namespace SlingshotGame {
class ISlingshotLevelProvider;
}

namespace Bowfolk {

// Appends every slingshot mode signal of a run, with the frame, the game time and its payload, as
// one JSON line to <data dir>/trace/slingshot.jsonl: what the mode did, for players and tests.
class SlingshotTrace {
public:
    SlingshotTrace(Engine::World& world, std::filesystem::path file);
    ~SlingshotTrace();
    SlingshotTrace(const SlingshotTrace&) = delete;
    SlingshotTrace& operator=(const SlingshotTrace&) = delete;

    // Subscribes when the container starts, once its installers have declared the signals. Call
    // it before the container's installers run.
    void Watch(Engine::DiContainer& container);
    // Subscribes to the declared slingshot signals of the bus now.
    void Attach(Engine::DiContainer& container);

    const std::filesystem::path& file() const { return trace_.file(); }

private:
    struct Line;
    template <typename TSignal, typename Fill>
    void Trace(Engine::SignalBus& bus, const char* name, Fill fill);
    void Write(const Line& line);
    int LevelNumber() const;

    Engine::World* world_;
    Engine::TraceFile trace_;
    std::shared_ptr<SlingshotGame::ISlingshotLevelProvider> levels_;
    std::vector<Engine::Connection> connections_;
    bool failed_ = false;
};

}  // namespace Bowfolk
