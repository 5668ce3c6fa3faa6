// One rule in front of every rewarded advertisement: Davizer first, the popup once, then the ad.
#include "economy/rewards/reward_service.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "engine/routines/task_completion_source.h"
#include "tests/economy/wallet/wallet_test_support.h"

namespace {

using namespace Bowfolk;
using namespace Bowfolk::Davizer;
using Thornvale::Wallet::CurrencyInstance;

// Stands in for the ad network with two switches. The tasks it returns are already completed, so
// the service gets through a whole request in one call.
class ScriptedAdvertiser final : public IAdvertiser {
public:
    bool loaded = true;
    bool off = false;  // rewarded advertisements switched off
    // Counts the advertisements really shown; a request made while `off` is set does not add to
    // it.
    int shown = 0;
    Engine::Event<bool> changed;

    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return loaded; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return changed; }
    // Switched off counts as available even with nothing loaded, so a request still reaches
    // ShowRewardedAd and gets Disabled.
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return off || loaded; }
    Engine::Task<AdWatchResult> ShowRewardedAd(const std::string&) override {
        if (off) return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::Disabled);
        ++shown;
        return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::Watched);
    }
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return false; }
    Engine::Task<AdWatchResult> ShowInterstitialAd(const std::string&) override {
        return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::NotAvailable);
    }
};

// Keeps the reported watches in order; the ad format is dropped.
class WatchLog final : public IAdsInfoProvider {
public:
    struct Watch {
        std::string placement;
        AdWatchResult result;
    };
    std::vector<Watch> watches;
    void RegisterAdWatch(const std::string& placement, AdWatchResult result, AdFormat) override {
        watches.push_back({placement, result});
    }
};

class ScriptedScreens final : public IRewardScreens {
public:
    // The transparent comparator lets `contains` look up a string_view without building a string.
    std::set<std::string, std::less<>> open;
    // The tests use three answers: {} is a declined offer, {true, false} a taken one, and {false,
    // true} a popup that closed itself at once.
    GetDavizerAnswer answer;
    int popups = 0;
    int refreshes = 0;

    bool HasController() const override { return true; }
    bool IsScreenOpen(std::string_view key) const override { return open.contains(key); }
    void UpdateNodes() override { ++refreshes; }
    Engine::Task<GetDavizerAnswer> ShowGetDavizerPopup() override {
        ++popups;
        return Engine::Task<GetDavizerAnswer>::FromResult(answer);
    }
};

// The service is built from the fields above it, so it must stay the last of them.
struct Rig {
    WalletTesting::WalletFixture wallet;
    std::shared_ptr<ScriptedAdvertiser> ads = std::make_shared<ScriptedAdvertiser>();
    std::shared_ptr<WatchLog> watches = std::make_shared<WatchLog>();
    std::shared_ptr<ScriptedScreens> screens = std::make_shared<ScriptedScreens>();
    std::shared_ptr<RewardService> service =
        std::make_shared<RewardService>(wallet.wallet, ads, nullptr, watches, screens);

    // The scripted advertiser and screens answer at once, so the service's task must be complete
    // on return. A failure here means the service waited for something else, and the result read
    // next would not be ready.
    Result Run(const std::string& placement) {
        auto task = service->TryGetReward(placement);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.Result();
    }
    int Davizer() const { return wallet.wallet->GetAmountOf<Thornvale::Wallet::Davizer>().Value(); }
};

