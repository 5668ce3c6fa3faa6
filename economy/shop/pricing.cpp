/*
 * Keeps the stack count and availability of one price in step with the clock. Initialize credits
 * the time that passed since the stored state, Tick then adds stacks as they fall due, and
 * OnBought takes one away. They share the count and the two period times, so Initialize must come
 * first to supply the clock.
 */
#include "economy/shop/pricing.h"

#include <algorithm>
#include <cmath>

#include "framework/services/i_time_service.h"

namespace Thornvale::Shop {
void Pricing::SetCurrentStack(int32_t value) {
    currentStack_ = value;
    currentStackChanged_.Invoke();
}

void Pricing::SetAvailable(bool value) {
    available_ = value;
    availabilityChanged_.Invoke();
}

// Without a clock time stands still at MinValue, so no periods accumulate.
Engine::DateTime Pricing::Now() const {
    return timeService_ ? timeService_->GetUtcTime() : Engine::DateTime::MinValue;
}

void Pricing::Initialize(const Time::ITimeService* timeService) {
    timeService_ = timeService;
    bool available = true;
    if (LimitedQuantity && currentStack_ != MaxStack) {
        CountAccumulatedStacks();
        available = currentStack_ > 0;
    }
    SetAvailable(available);
}

void Pricing::CountAccumulatedStacks() {
    if (!Refills()) return;
    const Engine::DateTime now = Now();
    const double periods = (now - LastBoughtTime).TotalMinutes() / MinutesToReload;
    // Less than one whole period changes nothing, nor does a clock set back, which makes the
    // periods negative.
    if (!(periods >= 1.0)) return;
    const double whole = std::trunc(periods);
    // Clamped while still a double: a stack count from years of periods never overflows.
    const double stacks = std::clamp(whole + currentStack_, 0.0, static_cast<double>(std::max(MaxStack, 0)));
    // With 1 stack, MaxStack 5 and 10 minutes per stack, 25 minutes are 2.5 periods; 2 are whole,
    // so the count becomes 3.
    SetCurrentStack(static_cast<int32_t>(stacks));
    if (currentStack_ < MaxStack) {
        // The next stack is due after the part of a period that had already run.
        LastBoughtTime = now;
        NextStackTime = now + Engine::TimeSpan::FromMinutes((periods - whole) * MinutesToReload);
    }
}

void Pricing::Tick() {
    if (!Refills() || currentStack_ >= MaxStack) return;
    const Engine::DateTime now = Now();
    NextStackAvailableAtTimeSpan = NextStackTime - now;
    NextStackAvailableAt = static_cast<float>(NextStackAvailableAtTimeSpan.TotalSeconds());
    // The countdown is refreshed before this return, so views see it fall each frame.
    if (NextStackAvailableAt > 0.0f) return;
    SetAvailable(true);
    SetCurrentStack(currentStack_ + 1);
    LastBoughtTime = now;
    NextStackTime = now + Engine::TimeSpan::FromMinutes(MinutesToReload);
}

void Pricing::OnBought() {
    if (!LimitedQuantity) return;
    // Two purchases that overlap must not drive the count negative.
    SetCurrentStack(std::max(currentStack_ - 1, 0));
    const Engine::DateTime now = Now();
    LastBoughtTime = now;
    NextStackTime = now + Engine::TimeSpan::FromMinutes(MinutesToReload);
    if (currentStack_ <= 0) SetAvailable(false);
}

void Pricing::Visit(Engine::FieldVisitor& v) {
    // Stores the asset's name only; InitializeShopCommand later resolves it to the currency
    // object.
    v.Field("Currency", CurrencyAsset);
    v.Field("Price", Price);
    v.Field("LimitedQuantity", LimitedQuantity);
    v.Field("MaxStack", MaxStack);
    v.Field("MinutesToReload", MinutesToReload);
}

}  // namespace Thornvale::Shop
