#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/datetime/date_time.h"
#include "engine/datetime/time_span.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Time {
class ITimeService;
}

namespace Thornvale::Shop {

class Currency;

// One price of a shop item. A limited price can be used only while it has stacks, which come
// back one per MinutesToReload; the stack count and its two times are the item's stored state
// (the asset carries only the price, the limit and the reload time). Every write of CurrentStack
// or Available raises its event, also when the value stays.
class Pricing {
public:
    // What the price is paid in; never stored in the preferences.
    std::shared_ptr<const Shop::Currency> Currency;
    // The price currency's asset name, as the item asset writes it.
    std::string CurrencyAsset;
    float Price = 0.0f;
    bool LimitedQuantity = false;
    int32_t MaxStack = 0;
    float MinutesToReload = 0.0f;
    // Time left before another stack comes back, as seconds and as a span; the tick updates it
    // for the views.
    float NextStackAvailableAt = 0.0f;
    Engine::TimeSpan NextStackAvailableAtTimeSpan;
    // When the current refill period began (a purchase or the previous refill) and when it ends.
    Engine::DateTime LastBoughtTime = Engine::DateTime::MinValue;
    Engine::DateTime NextStackTime = Engine::DateTime::MinValue;

    int32_t CurrentStack() const { return currentStack_; }
    void SetCurrentStack(int32_t value);
    bool Available() const { return available_; }
    void SetAvailable(bool value);
    Engine::Event<>& CurrentStackChanged() { return currentStackChanged_; }
    Engine::Event<>& AvailabilityChanged() { return availabilityChanged_; }

    // Keeps the clock and works out availability; a limited price that is not full first
    // counts the stacks that came back while the game was closed.
    void Initialize(const Time::ITimeService* timeService);
    // Once per frame: refreshes the countdown and adds at most one stack when it is due.
    void Tick();
    // A completed purchase of this price: takes a stack (never below 0) and restarts the
    // reload period. An unlimited price is left as it is.
    void OnBought();

    // Whether time brings stacks back: a limited price needs a positive reload time, else
    // the periods would be infinite or NaN.
    bool Refills() const { return LimitedQuantity && MinutesToReload > 0.0f; }

    // The authored fields of the item asset.
    void Visit(Engine::FieldVisitor& v);

private:
    Engine::DateTime Now() const;
    void CountAccumulatedStacks();

    int32_t currentStack_ = 0;
    bool available_ = true;
    Engine::Event<> currentStackChanged_;
    Engine::Event<> availabilityChanged_;
    const Time::ITimeService* timeService_ = nullptr;
};

}  // namespace Thornvale::Shop
