/*
 * Passes the two configured step lengths to the engine's clock, checking each on its own, so one
 * bad value does not discard the other.
 */
#include "game/time_settings.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/log/log.h"

namespace Bowfolk {

namespace {
float Checked(const char* field, float value, float fallback) {
    // NaN and infinity fail the first test, zero and negatives the second.
    if (std::isfinite(value) && value > 0.0f) return value;
    Engine::Log::Warning("[TimeSettings] {} = {} is out of range; using {}", field, value, fallback);
    return fallback;
}
}  // namespace

void TimeSettings::Apply(Engine::Time& time) const {
    const TimeSettings d;
    time.SetFixedDeltaTime(Checked("fixedTimestep", fixedTimestep, d.fixedTimestep));
    time.SetMaximumDeltaTime(
        Checked("maximumAllowedTimestep", maximumAllowedTimestep, d.maximumAllowedTimestep));
}

}  // namespace Bowfolk
