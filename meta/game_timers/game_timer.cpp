/*
 * Works out the seconds left once, from the start moment, then takes one off per tick. The
 * constructor and TimerTick both end in UpdateTimer, which rebuilds the text and then raises the
 * events, so listeners read a text that matches the time.
 */
#include "meta/game_timers/game_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/datetime/time_span.h"

namespace Bowfolk {

namespace {

std::string TwoDigits(int value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

GameTimer::GameTimer(TimerId id, int32_t minutes, Engine::DateTime lastTimerStartTime,
                     Engine::DateTime utcNow)
    : timerId_(id), minutes_(minutes) {
    const double length = std::max(0.0, static_cast<double>(minutes) * 60.0);
    // Ten minutes with 150 seconds gone leaves 600 - 150 = 450.
    const double elapsed = (utcNow - lastTimerStartTime).TotalSeconds();
    // A start in the future would make the countdown longer than the timer itself.
    const double left = std::clamp(length - elapsed, 0.0, length);
    timerTime_ = static_cast<float>(std::min(left, static_cast<double>(std::numeric_limits<float>::max())));
    // Nobody can have subscribed yet, so a timer that is already over when made shows it through
    // Active(), not through an event.
    UpdateTimer();
}

int32_t GameTimer::RemainingSeconds() const {
    if (timerTime_ <= 0.0f) return 0;
    return static_cast<int32_t>(std::ceil(timerTime_));
}

void GameTimer::TimerTick() {
    timerTime_ -= 1.0f;
    UpdateTimer();
}

std::string GameTimer::FormatTimeLeft(float seconds) {
    // Written as a negation so that NaN also gives an empty text.
    if (!(seconds > 0.0f)) return {};
    const int totalMinutes = static_cast<int>(seconds / 60.0f);
    // 3725 seconds gives 62 minutes and 5 seconds, shown as 1:02:05.
    const int secs = static_cast<int>(std::fmod(seconds, 60.0f));
    const int hours = totalMinutes / 60;
    if (hours < 1) return "TIME LEFT: " + TwoDigits(totalMinutes) + ":" + TwoDigits(secs);
    return "TIME LEFT: " + std::to_string(hours) + ":" + TwoDigits(totalMinutes % 60) + ":" + TwoDigits(secs);
}

void GameTimer::UpdateTimer() {
    if (timerTime_ <= 0.0f) {
        timerText_.clear();
        // Raised again on each call with no time left, so callers should tick running timers only.
        onTimeOver_.Invoke();
    } else {
        timerText_ = FormatTimeLeft(timerTime_);
    }
    onUpdate_.Invoke();
}

}  // namespace Bowfolk
