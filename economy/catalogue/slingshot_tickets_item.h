#pragma once
#include <cstdint>
#include <memory>

#include "economy/catalogue/bowfolk_item.h"
#include "engine/datetime/time_span.h"
#include "framework/services/player_prefs_stored_value.h"

namespace Bowfolk {

// Slingshot launches. A limited free price refills on network time only, so moving the device
// clock cannot refill it: the next refill moment is stored in the preferences as UTC ticks.
class SlingshotTicketsItem final : public BowfolkItem {
public:
    int32_t Amount = 1;

    std::string_view Type() const override { return "slingshot_tickets"; }
    int32_t GetRewardCount() const override { return IsDailyReward ? DailyCount() : Amount; }
    bool CanBePurchased() override;

    // The first free price with a limited stack, or null.
    Thornvale::Shop::Pricing* TrustedFreePricing();
    bool UsesTrustedFreePricing() { return TrustedFreePricing() != nullptr; }
    // Brings the free price up to date with network time; false without network time (the free
    // price is then unusable). `remaining` is the time to the next refill.
    bool TryRefreshTrustedFreePricing(Engine::TimeSpan& remaining);

    // The stored next refill moment in UTC ticks; 0 or less: none.
    int64_t StoredNextRefillTicks();
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Grant() override;

private:
    std::optional<Engine::DateTime> TrustedNow() const;
    Thornvale::Utils::PlayerPrefsStoredValue<int64_t>* NextRefill();
    static void BlockLocalRefill(Thornvale::Shop::Pricing& pricing);

    std::unique_ptr<Thornvale::Utils::PlayerPrefsStoredValue<int64_t>> nextRefill_;
};

}  // namespace Bowfolk
