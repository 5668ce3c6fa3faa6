#pragma once
// The mode's small chain steps: building the level, leaving the attempt, the pause before a
// result screen and the move to the next level.
#include <memory>

#include "framework/commands/lockable_command.h"

namespace Engine {
class Injector;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Utils {
class ICoroutineProvider;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class ISlingshotLevelProvider;
class SlingshotNextLevelMove;

// Builds the level area of the current level number, replacing the one before. Without a level
// area parent the chain ends here, so no level is announced and no menu opens over nothing.
class SlingshotCreateLevelCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParentProvider;
    std::shared_ptr<ISlingshotLevelProvider> LevelProvider;
};

// Leaves any running attempt: SlingshotAttemptLeaving settles what it left pending.
class SlingshotLeaveAttemptCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    std::shared_ptr<Engine::SignalBus> SignalBus;
};

// Holds the chain 0.3 s of game time, so the result screen comes a moment after the game screen.
class SlingshotResultScreenDelayCommand final : public Thornvale::Core::LockableCommand {
public:
    static constexpr float kDelaySeconds = 0.3f;

    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    std::shared_ptr<Thornvale::Utils::ICoroutineProvider> CoroutineProvider;
};

// After a completed level: the next level starts from nothing but the tickets.
class SlingshotMoveToNextLevelCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    std::shared_ptr<SlingshotNextLevelMove> Move;
};

}  // namespace SlingshotGame
