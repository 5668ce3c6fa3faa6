// The game's gem, rewarded-action and free buyers through the real shop: what they take, when a
// payment is undone, and how rewarded-action purchases end.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "economy/catalogue/ad_currency_buyer.h"
#include "economy/catalogue/currency_pack_items.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/catalogue/hero_item.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/economy/catalogue/catalogue_rig.h"

namespace {

using namespace Bowfolk;
using Bowfolk::Davizer::Result;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;

// Pays the pending rewarded action and lets the purchase finish.
void Pay(CatalogueRig& rig, Result result) {
    // HeldReward replaces `pending` at each request, so this resolves the newest ad and has to
    // follow a Buy that asked for one; a result set earlier would be lost with the old source.
    rig.reward->pending.TrySetResult(result);
    rig.Frame();
}

TEST(GemsCurrencyBuyer, AFractionalPriceIsCutToWholeGems) {
    CatalogueRig rig(12);
    // A price of 12.9 is charged as 12, so the wallet's 12 gems cover it and end at 0. The 100
    // gold is what GoldItem grants when `amount` is left unset.
    auto item = rig.Add<GoldItem>("gold", {Price(rig.gemsCurrency, 12.9f)});
    rig.Start();
    rig.Buy(*item);
    EXPECT_EQ(rig.Balance("Gem"), 0);
    EXPECT_EQ(rig.Balance("Gold"), 100);
    rig.Buy(*item);
    EXPECT_EQ(rig.Balance("Gold"), 100) << "nothing left to pay with";
}

TEST(GemsCurrencyBuyer, GoodsThatCanNotBeGrantedGiveTheGemsBackAndEndAsAFailure) {
    CatalogueRig rig(100);
    rig.gods->counts = {{"Zeus", 5}};
    // `refuse` is read by ClaimSelected but not by HasGodFor or CardsCountFor, so the item still
    // passes CanBePurchased and the failure comes once the purchase is under way.
    rig.gods->refuse = true;
    auto cards = rig.Add<GodCardsItem>("cards", {Price(rig.gemsCurrency, 60)});
    cards->cardType = "Zeus";
    rig.Start();
    int failed = 0;
    int succeeded = 0;
    auto f = cards->ItemBoughtFailed().Subscribe([&] { ++failed; });
    auto s = cards->ItemBoughtSucceeded().Subscribe([&] { ++succeeded; });
    ASSERT_TRUE(cards->CanBePurchased());
    rig.Buy(*cards);
    EXPECT_EQ(rig.Balance("Gem"), 100);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(cards->BoughtCount(), 0);
    // The balance on disk is the refunded one too.
    Engine::Prefs reread(rig.dir.path() / "prefs.json");
    // A second Prefs object reads the file itself, so the check does not lean on the rig's values
    // in memory. The default of -1 tells a missing key from a balance of 0.
    EXPECT_EQ(reread.GetInt("G_PlayerGems", -1), 100);
}

TEST(GemsCurrencyBuyer, AListenerThatFailsAfterTheGoodsWereGrantedRefundsNothing) {
    CatalogueRig rig(100);
    auto item = rig.Add<GoldItem>("gold", {Price(rig.gemsCurrency, 40)});
    rig.Start();
    // The throw must neither escape Buy nor undo the sale: 100 - 40 leaves 60 gems, and the gold
    // and the bought count stay.
    auto broken = item->ItemBoughtSucceeded().Subscribe([] { throw std::runtime_error("listener broke"); });
    rig.Buy(*item);
    EXPECT_EQ(rig.Balance("Gem"), 60);
    EXPECT_EQ(rig.Balance("Gold"), 100);
    EXPECT_EQ(item->BoughtCount(), 1);
}

TEST(AdCurrencyBuyer, AHeroPricedAtThreeAdsIsRecruitedByTheThirdWatchedAd) {
    CatalogueRig rig;
    // The price of 3 is a number of ads. Each Buy asks for one of them, and the hero's save record
    // keeps the running count in between.
    auto hero = rig.Add<HeroItem>("odysseus", {Price(rig.adCurrency, 3)});
    hero->HeroId = "odysseus";
    rig.Start();
    int changed = 0;
    auto watch = hero->OnItemStateChanged().Subscribe([&] { ++changed; });
    const auto record = rig.Get<Thornvale::Bowfolk::Save::HeroesSave>()->Of("odysseus");
    ASSERT_TRUE(record);
    for (int view = 1; view <= 3; ++view) {
        SCOPED_TRACE(view);
        rig.Buy(*hero);
        // Stops the test when no new ad was requested, since Pay would then act on the source left
        // from the previous view.
        ASSERT_EQ(rig.reward->asked, view);
        Pay(rig, Result::Watched);
        EXPECT_EQ(record->AdViewsCount(), view);
        EXPECT_EQ(record->IsBought(), view == 3);
    }
    // Every view changes the item's state, so three events go with a single completed purchase.
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(hero->BoughtCount(), 1);
    EXPECT_EQ(rig.reward->placements.back(), "ad_reward_odysseus");
    EXPECT_EQ(rig.recruited, (std::vector<std::string>{"odysseus"}));
    EXPECT_EQ(rig.adPurchases, (std::vector<std::string>{"odysseus"}));
    EXPECT_EQ(rig.Get<AdCurrencyBuyer>()->lastPayingCurrency(), "ad");
}

TEST(AdCurrencyBuyer, HowTheRewardedActionEndedDecidesThePurchase) {
    struct Case {
        Result result;
        int gems;
        const char* paying;
    };
    // Watched and UseDavizer both grant the 5 gems and differ in the currency recorded as paying.
    // Closed grants nothing and leaves that currency empty. No purchase stays pending in any of
    // the three.
    const Case cases[] = {
        {Result::Watched, 5, "ad"}, {Result::UseDavizer, 5, "davizer"}, {Result::Closed, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // A new rig for each case keeps the paying currency and the used stack of one case out of
        // the next.
        CatalogueRig rig(0);
        auto item = rig.Add<TokensItem>("gems_for_ad", {Price(rig.adCurrency, 1, true, 1, 60)});
        item->amount = 5;
        rig.Start();
        rig.Buy(*item);
        Pay(rig, c.result);
        EXPECT_EQ(rig.Balance("Gem"), c.gems);
        EXPECT_EQ(rig.Get<AdCurrencyBuyer>()->lastPayingCurrency(), c.paying);
        EXPECT_EQ(rig.Get<AdCurrencyBuyer>()->PendingCount(), 0u);
    }
}

TEST(AdCurrencyBuyer, ASecondAttemptWhileTheFirstAdRunsFailsAtOnce) {
    CatalogueRig rig(0);
    // A stack of 2 has room for a second claim, so the refusal below comes from the ad still
    // running and not from a used-up stack.
    auto item = rig.Add<TokensItem>("gems_for_ad", {Price(rig.adCurrency, 1, true, 2, 60)});
    item->amount = 5;
    rig.Start();
    int failed = 0;
    auto f = item->ItemBoughtFailed().Subscribe([&] { ++failed; });
    rig.Buy(*item);
    rig.Buy(*item);
    EXPECT_EQ(rig.reward->asked, 1);
    // This holds before any Frame has run: the second attempt reports its failure within Buy,
    // while the first stays pending and still pays out below.
    EXPECT_EQ(failed, 1);
    Pay(rig, Result::Watched);
    EXPECT_EQ(rig.Balance("Gem"), 5);
    EXPECT_EQ(item->BoughtCount(), 1);
}

TEST(AdCurrencyBuyer, AnErrorDuringTheAdEndsThePurchaseAsAFailureAndFreesTheItem) {
    CatalogueRig rig(0);
    auto item = rig.Add<TokensItem>("gems_for_ad", {Price(rig.adCurrency, 1)});
    rig.Start();
    int failed = 0;
    auto f = item->ItemBoughtFailed().Subscribe([&] { ++failed; });
    rig.Buy(*item);
    // The error arrives through the same task as a result would. The pending entry has to go as
    // well, or the retry below would be refused as a second attempt.
    rig.reward->pending.TrySetException(std::make_exception_ptr(std::runtime_error("ad network down")));
    rig.Frame();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rig.Get<AdCurrencyBuyer>()->PendingCount(), 0u);
    rig.Buy(*item);
    EXPECT_EQ(rig.reward->asked, 2) << "the item can be tried again";
    Pay(rig, Result::Watched);
    EXPECT_EQ(rig.Balance("Gem"), 100);
}

TEST(AdCurrencyBuyer, NoRewardedActionAvailableFailsWithoutAskingForOne) {
    CatalogueRig rig(0);
    auto item = rig.Add<TokensItem>("gems_for_ad", {Price(rig.adCurrency, 1)});
    rig.Start();
    rig.reward->available = false;
    rig.Buy(*item);
    EXPECT_EQ(rig.reward->asked, 0);
    EXPECT_EQ(rig.Balance("Gem"), 0);
}

#if BOWFOLK_DEVELOPMENT
TEST(AdCurrencyBuyer, TheDebugShopCompletesAdPricesWithoutAnAd) {
    CatalogueRig rig(0);
    auto item = rig.Add<TokensItem>("gems_for_ad", {Price(rig.adCurrency, 1)});
    rig.Start();
    rig.Get<AdCurrencyBuyer>()->SetDebugShop(true);
    // With no ad available an ordinary purchase fails, so the 100 gems show that the debug shop
    // does not depend on availability either.
    rig.reward->available = false;
    rig.Buy(*item);
    rig.Frame();
    EXPECT_EQ(rig.reward->asked, 0);
    EXPECT_EQ(rig.Balance("Gem"), 100);
    EXPECT_EQ(rig.Get<AdCurrencyBuyer>()->lastPayingCurrency(), "ad");
}
#endif

TEST(FreeCurrencyBuyer, CompletesAFreeClaimUntilItsStackIsEmpty) {
    CatalogueRig rig(0);
    // One claim with a reload of 240 minutes. The rig's clock does not advance by itself, so
    // nothing is restored between the two purchases.
    auto item = rig.Add<GoldItem>("free_gold", {Price(rig.freeCurrency, 0, true, 1, 240)});
    rig.Start();
    rig.Buy(*item);
    EXPECT_EQ(rig.Balance("Gold"), 100);
    rig.Buy(*item);
    EXPECT_EQ(rig.Balance("Gold"), 100) << "the one claim is used";
}

}  // namespace
