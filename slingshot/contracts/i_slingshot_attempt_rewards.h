#pragma once
#include "engine/core/event.h"

namespace SlingshotGame {

// The settling of a slingshot attempt's backpack: what the level paid into it reaches the wallet
// only when the attempt's result is settled, so a pickup counts for good only then.
class ISlingshotAttemptRewards {
public:
    virtual ~ISlingshotAttemptRewards() = default;
    // Raised after an attempt's rewards reached the wallet.
    virtual Engine::Event<>& SettledEvent() = 0;
};

}  // namespace SlingshotGame
