/*
 * Sells slingshot tickets and runs a free price whose stack refills by server time. A refresh
 * compares the refill moment kept in the preferences with the server's time, then either fills the
 * stack or empties it and holds off the local refill. The sale check makes this refresh before it
 * asks the shop, so the shop is asked about a price that is up to date. A grant stores the next
 * refill moment, which starts a new wait.
 */
#include "economy/catalogue/slingshot_tickets_item.h"

#include "economy/catalogue/price_currencies.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/shop/i_shop.h"
#include "framework/services/i_time_service.h"
#include "platform/device/i_reachability.h"

namespace Bowfolk {

Thornvale::Shop::Pricing* SlingshotTicketsItem::TrustedFreePricing() {
    Thornvale::Shop::Pricing* pricing = TryGetPricingFor<FreeCurrency>();
    return pricing && pricing->LimitedQuantity ? pricing : nullptr;
}

// Empty when a service is missing, the device is offline or the server request fails. There is no
// fallback to the device clock, since the player can change that. Reachability is tested first, so
// no request is made while offline.
std::optional<Engine::DateTime> SlingshotTicketsItem::TrustedNow() const {
    const auto& reachability = services().reachability;
    if (!reachability || !TimeService) return std::nullopt;
    if (reachability->internetReachability() == Platform::NetworkReachability::NotReachable)
        return std::nullopt;
    const Thornvale::Time::DateTimeRequest server = TimeService->GetUtcTimeFromServer();
    if (!server.IsSuccess) return std::nullopt;
    return server.Result;
}

Thornvale::Utils::PlayerPrefsStoredValue<int64_t>* SlingshotTicketsItem::NextRefill() {
    // Created on first use because the key needs the item's id and the value needs Preferences.
    // While Preferences is null the result is null, and a later call can still create the value.
    if (!nextRefill_ && Preferences)
        nextRefill_ = std::make_unique<Thornvale::Utils::PlayerPrefsStoredValue<int64_t>>(
            *Preferences, Id() + "TrustedNextAvailableAtUtcTicks", int64_t{0});
    return nextRefill_.get();
}

int64_t SlingshotTicketsItem::StoredNextRefillTicks() {
    auto* stored = NextRefill();
    return stored ? stored->Value() : 0;
}

void SlingshotTicketsItem::BlockLocalRefill(Thornvale::Shop::Pricing& pricing) {
    // The maximum date is never reached, which puts the local refill out of play for a stack that
    // is not full.
    if (pricing.CurrentStack() < pricing.MaxStack) pricing.NextStackTime = Engine::DateTime::MaxValue;
}

bool SlingshotTicketsItem::TryRefreshTrustedFreePricing(Engine::TimeSpan& remaining) {
    remaining = Engine::TimeSpan::Zero;
    Thornvale::Shop::Pricing* pricing = TrustedFreePricing();
    if (!pricing) return true;
    // The two helpers call a setter only for a real change, so a refresh that alters nothing does
    // not repeat whatever the setters set off.
    const auto setAvailable = [pricing](bool value) {
        if (pricing->Available() != value) pricing->SetAvailable(value);
    };
    const auto setStack = [pricing](int32_t value) {
        if (pricing->CurrentStack() != value) pricing->SetCurrentStack(value);
    };
    auto* stored = NextRefill();
    const std::optional<Engine::DateTime> now = TrustedNow();
    if (!now || !stored) {
        setAvailable(false);
        // A stored moment above 0 means a wait is running, and the device clock must not end it
        // while network time is missing.
        if (stored && stored->Value() > 0) BlockLocalRefill(*pricing);
        return false;
    }
    Engine::DateTime next =
        Engine::DateTime::FromTicks(std::max<int64_t>(stored->Value(), 0), Engine::DateTimeKind::Utc)
            .value_or(Engine::DateTime::MinValue);
    // No wait is on record: a stack that still has units is sold as it stands, and an empty one
    // starts a wait.
    if (stored->Value() <= 0) {
        if (pricing->CurrentStack() > 0) {
            setAvailable(true);
            return true;
        }
        const Engine::DateTime candidate = now->AddMinutes(pricing->MinutesToReload);
        // A local refill time is kept only if it lies ahead and within one reload. With a 60
        // minute reload at 12:00 the candidate is 13:00: a local 12:20 is kept, while 11:50 or
        // 14:00 gives 13:00.
        next = pricing->NextStackTime > *now && pricing->NextStackTime <= candidate ? pricing->NextStackTime
                                                                                    : candidate;
        stored->SetValue(next.Ticks());
    }
    remaining = next - *now;
    // The stored moment is not cleared once it has passed, so later refreshes come here again
    // until a grant stores a new one.
    if (remaining <= Engine::TimeSpan::Zero) {
        remaining = Engine::TimeSpan::Zero;
        setStack(pricing->MaxStack);
        setAvailable(true);
        return true;
    }
    setStack(0);
    setAvailable(false);
    pricing->NextStackAvailableAtTimeSpan = remaining;
    pricing->NextStackAvailableAt = static_cast<float>(remaining.TotalSeconds());
    // Has to follow setStack(0), because the block acts only on a stack below its maximum.
    BlockLocalRefill(*pricing);
    // True says only that network time was known; the free price itself stays unavailable until
    // the refill.
    return true;
}

bool SlingshotTicketsItem::CanBePurchased() {
    if (UsesTrustedFreePricing()) {
        Engine::TimeSpan remaining;
        if (!TryRefreshTrustedFreePricing(remaining)) return false;
    }
    const auto shop = services().shop.lock();
    return shop && shop->CanBuy(this);
}

void SlingshotTicketsItem::Grant() {
    Thornvale::Shop::Pricing* pricing = TrustedFreePricing();
    // The new wait counts from the server's time of the grant: with a 60 minute reload, a grant at
    // 12:00 stores 13:00.
    if (pricing) {
        const std::optional<Engine::DateTime> now = TrustedNow();
        if (auto* stored = NextRefill(); now && stored)
            stored->SetValue(now->AddMinutes(pricing->MinutesToReload).Ticks());
    }
    const auto& wallet = services().wallet;
    if (!wallet) throw ItemEffectFailed("no wallet for the tickets '" + Id() + "'");
    wallet->Add(Thornvale::Wallet::Money(
        Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::SlingshotTicket>(), Amount));
}

void SlingshotTicketsItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("Amount", Amount);
    CheckWrittenCount(v, "Amount");
}

}  // namespace Bowfolk
