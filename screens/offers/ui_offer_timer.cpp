#include "screens/offers/ui_offer_timer.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/text.h"
#include "framework/services/i_time_service.h"
#include "framework/services/time_service_extensions.h"

namespace UI {

void UIOfferTimer::Inject(Engine::Injector& injector) {
    time_ = injector.TryGet<Thornvale::Time::ITimeService>();
}

std::string UIOfferTimer::Format(Engine::TimeSpan remaining) {
    const int64_t ticks = remaining.Ticks();
    if (ticks <= 0) return {};
    const int64_t hours = ticks / Engine::TimeSpan::kTicksPerHour;
    std::string text;
    if (hours > 0) text += fmt::format(" {}h", hours);
    if (remaining.Minutes() > 0) text += fmt::format(" {}m", remaining.Minutes());
    if (remaining.Seconds() > 0) text += fmt::format(" {}s", remaining.Seconds());
    return text;
}

void UIOfferTimer::StartNewTimer(Engine::DateTime targetTime) {
    targetTime_ = targetTime;
    active_ = true;
    Engine::StopCoroutine(routine_);
    if (!gameObject().activeInHierarchy()) return;
    routine_ = Engine::StartCoroutine(*this, Countdown());
}

Engine::Routine UIOfferTimer::Countdown() {
    while (active_) {
        const Engine::DateTime now =
            time_ ? Thornvale::Time::GetPreferredUtcTime(*time_) : Engine::DateTime::UtcNow(world().clock());
        if (Engine::Text* text = countdownLabel_.Get()) text->SetText(Format(targetTime_ - now));
        if (now >= targetTime_) {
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
