/*
 * Decides afresh on each call, so the returned time can jump between two calls, for instance when
 * the first server answer arrives in between.
 */
#include "framework/services/time_service_extensions.h"

namespace Thornvale::Time {

Engine::DateTime GetPreferredUtcTime(const ITimeService& timeService) {
    const DateTimeRequest server = timeService.GetUtcTimeFromServer();
    return server.IsSuccess ? server.Result : timeService.GetUtcTime();
}

Engine::DateTime GetPreferredLocalTime(const ITimeService& timeService) {
    const DateTimeRequest server = timeService.GetLocalTimeFromServer();
    return server.IsSuccess ? server.Result : timeService.GetLocalTime();
}

}  // namespace Thornvale::Time
