#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "app/signal_trace.h"
#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/di/fwd.h"

namespace SlingshotGame {
class ISlingshotLevelProvider;
}

namespace Bowfolk {

// Appends every slingshot mode signal of a run, with the frame, the game time and its payload, as
// one JSON line to <data dir>/trace/slingshot.jsonl: what the mode did, for players and tests.
class SlingshotTrace final : public SignalTraceOf<SlingshotTrace> {
public:
    SlingshotTrace(Engine::World& world, std::filesystem::path file);

    // Subscribes to the declared slingshot signals of the bus now.
    void Attach(Engine::DiContainer& container) override;

private:
    int LevelNumber() const;

    std::shared_ptr<SlingshotGame::ISlingshotLevelProvider> levels_;
};

}  // namespace Bowfolk
