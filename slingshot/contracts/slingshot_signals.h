#pragma once
// The slingshot mode's signals, each declared once here. They sit with the contracts because the
// mode's gameplay and world objects fire them as well as its flow, and the main game, the trace
// and scripts hear them; the mode's global installer declares them on the application's bus.
#include <string>
#include <utility>

#include "engine/di/signal_bus.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"

namespace SlingshotGame {

// The mode's scene has loaded; its chain goes to the menu.
struct SlingshotSceneLoaded {};
// The mode goes (back) to its menu: the level is built again for the current level number.
struct SlingshotSwitchToMenu {};
// An attempt starts.
struct SlingshotLevelStarted {};
// A launch found no ticket: the ticket offer is asked for.
struct SlingshotTicketOfferRequested {};
// The stuntman's flight and slide are over.
struct SlingshotStuntmanFinished {};
// The shot has come to rest; the flow reads the result on it.
struct SlingshotShotSettled {};

// Marker of the two signals that end a shot, for those who hear both the same way.
class ISlingshotLevelEnding {
public:
    float Distance() const { return distance_; }
    bool FlightControlUsed() const { return flightControlUsed_; }

protected:
    ISlingshotLevelEnding(float distance, bool flightControlUsed)
        : distance_(distance), flightControlUsed_(flightControlUsed) {}

private:
    float distance_;
    bool flightControlUsed_;
};

// The settled shot reached the finish. Distance in metres.
class SlingshotLevelCompleting final : public ISlingshotLevelEnding {
public:
    using Markers = Engine::SignalMarkers<ISlingshotLevelEnding>;
    SlingshotLevelCompleting(float distance, bool flightControlUsed)
        : ISlingshotLevelEnding(distance, flightControlUsed) {}
};
// The player went on from the win screen.
struct SlingshotLevelCompleted {};
// The settled shot stopped short of the finish. Distance in metres.
class SlingshotLevelFailing final : public ISlingshotLevelEnding {
public:
    using Markers = Engine::SignalMarkers<ISlingshotLevelEnding>;
    SlingshotLevelFailing(float distance, bool flightControlUsed)
        : ISlingshotLevelEnding(distance, flightControlUsed) {}
};
// The player went on from the lose screen.
struct SlingshotLevelFailed {};
// The level area for the current level number has just been created.
struct SlingshotLevelCreated {};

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
    // World units from the start to the finish line.
    float LevelDistance() const { return levelDistance_; }

private:
    int levelNumber_;
    std::string levelName_;
    int levelLoop_;
    int totalAttempts_;
    int attemptCount_;
    float levelDistance_;
};

// The running attempt is left (to the menu or out of the mode); pending rewards settle.
struct SlingshotAttemptLeaving {};
// The mode's scene is gone, or the application quits.
struct SlingshotExited {};

// The application paused or resumed.
class SlingshotApplicationPauseChanged {
public:
    explicit SlingshotApplicationPauseChanged(bool paused) : paused_(paused) {}
    bool Paused() const { return paused_; }

private:
    bool paused_;
};

// An upgrade went up a level; Level counts from 1.
class SlingshotUpgradePurchased {
public:
    SlingshotUpgradePurchased(SlingshotUpgradeType type, int level) : type_(type), level_(level) {}
    SlingshotUpgradeType Type() const { return type_; }
    int Level() const { return level_; }

private:
    SlingshotUpgradeType type_;
    int level_;
};

// The free ticket offer opened for one request (a unique id text).
class SlingshotTicketOfferOpened {
public:
    explicit SlingshotTicketOfferOpened(std::string requestId) : requestId_(std::move(requestId)) {}
    const std::string& RequestId() const { return requestId_; }

private:
    std::string requestId_;
};

// The ticket offer of that request closed; Unavailable when it was not shown or failed to show.
class SlingshotTicketOfferClosed {
public:
    SlingshotTicketOfferClosed(std::string requestId, bool unavailable)
        : requestId_(std::move(requestId)), unavailable_(unavailable) {}
    const std::string& RequestId() const { return requestId_; }
    bool Unavailable() const { return unavailable_; }

private:
    std::string requestId_;
    bool unavailable_;
};

}  // namespace SlingshotGame
