/*
 * Runs a sale countdown whose starting moment lives in the heroes save, so the time left is worked
 * out from the clock and not from how long the text was on screen. Start computes the remainder,
 * shows it and launches Tick, which takes off a second per wait; UpdateText draws each value and
 * reports the end through OnTimeOver. That callback has to be set before Start, which may already
 * find the time over.
 */
#include "screens/offers/troll_timer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/datetime/date_time.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/text.h"
#include "persistence/game_saves/heroes_save.h"

namespace Bowfolk {

void TrollTimer::Inject(Engine::Injector& injector) {
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
}

std::string TrollTimer::Format(float seconds) {
    if (seconds <= 0.0f) return {};
    const auto minutes = static_cast<int64_t>(std::floor(seconds / 60.0f));
    // For 3,725 seconds: 62 whole minutes and 5 seconds, so 1 hour, 62 % 60 = 2, and "TIME LEFT:
    // 1:02:05".
    const auto secs = static_cast<int64_t>(std::floor(std::fmod(seconds, 60.0f)));
    const int64_t hours = minutes / 60;
    if (hours < 1) return fmt::format("TIME LEFT: {:02}:{:02}", minutes, secs);
    return fmt::format("TIME LEFT: {}:{:02}:{:02}", hours, minutes % 60, secs);
}

void TrollTimer::Start() {
    if (!heroesSave_) {
        // Without the record there is no sale clock to show.
        Engine::Log::Warning("[TrollTimer] No heroes save holds the sale clock; the countdown is hidden");
        gameObject().SetActive(false);
        return;
    }
    const Engine::DateTime now = Engine::DateTime::UtcNow(world().clock());
    const float full = static_cast<float>(minutes_) * 60.0f;
    const Engine::DateTime last = heroesSave_->LastBuyTrollTime();
    // MinValue marks a clock that was never started. Otherwise the elapsed time is taken off: with
    // 60 minutes and a start 600 seconds ago, 3,000 seconds remain, and a longer absence stops at
    // 0.
    if (last.Ticks() != Engine::DateTime::MinValue.Ticks()) {
        timerTime_ = std::max(0.0f, full - static_cast<float>((now - last).TotalSeconds()));
    } else {
        heroesSave_->SetLastBuyTrollTime(now);
        timerTime_ = full;
    }
    if (timerTime_ <= 0.0f && heroesSave_->TrollTimerOn()) {
        // The request is used up here, so one flag grants one new run; the next expiry needs it
        // set again.
        heroesSave_->SetTrollTimerOn(false);
        heroesSave_->SetLastBuyTrollTime(now);
        timerTime_ = full;
    }
    UpdateText();
    if (timerTime_ > 0.0f) {
        Engine::StopCoroutine(routine_);
        if (gameObject().activeInHierarchy()) routine_ = Engine::StartCoroutine(*this, Tick());
    }
}

Engine::Routine TrollTimer::Tick() {
    while (timerTime_ > 0.0f) {
        // Waits before subtracting, since Start has already drawn the first value. A remainder of
        // 0.4 becomes -0.6, which UpdateText treats as over, and the loop ends.
        co_await Engine::WaitForSeconds{1.0f};
        timerTime_ -= 1.0f;
        UpdateText();
    }
}

void TrollTimer::UpdateText() {
    Engine::Text* text = timer_.Get();
    if (timerTime_ <= 0.0f) {
        if (OnTimeOver) OnTimeOver();
        if (text) text->SetText(std::string());
        return;
    }
    if (text) text->SetText(Format(timerTime_));
}

void TrollTimer::Visit(Engine::FieldVisitor& v) {
    v.Field("minutes", minutes_);
    v.Field("timer", timer_);
}

}  // namespace Bowfolk
