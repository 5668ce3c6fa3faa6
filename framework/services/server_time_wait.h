#pragma once
#include "engine/routines/task.h"
#include "framework/services/i_coroutine_provider.h"
#include "framework/services/i_time_service.h"

namespace Thornvale::Time {

// What a start-up step waiting for the server time does: completes at once when server time is
// off or already known, else at the first server time or after `maxWaitSeconds` of real
// (unscaled) time, whichever comes first. It never fails. The wait runs as a routine on the
// provider; the service and the provider must outlive it.
Engine::Task<void> WaitUntilServerTimeIsReady(ITimeService& timeService, Utils::ICoroutineProvider& provider,
                                              float maxWaitSeconds);

}  // namespace Thornvale::Time
