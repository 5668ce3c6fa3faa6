#pragma once
#include <cstdint>

#include "engine/core/event.h"

namespace PlayerStats {

// The player's lifetime statistics as the skins and the debug tools read them: the number of
// enemy units killed, and an event after every change.
class IPlayerStatsService {
public:
    virtual ~IPlayerStatsService() = default;
    // Raised synchronously after every change of the count.
    virtual Engine::Event<>& UpdatedEvent() = 0;
    virtual int32_t KilledEnemiesCount() const = 0;
    // Sets the count (any value, lower ones too), saves it and raises UpdatedEvent.
    virtual void UpdateKilledEnemiesCount(int32_t count) = 0;
};

}  // namespace PlayerStats
