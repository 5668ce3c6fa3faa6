#include "services/ads_analytics/analytics/offer_analytics_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/shop/currency.h"
#include "economy/shop/shop_item.h"
#include "economy/shop/shop_signals.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/neighbour_signals.h"

namespace {

using namespace Bowfolk;

class Pack final : public Thornvale::Shop::ShopItem {
protected:
    void BoughtSucceeded() override {}
    void BoughtFailed() override {}
};

// Every game event the tracker sends, as "<event> name=value ...".
class RecordingEvents final : public IAnalyticsGameEventTracker {
public:
    void TrackGameEvent(const std::vector<std::string>&, const std::string& eventName,
                        const GameEventParameters& parameters) override {
        std::string line = eventName;
        for (const auto& [name, value] : parameters) line += " " + name + "=" + value;
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

class OfferAnalyticsTrackerTest : public ::testing::Test {
protected:
    OfferAnalyticsTrackerTest() {
        bus->DeclareSignal<OfferAnalyticsEvent>();
        bus->DeclareSignal<Thornvale::Shop::ItemBoughtSucceeded>();
        tracker = std::make_unique<OfferAnalyticsTracker>(bus, events);
        heard = bus->Subscribe<OfferAnalyticsEvent>([this](const OfferAnalyticsEvent& e) {
            actions.push_back(e.Action + " " + e.Context->OfferId + " " + e.Context->Currency);
        });
        pack.SetId("gems_offer_pack");
        gems->Name = "Gems";
    }
    void Bought(float price) {
        Thornvale::Shop::ItemBoughtSucceeded signal;
        signal.Item = &pack;
        signal.Pricing = std::make_shared<Thornvale::Shop::Pricing>();
        signal.Pricing->Price = price;
        bus->Fire(signal);
    }

    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
    std::unique_ptr<OfferAnalyticsTracker> tracker;
    Engine::Connection heard;
    std::vector<std::string> actions;
    Pack pack;
    std::shared_ptr<Thornvale::Shop::Currency> gems = std::make_shared<Thornvale::Shop::Currency>();
};

TEST_F(OfferAnalyticsTrackerTest, ShowClickAndAPendingPurchaseReportTheSameShowing) {
    auto context = tracker->Show("gems_offer", "gems", "main_menu", "entry", 0.0f, "", 2, false, 1, 30.0f);
    tracker->Click(context);
    tracker->PrepareNonIapPurchase(&pack, context, gems.get());
    EXPECT_EQ(actions, (std::vector<std::string>{"show gems_offer ", "click gems_offer "}));
    Bought(250.0f);
    Bought(250.0f);  // reported once
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[2], "purchase gems_offer Gems");
    ASSERT_EQ(events->lines.size(), 3u);
    EXPECT_EQ(
        events->lines[0],
        "offer action=show offer_id=gems_offer offer_type=gems placement=main_menu reason=entry price=0 "
        "currency= priority=2 is_restart=false offer_number=1 time_left=30");
    EXPECT_NE(events->lines[2].find("action=purchase"), std::string::npos);
    EXPECT_NE(events->lines[2].find("price=250 currency=Gems"), std::string::npos);
}

TEST_F(OfferAnalyticsTrackerTest, ADiscardedOrIncompletePendingPurchaseReportsNothing) {
    auto context = tracker->Show("god_cards", "cards", "gods", "button", 0.0f, "", 0, true, 3, -1.0f);
    tracker->PrepareNonIapPurchase(&pack, context, gems.get());
    tracker->DiscardPendingPurchase(&pack);
    tracker->PrepareNonIapPurchase(nullptr, context, gems.get());
    tracker->PrepareNonIapPurchase(&pack, nullptr, gems.get());
    EXPECT_EQ(tracker->pendingCount(), 0u);
    Bought(5.0f);
    EXPECT_EQ(actions.size(), 1u);
}

TEST(OfferAnalyticsTracker, WithoutAnAnalyticsServiceEventsAreLogLines) {
    Engine::LogCapture capture;
    OfferAnalyticsTracker tracker(nullptr, nullptr);
    tracker.Purchase(tracker.Show("starter", "pack", "shop", "timer", 4.0f, "Gems", 1, false, 1, 60.0f));
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, "[Analytics] offer"));
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, "action=purchase"));
}

}  // namespace
