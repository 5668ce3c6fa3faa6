#pragma once
// The slingshot mode's signals, declared on the application's bus so that services which outlive
// the mode's scene, the trace and scripts hear them.
#include <string>
#include <utility>

#include "engine/di/signal_bus.h"

namespace SlingshotGame {

// The stuntman left the sling: which level, which loop of the areas, and how many attempts so far.
class SlingshotStuntmanLaunched {
public:
    SlingshotStuntmanLaunched(int levelNumber, std::string levelName, int levelLoop, int totalAttempts,
                              int attemptCount, float levelDistance)
        : levelNumber_(levelNumber),
          levelName_(std::move(levelName)),
          levelLoop_(levelLoop),
          totalAttempts_(totalAttempts),
          attemptCount_(attemptCount),
          levelDistance_(levelDistance) {}
    int LevelNumber() const { return levelNumber_; }
    const std::string& LevelName() const { return levelName_; }
    int LevelLoop() const { return levelLoop_; }
    int TotalAttempts() const { return totalAttempts_; }
    int AttemptCount() const { return attemptCount_; }
    // Metres.
    float LevelDistance() const { return levelDistance_; }

private:
    int levelNumber_;
    std::string levelName_;
    int levelLoop_;
    int totalAttempts_;
    int attemptCount_;
    float levelDistance_;
};

// The player asked for more tickets.
struct SlingshotTicketOfferRequested {};
// The shot has come to rest; the flow reads the result on it.
struct SlingshotShotSettled {};
// The stuntman's flight and slide are over.
struct SlingshotStuntmanFinished {};
// The mode goes (back) to its menu: the level is built again for the current level number.
struct SlingshotSwitchToMenu {};
// An attempt starts.
struct SlingshotLevelStarted {};
// The level area for the current level number has just been created.
struct SlingshotLevelCreated {};

// Declares every signal above on the bus, once.
inline void DeclareSlingshotSignals(Engine::SignalBus& bus) {
    auto declare = [&bus]<typename T>(T*) {
        if (!bus.IsDeclared<T>()) bus.DeclareSignal<T>();
    };
    declare(static_cast<SlingshotStuntmanLaunched*>(nullptr));
    declare(static_cast<SlingshotTicketOfferRequested*>(nullptr));
    declare(static_cast<SlingshotShotSettled*>(nullptr));
    declare(static_cast<SlingshotStuntmanFinished*>(nullptr));
    declare(static_cast<SlingshotSwitchToMenu*>(nullptr));
    declare(static_cast<SlingshotLevelStarted*>(nullptr));
    declare(static_cast<SlingshotLevelCreated*>(nullptr));
}

}  // namespace SlingshotGame
