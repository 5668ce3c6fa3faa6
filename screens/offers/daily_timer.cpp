/*
 * Counts down to a moment and writes the time left into a text. The start methods store a target
 * and a mode, and Start replaces the running routine; the routine then works out the remainder
 * from the clock at each step instead of subtracting seconds, so late steps add no drift.
 * Disabling stops the routine and nothing here resumes it, so a caller has to start it again after
 * enabling.
 */
#include "screens/offers/daily_timer.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/text.h"
#include "framework/services/i_time_service.h"

namespace Bowfolk {

void DailyTimer::Inject(Engine::Injector& injector) {
    time_ = injector.TryGet<Thornvale::Time::ITimeService>();
}

// 93,605 seconds is 26 hours, 0 minutes and 5 seconds and gives " 26h 5s", leading space included.
// Zero or negative time gives an empty text, and so does a positive rest of less than a second.
std::string DailyTimer::Format(Engine::TimeSpan remaining) {
    const int64_t ticks = remaining.Ticks();
    if (ticks <= 0) return {};
    const int64_t hours = ticks / Engine::TimeSpan::kTicksPerHour;
    std::string text;
    if (hours > 0) text += fmt::format(" {}h", hours);
    if (remaining.Minutes() > 0) text += fmt::format(" {}m", remaining.Minutes());
    if (remaining.Seconds() > 0) text += fmt::format(" {}s", remaining.Seconds());
    return text;
}

void DailyTimer::StartTimer(Engine::DateTime targetTime) {
    targetTime_ = targetTime;
    Start(Mode::Target);
}

void DailyTimer::StartNextDayCountdown(Engine::DateTime timeForCountdown) {
    timeForCountdown_ = timeForCountdown;
    haveCountdownTime_ = true;
    Start(Mode::NextDay);
}

void DailyTimer::StartNextDayCountdown() {
    Start(Mode::Target);
}

Engine::TimeSpan DailyTimer::Remaining() const {
    if (mode_ == Mode::Target) {
        const Engine::DateTime now = time_ ? time_->GetLocalTime() : Engine::DateTime::Now(world().clock());
        return targetTime_ - now;
    }
    const Engine::DateTime now = Engine::DateTime::Now(world().clock());
    const Engine::DateTime until = haveCountdownTime_ ? timeForCountdown_ : now.Date().AddDays(1);
    return until - now;
}

void DailyTimer::Start(Mode mode) {
    mode_ = mode;
    // The old routine goes first, so two countdowns never write to the same text. On an inactive
    // object the mode and target are kept but no routine starts.
    Engine::StopCoroutine(routine_);
    if (!gameObject().activeInHierarchy()) return;
    routine_ = Engine::StartCoroutine(*this, Countdown());
}

Engine::Routine DailyTimer::Countdown() {
    for (;;) {
        const Engine::TimeSpan remaining = Remaining();
        // Tested before the first wait, so a target already past ends the countdown without
        // writing a text. Returning right after the event keeps it to one per start; the text
        // keeps its last value.
        if (remaining.Ticks() <= 0) {
            onEndCountdown_.Invoke();
            co_return;
        }
        if (Engine::Text* text = countdownText_.Get()) text->SetText(Format(remaining));
        co_await Engine::WaitForSeconds{1.0f};
    }
}

void DailyTimer::OnDisable() {
    Engine::StopCoroutine(routine_);
}

void DailyTimer::Visit(Engine::FieldVisitor& v) {
    v.Field("countdownText", countdownText_);
}

}  // namespace Bowfolk
