/*
 * Files each handler under the event of its kind, which the header's OnApplication overrides
 * invoke. A focus subscription reports changes, so a service that needs the focus at the moment it
 * subscribes asks IsFocused as well.
 */
#include "framework/services/application_events_tracker.h"

#include <utility>

namespace Thornvale::Utils {

Engine::Connection ApplicationEventsTracker::SubscribeApplicationPause(std::function<void(bool)> handler) {
    return applicationPause_.Subscribe(std::move(handler));
}

Engine::Connection ApplicationEventsTracker::SubscribeApplicationQuitting(std::function<void()> handler) {
    return applicationQuitting_.Subscribe(std::move(handler));
}

Engine::Connection ApplicationEventsTracker::SubscribeApplicationFocus(std::function<void(bool)> handler) {
    return applicationFocus_.Subscribe(std::move(handler));
}

}  // namespace Thornvale::Utils
