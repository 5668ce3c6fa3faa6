/*
 * Formats the time since the map was asked for as whole milliseconds, so 1234.6 is logged as 1235.
 */
#include "battle/level/test_loading_stuff.h"

#include "engine/datetime/time_span.h"
#include "engine/log/log.h"

namespace Bowfolk {

void TestLoadingStuff::EndMapLoading(Engine::DateTime now) const {
    Engine::Log::Info("Loading: Map loading time: {:.0f}", (now - BeginLoadingMapTime).TotalMilliseconds());
}

}  // namespace Bowfolk
