#pragma once

namespace SlingshotGame {

class SlingshotUIMenuScreen;

// The gate of the mode's touches: whether they may reach the game, and the first touch in the
// menu that starts an attempt.
class ISlingshotAttemptStarter {
public:
    virtual ~ISlingshotAttemptStarter() = default;
    // A touch may reach the game now: a menu waits for it, or an attempt runs whose shot has not
    // finished; never while a ticket offer, an upper screen, a blocker or another popup is open.
    virtual bool CanReceiveInput() const = 0;
    // Starts an attempt from the registered menu, or simply succeeds while one runs.
    virtual bool TryStartAttempt() = 0;
    // The menu waiting for the first touch registers itself, and unregisters when closing.
    virtual void RegisterMenu(SlingshotUIMenuScreen* screen) = 0;
    // Forgets the menu only if it is the registered one.
    virtual void UnregisterMenu(SlingshotUIMenuScreen* screen) = 0;
};

}  // namespace SlingshotGame
