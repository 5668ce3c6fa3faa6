#pragma once
#include <string>

#include "engine/core/event.h"

namespace Thornvale::UI {

// What a label needs of a game timer: the text to show and the event raised after each update
// of it. The meta flow's game timers provide it.
class ITimerText {
public:
    virtual ~ITimerText() = default;
    virtual std::string TimerText() const = 0;
    virtual Engine::Event<>& OnUpdate() = 0;
};

}  // namespace Thornvale::UI
