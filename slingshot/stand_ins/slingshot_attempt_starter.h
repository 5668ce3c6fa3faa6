#pragma once
#include <memory>

namespace Engine {
class Injector;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class SlingshotShooter;

// Starts the mode's attempts: Play on the menu prepares one, and its first touch on the game
// screen announces it (SlingshotLevelStarted). Input is taken from Play until the result.
// Replaced by the attempt start controller of issue "Slingshot upgrades, tickets, the attempt
// from first touch to result, its rewards, and the mode's flow commands".
class SlingshotAttemptStarter final {
public:
    void Inject(Engine::Injector& injector);
    void Use(std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooter, Engine::SignalBus* bus);

    // Play pressed: the shooter starts over and the next touch starts the attempt.
    void PrepareAttempt();
    // The shot settled: no input until the next Play.
    void EndAttempt() { accepting_ = false; }
    bool AcceptsInput() const;
    // A touch begins a gesture: the first of an attempt announces it. False when no input is taken.
    bool TryStartAttempt();

private:
    SlingshotShooter* Shooter() const;

    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter_;
    Engine::SignalBus* SignalBus_ = nullptr;
    bool accepting_ = false;
    bool started_ = false;
};

}  // namespace SlingshotGame