TEST(RewardServiceTest, TheRuleOverDavizerTheScreensAndTheAdvertiser) {
    struct Case {
        const char* name;
        int davizer;
        std::vector<std::string> openScreens;
        GetDavizerAnswer popupAnswer;
        bool loaded, adsOff;
        Result expected;
        int popups, adsShown, davizerLeft;
    };
    // The first row pays one of 3 Davizer and leaves 2, with no popup and no ad although the shop
    // is open. A taken offer gives Closed and shows no ad. With ads switched off the answer is
    // Watched while none is shown, so the reward is still granted.
    const Case cases[] = {
        {"Davizer held", 3, {"UIShopScreen"}, {}, true, false, Result::UseDavizer, 0, 0, 2},
        {"popup declined, then the ad", 0, {"UIShopScreen"}, {}, true, false, Result::Watched, 1, 1, 0},
        {"offer taken", 0, {"UIHeroScreen"}, {true, false}, true, false, Result::Closed, 1, 0, 0},
        {"menu under the new-skin popup",
         0,
         {"UIMenuScreen", "UIGetNewSkin"},
         {},
         true,
         false,
         Result::Watched,
         0,
         1,
         0},
        {"nothing loaded", 0, {}, {}, false, false, Result::Closed, 0, 0, 0},
        {"ads switched off", 0, {}, {}, false, true, Result::Watched, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row, because the service remembers that it has offered the popup and
        // would carry this into the next row.
        Rig rig;
        // Rows other than the first add an amount of 0, which leaves the balance empty.
        rig.wallet.wallet->Add(
            Thornvale::Wallet::Money(CurrencyInstance<Thornvale::Wallet::Davizer>(), c.davizer));
        for (const auto& key : c.openScreens) rig.screens->open.insert(key);
        rig.screens->answer = c.popupAnswer;
        rig.ads->loaded = c.loaded;
        rig.ads->off = c.adsOff;
        EXPECT_EQ(rig.Run("skins_shop"), c.expected);
        EXPECT_EQ(rig.screens->popups, c.popups);
        EXPECT_EQ(rig.ads->shown, c.adsShown);
        EXPECT_EQ(rig.Davizer(), c.davizerLeft);
        // A Davizer payment is logged as a watch with the result Disabled, and the screens are
        // refreshed once. The size is asserted first because the entries are then read by index.
        if (c.expected == Result::UseDavizer) {
            ASSERT_EQ(rig.watches->watches.size(), 1u);
            EXPECT_EQ(rig.watches->watches[0].placement, "skins_shop");
            EXPECT_EQ(rig.watches->watches[0].result, AdWatchResult::Disabled);
            EXPECT_EQ(rig.screens->refreshes, 1);
        }
    }
}

TEST(RewardServiceTest, ThePopupIsOfferedOnceBetweenDavizerPaymentsUnlessItClosedItselfAtOnce) {
    Rig rig;
    rig.screens->open.insert("UIShopScreen");
    // The first call offers the popup and the second goes straight to the ad, so the count stays
    // at 1.
    rig.Run("a");
    rig.Run("a");
    EXPECT_EQ(rig.screens->popups, 1);
    rig.wallet.wallet->Add(Thornvale::Wallet::Money(CurrencyInstance<Thornvale::Wallet::Davizer>(), 1));
    // Spends the single Davizer just added. The balance is 0 again, so the next call can reach the
    // popup and brings the count to 2.
    EXPECT_EQ(rig.Run("a"), Result::UseDavizer);
    rig.Run("a");
    EXPECT_EQ(rig.screens->popups, 2) << "a Davizer payment makes the popup due again";

    Rig locked;  // the shop not yet unlocked: the popup closes at once and does not count
    locked.screens->open.insert("UIShopScreen");
    locked.screens->answer = {false, true};
    // A popup that closed itself does not stop the request: the ad follows in the same call. Both
    // calls offer it again, which gives two popups and two ads.
    EXPECT_EQ(locked.Run("a"), Result::Watched);
    locked.Run("a");
    EXPECT_EQ(locked.screens->popups, 2);
    EXPECT_EQ(locked.ads->shown, 2);
}

TEST(RewardServiceTest, UpdatedFollowsDavizerAndAdAvailabilityOnly) {
    Rig rig;
    int updates = 0;
    auto hold = rig.service->Updated().Subscribe([&] { ++updates; });
    rig.wallet.wallet->Add(Thornvale::Wallet::Money(CurrencyInstance<Thornvale::Wallet::Gold>(), 5));
    EXPECT_EQ(updates, 0);
    rig.wallet.wallet->Add(Thornvale::Wallet::Money(CurrencyInstance<Thornvale::Wallet::Davizer>(), 1));
    EXPECT_EQ(updates, 1);
    // The event counts whatever value it carries; false raises an update too.
    rig.ads->changed.Invoke(false);
    EXPECT_EQ(updates, 2);
    // Set directly on the field, with no event raised. The Davizer added above keeps a reward
    // available, while the advertiser asked for alone has none.
    rig.ads->loaded = false;
    EXPECT_TRUE(rig.service->IsRewardAvailable("x"));
    EXPECT_TRUE(rig.service->IsRewardAvailableFor(Thornvale::UI::RewardSource::Davizer));
    EXPECT_FALSE(rig.service->IsRewardAvailableFor(Thornvale::UI::RewardSource::Advertiser));
}

}  // namespace
