#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/datetime/date_time.h"
#include "framework/services/date_time_request.h"

namespace Thornvale::Time {

// The app's clock: the device clock shifted by a persistent debug offset, and a trusted clock
// (a network time server's answer advanced by a monotonic stopwatch) with the same offset.
class ITimeService {
public:
    virtual ~ITimeService() = default;

    virtual bool ServerTimeEnabled() const = 0;
    // Raised once per run, when the first server time arrives.
    [[nodiscard]] virtual Engine::Connection SubscribeServerTimeRetrieved(std::function<void()> handler) = 0;

    // Device UTC now plus the offset.
    virtual Engine::DateTime GetUtcTime() const = 0;
    // Device UTC now plus the zone's offset at that instant plus the offset.
    virtual Engine::DateTime GetLocalTime() const = 0;
    virtual Engine::DateTime GetUtcTimeWithoutOffset() const = 0;
    // Trusted times; a failed request while none is known.
    virtual DateTimeRequest GetUtcTimeFromServer() const = 0;
    virtual DateTimeRequest GetLocalTimeFromServer() const = 0;
    virtual DateTimeRequest GetUtcTimeFromServerWithoutOffset() const = 0;

    // Starts the retrieval again when it neither succeeded nor runs.
    virtual void ResetRetrieveAttempts() = 0;
    // Adds hours to the debug offset and stores it.
    virtual void ApplyTimeOffset(float hours) = 0;
    virtual void ResetTimeOffset() = 0;
};

}  // namespace Thornvale::Time
