#pragma once
#include "engine/datetime/date_time.h"
#include "engine/datetime/time_span.h"

namespace Thornvale::Saves {

// Fired once at start-up after every save component has its data: how long ago the applied save
// was written (zero for a fresh start; negative when the device clock went back) and now, in UTC.
class OnPostLoad {
public:
    OnPostLoad() = default;
    OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow)
        : timeSinceSave_(timeSinceSave), utcNow_(utcNow) {}

    Engine::TimeSpan TimeSinceSave() const { return timeSinceSave_; }
    Engine::DateTime UtcNow() const { return utcNow_; }

private:
    Engine::TimeSpan timeSinceSave_;
    Engine::DateTime utcNow_;
};

}  // namespace Thornvale::Saves
