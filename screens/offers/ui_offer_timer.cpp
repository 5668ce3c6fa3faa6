/*
 * Counts down to a target time in a routine that rewrites the label once a second and raises an
 * event at the end. StartNewTimer replaces any running countdown, and disabling the component
 * stops it.
 */
#include "screens/offers/ui_offer_timer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/text.h"
#include "framework/services/i_time_service.h"
#include "framework/services/time_service_extensions.h"
#include "screens/offers/daily_timer.h"

namespace UI {

void UIOfferTimer::Inject(Engine::Injector& injector) {
    time_ = injector.TryGet<Thornvale::Time::ITimeService>();
}

std::string UIOfferTimer::Format(Engine::TimeSpan remaining) {
    // The offer's countdown reads as the daily rewards' does.
    return ::Bowfolk::DailyTimer::Format(remaining);
}

void UIOfferTimer::StartNewTimer(Engine::DateTime targetTime) {
    targetTime_ = targetTime;
    active_ = true;
    // Stops the previous routine first, or two would write to the same label.
    Engine::StopCoroutine(routine_);
    if (!gameObject().activeInHierarchy()) return;
    routine_ = Engine::StartCoroutine(*this, Countdown());
}

Engine::Routine UIOfferTimer::Countdown() {
    while (active_) {
        const Engine::DateTime now =
            time_ ? Thornvale::Time::GetPreferredUtcTime(*time_) : Engine::DateTime::UtcNow(world().clock());
        if (Engine::Text* text = countdownLabel_.Get()) text->SetText(Format(targetTime_ - now));
        // Checked only once per step, so the end can come up to about a second late: with 2.5
        // seconds left the steps see 2.5, 1.5, 0.5 and then -0.5, which ends it.
        if (now >= targetTime_) {
            // Cleared before the event, so a listener that starts a new timer does not have its
            // flag overwritten.
            active_ = false;
            // The last step: a listener may hide the timer with this routine in it.
            onEndCountdown_.Invoke();
            co_return;
        }
        co_await Engine::WaitForSeconds{1.0f};
    }
}

void UIOfferTimer::OnDisable() {
    Engine::StopCoroutine(routine_);
}

void UIOfferTimer::Visit(Engine::FieldVisitor& v) {
    v.Field("countdownLabel", countdownLabel_);
}

}  // namespace UI
