#pragma once
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/datetime/date_time.h"
#include "meta/contracts/i_timer_text.h"
#include "persistence/game_saves/game_save_data.h"

namespace Bowfolk {

using TimerId = Thornvale::Bowfolk::Save::GameTimersId;

// One saved countdown: the seconds left are worked out from its start moment once, when it is
// made, and then follow the ticks of the running game; its text reads "TIME LEFT: ..." while it
// runs and is empty once it is over.
class GameTimer final : public Thornvale::UI::ITimerText {
public:
    // A start moment later than `utcNow` (the clock was set back) still gives at most the full
    // length, never more.
    GameTimer(TimerId id, int32_t minutes, Engine::DateTime lastTimerStartTime, Engine::DateTime utcNow);

    TimerId id() const { return timerId_; }
    int32_t minutes() const { return minutes_; }
    float timerTime() const { return timerTime_; }
    bool Active() const { return timerTime_ > 0.0f; }
    // Whole seconds left, rounded up; 0 once over.
    int32_t RemainingSeconds() const;

    std::string TimerText() const override { return timerText_; }
    Engine::Event<>& OnUpdate() override { return onUpdate_; }
    Engine::Event<>& OnTimeOver() { return onTimeOver_; }

    // One second of game time has passed.
    void TimerTick();

    // The text for a number of seconds left: "TIME LEFT: mm:ss" below an hour, else
    // "TIME LEFT: h:mm:ss"; empty at or below zero.
    static std::string FormatTimeLeft(float seconds);

private:
    void UpdateTimer();

    TimerId timerId_;
    int32_t minutes_;
    float timerTime_ = 0.0f;
    std::string timerText_;
    Engine::Event<> onUpdate_;
    Engine::Event<> onTimeOver_;
};

}  // namespace Bowfolk
