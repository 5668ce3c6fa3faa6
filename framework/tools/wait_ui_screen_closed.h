#pragma once
#include "engine/core/event.h"
#include "engine/routines/routine_waits.h"

namespace Thornvale::Bowfolk::Utilities {

// A screen with a closed event to listen to (UIScreen's OnClosed).
template <typename TScreen>
concept ClosableScreen = requires(TScreen& screen) {
    screen.OnClosed().Subscribe([](auto&&...) {});
};

// Holds a timed routine until a screen has closed: `co_await WaitUIScreenClosed(screen);` goes on
// in the first frame after the screen's closed event. Without a screen it does not wait.
class WaitUIScreenClosed final : public Engine::CustomWait {
public:
    WaitUIScreenClosed() : closed_(true) {}
    template <ClosableScreen TScreen>
    explicit WaitUIScreenClosed(TScreen* screen) {
        if (!screen) {
            closed_ = true;
            return;
        }
        subscription_ = screen->OnClosed().Subscribe([this](auto&&...) { closed_ = true; });
    }
    // The event's listener points at this object: it stays where it was made.
    WaitUIScreenClosed(const WaitUIScreenClosed&) = delete;
    WaitUIScreenClosed& operator=(const WaitUIScreenClosed&) = delete;

    bool closed() const { return closed_; }
    bool keepWaiting() override { return !closed_; }

private:
    bool closed_ = false;
    Engine::Connection subscription_;
};

}  // namespace Thornvale::Bowfolk::Utilities
