#pragma once
// Signals of a level's life: set, started, finished one way or another, and the islands map.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/game/signal_payloads.h"

namespace Bowfolk::Signals {

// The level service has set the current level.
class LevelSet {
public:
    explicit LevelSet(LevelInfo levelInfo) : levelInfo_(std::move(levelInfo)) {}
    const LevelInfo& levelInfo() const { return levelInfo_; }

private:
    LevelInfo levelInfo_;
};

// The level has built its battle and can start.
struct LevelReadyToStart {};

// The player started the current level; the level-start chain runs on it.
class LevelStarted {
public:
    explicit LevelStarted(LevelInfo levelInfo) : levelInfo_(std::move(levelInfo)) {}
    const LevelInfo& levelInfo() const { return levelInfo_; }

private:
    LevelInfo levelInfo_;
};

// A level was finished (fired together with LevelWin).
class LevelCompleted {
public:
    explicit LevelCompleted(LevelInfo levelInfo) : levelInfo_(std::move(levelInfo)) {}
    const LevelInfo& levelInfo() const { return levelInfo_; }

private:
    LevelInfo levelInfo_;
};

// A level was won, after this many attempts.
class LevelWin {
public:
    LevelWin(int32_t levelNumber, int32_t attemptCount)
        : levelNumber_(levelNumber), attemptCount_(attemptCount) {}
    int32_t levelNumber() const { return levelNumber_; }
    int32_t attemptCount() const { return attemptCount_; }

private:
    int32_t levelNumber_;
    int32_t attemptCount_;
};

// A level was lost.
class LevelFailed {
public:
    explicit LevelFailed(LevelInfo levelInfo) : levelInfo_(std::move(levelInfo)) {}
    const LevelInfo& levelInfo() const { return levelInfo_; }

private:
    LevelInfo levelInfo_;
};

// The player left a level before its end, with the level time played so far.
class LevelLeaved {
public:
    LevelLeaved(LevelInfo levelInfo, float savedLevelTime)
        : levelInfo_(std::move(levelInfo)), savedLevelTime_(savedLevelTime) {}
    const LevelInfo& levelInfo() const { return levelInfo_; }
    float savedLevelTime() const { return savedLevelTime_; }

private:
    LevelInfo levelInfo_;
    float savedLevelTime_;
};

// A level was restarted, and how ("button", "lose screen"...).
class LevelRestarted {
public:
    LevelRestarted(LevelInfo levelInfo, std::string restartMethod)
        : levelInfo_(std::move(levelInfo)), restartMethod_(std::move(restartMethod)) {}
    const LevelInfo& levelInfo() const { return levelInfo_; }
    const std::string& restartMethod() const { return restartMethod_; }

private:
    LevelInfo levelInfo_;
    std::string restartMethod_;
};

// The islands map has started; the castle and theme holders load their land's content.
struct IslandReadyToStart {};

// A new land opened on the islands map.
struct OpenNewLand {};

}  // namespace Bowfolk::Signals
