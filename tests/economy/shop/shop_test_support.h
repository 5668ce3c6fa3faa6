/*
 * Supplies what the shop tests share: Price describes a pricing, ShopFixture::Make turns a list of
 * them into an item wired to the fixture's clock and preferences, and CountingItem records grants
 * and refusals. Items of one fixture have the same id and so the same stored state, which lets a
 * second item show what the first one saved. They hold raw pointers into the fixture, which
 * therefore has to outlive them.
 */
#pragma once
// A shop item over a real preferences file and a clock the test sets.
#include <memory>
#include <utility>
#include <vector>

#include "economy/shop/currency.h"
#include "economy/shop/shop_item.h"
#include "engine/datetime/date_time.h"
#include "engine/io/prefs.h"
#include "framework/services/i_time_service.h"
#include "tests/engine/io/temp_directory.h"

namespace ShopTesting {

// UTC time as the test sets it.
class ManualClock final : public Thornvale::Time::ITimeService {
public:
    // A fixed start makes derived times the same on each run. Time stands still until a test moves
    // it.
    Engine::DateTime now{2026, 3, 7, 9, 0, 0, Engine::DateTimeKind::Utc};

    void Advance(Engine::TimeSpan span) { now = now + span; }
    bool ServerTimeEnabled() const override { return false; }
    Engine::Connection SubscribeServerTimeRetrieved(std::function<void()>) override { return {}; }
    Engine::DateTime GetUtcTime() const override { return now; }
    Engine::DateTime GetLocalTime() const override { return now; }
    Engine::DateTime GetUtcTimeWithoutOffset() const override { return now; }
    Thornvale::Time::DateTimeRequest GetUtcTimeFromServer() const override {
        // Server time is reported as disabled, and requests for it fail at once.
        return Thornvale::Time::DateTimeRequest::Failed();
    }
    Thornvale::Time::DateTimeRequest GetLocalTimeFromServer() const override {
        return GetUtcTimeFromServer();
    }
    Thornvale::Time::DateTimeRequest GetUtcTimeFromServerWithoutOffset() const override {
        return GetUtcTimeFromServer();
    }
    void ResetRetrieveAttempts() override {}
    // Offsets are ignored, so the readings with and without offset agree.
    void ApplyTimeOffset(float) override {}
    void ResetTimeOffset() override {}
};

class Gems final : public Thornvale::Shop::Currency {};

// An item that counts what it was asked to grant.
class CountingItem final : public Thornvale::Shop::ShopItem {
public:
    int granted = 0;
    int refused = 0;

protected:
    void BoughtSucceeded() override { ++granted; }
    void BoughtFailed() override { ++refused; }
};

// Price(5, true, 3, 60) is a limited price of 5 with up to 3 stacks and a 60-minute reload. The
// current stack is not set here: initialising the item fills it.
inline Thornvale::Shop::Pricing Price(float price, bool limited = false, int32_t maxStack = 0,
                                      float minutesToReload = 0.0f,
                                      std::shared_ptr<const Thornvale::Shop::Currency> currency = nullptr) {
    Thornvale::Shop::Pricing p;
    p.Currency = std::move(currency);
    p.Price = price;
    p.LimitedQuantity = limited;
    p.MaxStack = maxStack;
    p.MinutesToReload = minutesToReload;
    return p;
}

// Items over one preferences file; Make gives an item of the asset's pricings, initialised.
class ShopFixture {
public:
    ShopFixture() { Reopen(); }
    // The new object is built before the old one is destroyed, so it finds just what was already
    // on disk.
    void Reopen() { prefs = std::make_unique<Engine::Prefs>(dir / "prefs.json"); }

    std::unique_ptr<CountingItem> Make(std::vector<Thornvale::Shop::Pricing> pricings,
                                       bool initialize = true) {
        auto item = std::make_unique<CountingItem>();
        item->SetId("gems_pack");
        item->Pricings = std::move(pricings);
        item->TimeService = &clock;
        item->Preferences = prefs.get();
        // Initialize needs the id, pricings, clock and preferences, so it comes last.
        if (initialize) item->Initialize();
        return item;
    }

    // Declared before prefs, so the directory outlives the file object working in it.
    Engine::Testing::TempDirectory dir;
    ManualClock clock;
    std::unique_ptr<Engine::Prefs> prefs;
};

}  // namespace ShopTesting
