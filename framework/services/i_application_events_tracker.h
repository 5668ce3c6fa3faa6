#pragma once
#include <functional>

#include "engine/core/event.h"

namespace Thornvale::Utils {

// Pause, focus and quit notifications of the app, and its focus now, for plain services. Each
// subscription lasts as long as the returned object; resetting it unsubscribes.
class IApplicationEventsTracker {
public:
    virtual ~IApplicationEventsTracker() = default;
    // True when the app is paused, false when it resumes.
    [[nodiscard]] virtual Engine::Connection SubscribeApplicationPause(std::function<void(bool)> handler) = 0;
    [[nodiscard]] virtual Engine::Connection SubscribeApplicationQuitting(std::function<void()> handler) = 0;
    // True when the app gains focus.
    [[nodiscard]] virtual Engine::Connection SubscribeApplicationFocus(std::function<void(bool)> handler) = 0;
    // Whether the app has the focus now.
    virtual bool IsFocused() const = 0;
};

}  // namespace Thornvale::Utils
