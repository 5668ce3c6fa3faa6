#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/signal_trace.h"
#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/di/fwd.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace Bowfolk {
class Level;
}

namespace Bowfolk {

// Appends every battle signal of a run (turns, the level's signals, shots, drags, kills, the
// booster chest, explosions) as one JSON line, with the frame and the game time, to
// <data dir>/trace/battle.jsonl: what a run did, for players and for the tests that check it.
class BattleTrace final : public SignalTraceOf<BattleTrace> {
public:
    BattleTrace(Engine::World& world, std::filesystem::path file);

    // Subscribes to the declared battle signals of the bus now.
    void Attach(Engine::DiContainer& container) override;
    // The run's battle in one phrase for its summary line: "battle: level 1 won at frame 1234",
    // "... lost at frame ...", "battle: level 1 in progress", or "battle: none" before any start.
    std::string Outcome() const;

private:
    const char* TurnSide() const;

    Engine::World* world_;
    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;
    // The last level started and how its battle ended (0 none, 1 won, 2 lost) at which frame.
    int levelNumber_ = 0;
    int outcome_ = 0;
    int64_t outcomeFrame_ = 0;
};

}  // namespace Bowfolk
