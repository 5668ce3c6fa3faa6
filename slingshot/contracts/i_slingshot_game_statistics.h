#pragma once

namespace SlingshotGame {

// Launch counts per level number of the mode, and the lose screen's free roulette spins used.
class ISlingshotGameStatistics {
public:
    virtual ~ISlingshotGameStatistics() = default;
    // Launches over all levels.
    virtual int TotalAttempts() const = 0;
    // Launches on that level; 0 below level 1 or before its first launch.
    virtual int GetAttempts(int levelNumber) const = 0;
    virtual bool IsFirstAttempt(int levelNumber) const = 0;
    // Counts one launch; a level below 1 is a programming error that changes nothing.
    virtual void RegisterAttempt(int levelNumber) = 0;
    // The allowance comes from the mode's settings; only the spins used are kept.
    virtual bool HasFreeRouletteAttempt(int freeAttempts) const = 0;
    virtual bool TryConsumeFreeRouletteAttempt(int freeAttempts) = 0;
};

}  // namespace SlingshotGame
