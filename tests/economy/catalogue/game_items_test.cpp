// The game's shop items bought through the real shop and the gem buyer: what each grants, when it
// can be bought again, and how many units a daily item gives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "economy/catalogue/box_item.h"
#include "economy/catalogue/currency_pack_items.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/catalogue/hero_item.h"
#include "economy/catalogue/no_ads_item.h"
#include "economy/catalogue/slingshot_tickets_item.h"
#include "economy/catalogue/starter_pack_items.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/log/log.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/economy/catalogue/catalogue_rig.h"

namespace {

using namespace Bowfolk;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;
using Thornvale::Bowfolk::Save::AdsSave;
using Thornvale::Bowfolk::Save::EconomySave;
using Thornvale::Bowfolk::Save::HeroesSave;
using Thornvale::Bowfolk::Save::StarterPackSave;

StarterPackRewardEntry Reward(std::string kind, int32_t amount) {
    StarterPackRewardEntry entry;
    entry.Type = std::move(kind);
    entry.Amount = amount;
    return entry;
}

// Serves both as a snapshot of what the player owns and, in ItemCase, as the signed difference
// between two snapshots.
struct Holdings {
    int32_t gold = 0;
    int32_t gems = 0;
    int32_t davizer = 0;
    int32_t bombs = 0;
};

Holdings Read(CatalogueRig& rig) {
    // The three currencies come from the wallet, but bombs are kept as a count in the economy
    // save.
    return {rig.Balance("Gold"), rig.Balance("Gem"), rig.Balance("Davizer"),
            rig.Get<EconomySave>()->BombCount()};
}

struct ItemCase {
    const char* name;
    // A function rather than a ready item, because Add binds the item to the clock and preferences
    // of one rig and every case runs in a rig of its own.
    std::function<std::shared_ptr<BowfolkItem>(CatalogueRig&)> make;
    // Net change, price included: the gem pack costs 50 and grants 30, so its gems entry is -20.
    Holdings change;
    bool purchasableAfter;
};

TEST(GameItems, EachItemGrantsItsGoodsForItsGemPriceAndSaysWhetherItSellsAgain) {
    // Where a case sets no amount, the item's default shows: 100 for the davizer pack and 3 for
    // the bombs. The no-ads item also brings 100 gold and 100 bombs. A hero changes nothing here
    // except the gems paid, as recruiting is not part of Holdings.
    const ItemCase cases[] = {
        {"gold pack",
         [](CatalogueRig& rig) {
             auto item = rig.Add<GoldItem>("gold", {Price(rig.gemsCurrency, 50)});
             item->amount = 250;
             return item;
         },
         {250, -50, 0, 0},
         true},
        {"gem pack",
         [](CatalogueRig& rig) {
             auto item = rig.Add<TokensItem>("gems", {Price(rig.gemsCurrency, 50)});
             item->amount = 30;
             return item;
         },
         {0, -20, 0, 0},
         true},
        {"davizer pack",
         [](CatalogueRig& rig) { return rig.Add<DavizerItem>("davizer", {Price(rig.gemsCurrency, 10)}); },
         {0, -10, 100, 0},
         true},
        {"bombs",
         [](CatalogueRig& rig) { return rig.Add<BombsItem>("bombs", {Price(rig.gemsCurrency, 30)}); },
         {0, -30, 0, 3},
         true},
        {"no ads",
         [](CatalogueRig& rig) { return rig.Add<NoAdsItem>("no_ads", {Price(rig.gemsCurrency, 200)}); },
         {100, -200, 0, 100},
         false},
        {"hero",
         [](CatalogueRig& rig) {
             auto item = rig.Add<HeroItem>("merlin", {Price(rig.gemsCurrency, 300)});
             item->HeroId = "merlin";
             return item;
         },
         {0, -300, 0, 0},
         false},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueRig rig;
        // The item has to be made before Start, which loads the items added so far into the
        // catalogue.
        const std::shared_ptr<BowfolkItem> item = c.make(rig);
        rig.Start();
        ASSERT_TRUE(item->CanBePurchased());
        // Comparing with a snapshot taken just before the purchase keeps the expected values
        // independent of what a new player starts with.
        const Holdings before = Read(rig);
        rig.Buy(*item);
        const Holdings after = Read(rig);
        EXPECT_EQ(after.gold - before.gold, c.change.gold);
        EXPECT_EQ(after.gems - before.gems, c.change.gems);
        EXPECT_EQ(after.davizer - before.davizer, c.change.davizer);
        EXPECT_EQ(after.bombs - before.bombs, c.change.bombs);
        EXPECT_EQ(item->BoughtCount(), 1);
        EXPECT_EQ(item->CanBePurchased(), c.purchasableAfter);
    }
}

TEST(GameItems, AOneTimeItemBoughtAgainIsRefusedAndChargesNothing) {
    CatalogueRig rig;
    auto noAds = rig.Add<NoAdsItem>("no_ads", {Price(rig.gemsCurrency, 200)});
    auto hero = rig.Add<HeroItem>("merlin", {Price(rig.gemsCurrency, 300)});
    hero->HeroId = "merlin";
    rig.Start();
    rig.Buy(*noAds);
    rig.Buy(*hero);
    const Holdings once = Read(rig);
    // The two prices, 200 and 300, are both charged once from the rig's default 1000 gems.
    EXPECT_EQ(once.gems, 1000 - 500);
    int refused = 0;
    // Subscribed after the successful purchases and to the no-ads item alone, so the hero's
    // refusal below does not add to the count of 1.
    auto counting = noAds->ItemBoughtFailed().Subscribe([&] { ++refused; });
    rig.Buy(*noAds);
    rig.Buy(*hero);
    const Holdings twice = Read(rig);
    EXPECT_EQ(twice.gems, once.gems);
    EXPECT_EQ(twice.gold, once.gold);
    EXPECT_EQ(twice.bombs, once.bombs);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(noAds->BoughtCount(), 1);
    EXPECT_EQ(hero->BoughtCount(), 1);
    EXPECT_EQ(rig.recruited, (std::vector<std::string>{"merlin"}));
}

// Charges the player owns stop at the int range, as the wallet's money does, instead of wrapping.
TEST(GameItems, ChargesNearTheIntRangeSaturateInsteadOfWrapping) {
    CatalogueRig rig;
    auto noAds = rig.Add<NoAdsItem>("no_ads", {Price(rig.gemsCurrency, 200)});
    rig.Start();
    // The no-ads item grants 100 bombs, and 2147483600 + 100 is 53 above the largest int32_t,
    // 2147483647. The count stops at that limit and the purchase still completes.
    rig.Get<EconomySave>()->SetBombCount(2147483600);
    rig.Buy(*noAds);
    EXPECT_EQ(rig.Get<EconomySave>()->BombCount(), 2147483647);
    EXPECT_EQ(noAds->BoughtCount(), 1);
}

TEST(GameItems, ARecruitedHeroRecordsItsLevelAndAGemPurchaseAnnouncesNoAdPurchase) {
    CatalogueRig rig;
    auto hero = rig.Add<HeroItem>("merlin", {Price(rig.gemsCurrency, 300)});
    hero->HeroId = "merlin";
    rig.Start();
    rig.Buy(*hero);
    const auto record = rig.Get<HeroesSave>()->Of("merlin");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->IsBought());
    EXPECT_EQ(rig.recruited, (std::vector<std::string>{"merlin"}));
    // The list of ad purchases stays empty because the hero was paid for in gems; the same kind of
    // item bought with ads does add its id there.
    EXPECT_TRUE(rig.adPurchases.empty());
}

TEST(GameItems, StarterPackVariantsFollowTheirTierAndTheNoAdsPurchase) {
    struct Case {
        bool regularBought;
        bool premiumBought;
        bool noAds;
        bool regularNoAds, regularChest, premiumNoAds, premiumChest;
    };
    // The no-ads flag picks the variant: the NoAds pack while it is false, the Chest pack once it
    // is true. A bought tier closes both of its own variants and leaves the other tier alone, as
    // in the row {false, true, true}, where only the regular chest pack can be bought.
    const Case cases[] = {
        {false, false, false, true, false, true, false}, {false, false, true, false, true, false, true},
        {true, false, false, false, false, true, false}, {true, false, true, false, false, false, true},
        {false, true, true, false, true, false, false},  {true, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.regularBought << c.premiumBought << c.noAds);
        CatalogueRig rig;
        // Each pack costs 1 gem out of 1000, so price plays no part in the answers and the three
        // save flags decide them.
        auto regularNoAds = rig.Add<StarterPackRegularNoAdsItem>("s1", {Price(rig.gemsCurrency, 1)});
        auto regularChest = rig.Add<StarterPackRegularChestItem>("s2", {Price(rig.gemsCurrency, 1)});
        auto premiumNoAds = rig.Add<StarterPackPremiumNoAdsItem>("s3", {Price(rig.gemsCurrency, 1)});
        auto premiumChest = rig.Add<StarterPackPremiumChestItem>("s4", {Price(rig.gemsCurrency, 1)});
        rig.Start();
        // The flags change after Start and no purchase follows, so CanBePurchased has to read the
        // save when it is called rather than keep an answer from start-up.
        rig.Get<StarterPackSave>()->SetRegularBought(c.regularBought);
        rig.Get<StarterPackSave>()->SetPremiumBought(c.premiumBought);
        rig.Get<AdsSave>()->SetNoAdsBought(c.noAds);
        EXPECT_EQ(regularNoAds->CanBePurchased(), c.regularNoAds);
        EXPECT_EQ(regularChest->CanBePurchased(), c.regularChest);
        EXPECT_EQ(premiumNoAds->CanBePurchased(), c.premiumNoAds);
        EXPECT_EQ(premiumChest->CanBePurchased(), c.premiumChest);
    }
}

TEST(GameItems, AStarterPackGrantsItsRewardsInOrderAndClosesItsTierForBothVariants) {
    CatalogueRig rig;
    auto pack = rig.Add<StarterPackRegularNoAdsItem>("starter", {Price(rig.gemsCurrency, 150)});
    // Kinds the pack does not know, "Sparkles" and the empty one, must not stop the rest from
    // being granted. "NoAds" takes effect even with an amount of 0.
    pack->rewards = {Reward("Gold", 1000), Reward("Bomb", 5),     Reward("Army", 2),
                     Reward("NoAds", 0),   Reward("Sparkles", 9), Reward("", 4)};
    auto chestVariant = rig.Add<StarterPackRegularChestItem>("starter_chest", {Price(rig.gemsCurrency, 150)});
    rig.Start();
    const Holdings before = Read(rig);
    const int32_t armies = rig.Get<EconomySave>()->ArmyAbilityCount();
    rig.Buy(*pack);
    const Holdings after = Read(rig);
    EXPECT_EQ(after.gold - before.gold, 1000);
    // Exactly 5, so the "NoAds" reward in a pack sets the flag without the 100 bombs that the
    // separate no-ads item brings.
    EXPECT_EQ(after.bombs - before.bombs, 5);
    EXPECT_EQ(rig.Get<EconomySave>()->ArmyAbilityCount() - armies, 2);
    EXPECT_TRUE(rig.Get<AdsSave>()->NoAdsBought());
    EXPECT_TRUE(rig.Get<StarterPackSave>()->RegularBought());
    EXPECT_FALSE(pack->CanBePurchased());
    // The pack has just set the no-ads flag, which by itself would put the chest variant on sale,
    // so it is the tier's bought flag that keeps it closed.
    EXPECT_FALSE(chestVariant->CanBePurchased()) << "the chest variant shares the tier's flag";
}

TEST(GameItems, GodCardsSellOnlyForAKnownGodWithCardsAndKeepWhatTheClaimGave) {
    CatalogueRig rig;
    // Ares is known but has 0 cards, while Loki, used below, is absent from the map. The fake
    // answers HasGodFor differently for the two, so both reasons for refusing a sale are covered.
    rig.gods->counts = {{"Zeus", 12}, {"Ares", 0}};
    auto zeus = rig.Add<GodCardsItem>("cards_zeus", {Price(rig.gemsCurrency, 60)});
    zeus->cardType = "Zeus";
    auto ares = rig.Add<GodCardsItem>("cards_ares", {Price(rig.gemsCurrency, 60)});
    ares->cardType = "Ares";
    auto loki = rig.Add<GodCardsItem>("cards_loki", {Price(rig.gemsCurrency, 60)});
    loki->cardType = "Loki";
    rig.Start();
    EXPECT_EQ(zeus->GetRewardCount(), 12);
    EXPECT_TRUE(zeus->CanBePurchased());
    EXPECT_FALSE(ares->CanBePurchased()) << "no card to give";
    EXPECT_FALSE(loki->CanBePurchased()) << "no such god";
    rig.Buy(*loki);
    EXPECT_EQ(rig.Balance("Gem"), 1000);
    rig.Buy(*zeus);
    EXPECT_EQ(rig.Balance("Gem"), 940);
    // The item keeps the claim after the sale, so the cards actually given can still be read: 12,
    // the same count it announced before the purchase.
    EXPECT_EQ(zeus->LastClaimResult.Cards.at("Zeus"), 12);
}

TEST(GameItems, ABoxNamingAMissingChestIsNotSoldAndChargesNothing) {
    CatalogueRig rig;
    auto box = rig.Add<BoxItem>("box", {Price(rig.gemsCurrency, 80)});
    box->ChestSetups = {"Settings/Chests/Nowhere"};
    // This box keeps its chest list unset, so having no chest named and naming one that does not
    // exist are both refused.
    auto empty = rig.Add<BoxItem>("empty_box", {Price(rig.gemsCurrency, 80)});
    rig.Start();
    EXPECT_FALSE(box->CanBePurchased());
    EXPECT_FALSE(empty->CanBePurchased());
    rig.Buy(*box);
    rig.Buy(*empty);
    EXPECT_EQ(rig.Balance("Gem"), 1000);
}

TEST(GameItems, AHeroItemNamingNoHeroRecordIsNotSold) {
    CatalogueRig rig;
    // The rig's default heroes are Merlin and Odysseus, so "ghost" has no save record to mark as
    // bought.
    auto ghost = rig.Add<HeroItem>("ghost", {Price(rig.gemsCurrency, 10)});
    ghost->HeroId = "ghost";
    // Merlin does have a record, which leaves the empty price list as the reason this item is
    // refused.
    auto unpriced = rig.Add<HeroItem>("merlin", {});
    unpriced->HeroId = "merlin";
    rig.Start();
    EXPECT_FALSE(ghost->CanBePurchased());
    EXPECT_FALSE(unpriced->CanBePurchased()) << "nothing prices it";
    rig.Buy(*ghost);
    EXPECT_EQ(rig.Balance("Gem"), 1000);
    EXPECT_TRUE(rig.recruited.empty());
}

TEST(GameItems, AnAssetPriceOrCountOutOfRangeIsOneErrorNamingItAndTheItemIsNotOffered) {
    struct Case {
        const char* asset;
        const char* json;
        const char* field;
    };
    // Each `field` is the text the error must contain: the path to the value, with a zero-based
    // index inside lists, then the value as the log prints it. So 3e9 is looked for as 3000000000,
    // and the second reward's amount as rewards[1]. The cases cover values that are too large,
    // negative or, for a count, not whole.
    const Case cases[] = {
        {"GoldPackSmall",
         R"({"$type": "GoldItem", "id": "bad", "Pricings": [{"Currency": "GemsCurrency", "Price": 1e300}],
             "goldAmount": 500})",
         "Pricings[0].Price 1e+300"},
        {"GoldPackHuge",
         R"({"$type": "GoldItem", "id": "bad", "Pricings": [{"Currency": "GemsCurrency", "Price": 3e9}]})",
         "Pricings[0].Price 3000000000"},
        {"GoldPackBelowZero",
         R"({"$type": "GoldItem", "id": "bad", "Pricings": [{"Currency": "GemsCurrency", "Price": -50}]})",
         "Pricings[0].Price -50"},
        {"GemsForAd",
         R"({"$type": "TokensItem", "id": "bad", "Pricings": [{"Currency": "AdCurrency", "Price": 1e300}]})",
         "Pricings[0].Price 1e+300"},
        {"GoldPackBig",
         R"({"$type": "GoldItem", "id": "bad", "Pricings": [{"Currency": "GemsCurrency", "Price": 250}],
             "goldAmount": -1000})",
         "goldAmount -1000"},
        {"TokensPack",
         R"({"$type": "TokensItem", "id": "bad", "Pricings": [{"Currency": "GemsCurrency", "Price": 20}],
             "tokenAmount": 3000000000})",
         "tokenAmount 3000000000"},
        {"BombsPack",
         R"({"$type": "BombsItem", "id": "bad", "Pricings": [{"Currency": "GemsCurrency", "Price": 30}],
             "bombAmount": 2.5})",
         "bombAmount 2.5"},
        {"SlingshotTickets",
         R"({"$type": "SlingshotTicketsItem", "id": "bad", "Pricings": [{"Currency": "GemsCurrency", "Price": 20}],
             "Amount": -1})",
         "Amount -1"},
        {"StarterRegularNoAds",
         R"({"$type": "StarterPackRegularNoAdsItem", "id": "bad",
             "Pricings": [{"Currency": "GemsCurrency", "Price": 150}],
             "rewards": [{"Type": "Gold", "Amount": 1000}, {"Type": "Bomb", "Amount": -5}]})",
         "rewards[1].Amount -5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.asset);
        CatalogueRig rig(500);
        // Capturing begins before the first AddAsset, so an error counts whether it is logged
        // while the asset is read or during Start.
        Engine::LogCapture log;
        Engine::Log::SetConsoleEnabled(false);
        rig.AddAsset(std::string("Shop/Items/") + k.asset, k.json);
        // A valid item is added after the bad one to show that a rejected asset does not stop the
        // others from loading. In the first case both share the asset name, so the lookups below
        // go by id.
        rig.AddAsset(
            "Shop/Items/GoldPackSmall",
            R"({"$type": "GoldItem", "id": "good", "Pricings": [{"Currency": "GemsCurrency", "Price": 50}],
                         "goldAmount": 500})");
        rig.Start();
        // Console output is a global setting, so it is restored before the first ASSERT, which
        // could leave the test early and keep it off for later tests.
        Engine::Log::SetConsoleEnabled(true);
        const auto storage = rig.Get<Thornvale::Shop::ShopItemsStorage>();
        EXPECT_EQ(storage->ItemFor("bad"), nullptr);
        EXPECT_NE(storage->ItemFor("good"), nullptr);
        // Must be an ASSERT: with no error logged, front() below would be called on an empty list.
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        const std::string line = log.Lines(Engine::LogLevel::Error).front();
        EXPECT_NE(line.find(std::string("'") + k.asset + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(k.field), std::string::npos) << line;
        EXPECT_EQ(rig.Balance("Gem"), 500);
    }
}

TEST(DailyRewardCount, DrawsAStepMultipleInsideTheRangeTheSameAllDay) {
    // The upper bound is not itself drawn and the result is cut down to a multiple of the step, so
    // 10 to 50 in steps of 5 gives at most 45; a draw of 49, for example, becomes 45.
    const DailyRewardSettings gold{{10.0f, 50.0f}, 5};
    for (int day = 1; day <= 366; ++day) {
        const int32_t count = DailyRewardCount(gold, day);
        ASSERT_GE(count, 10) << day;
        ASSERT_LE(count, 45) << day;
        ASSERT_EQ(count % 5, 0) << day;
        // The count depends on the settings and the day alone, so a second call has to repeat it;
        // a generator that kept state between calls would fail here.
        ASSERT_EQ(count, DailyRewardCount(gold, day)) << "one seed, one draw";
    }
}

TEST(DailyRewardCount, EdgeRangesAndSteps) {
    struct Case {
        float lower, upper;
        int32_t step;
        int32_t expected;
    };
    // Equal bounds leave one value, which shows the step at work: 20 in steps of 6 is cut to 18,
    // below the lower bound, and a step of 0 gives 0 instead of dividing by it. Reversed bounds
    // give the lower one, 30, and fractions are dropped, so 7.9 to 8.2 gives 7.
    const Case cases[] = {
        {20.0f, 20.0f, 1, 20}, {20.0f, 20.0f, 6, 18}, {20.0f, 20.0f, 0, 0},
        {30.0f, 10.0f, 1, 30}, {7.9f, 8.2f, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " step " << c.step);
        EXPECT_EQ(DailyRewardCount({{c.lower, c.upper}, c.step}, 66), c.expected);
    }
}

TEST(DailyRewardCount, ADailyItemAnnouncesAndGrantsTheDaysCountUntilMidnightUtc) {
    CatalogueRig rig;
    // Priced at 0 gems so that the purchase goes through without a charge. The daily count, not
    // `amount`, decides the gold granted.
    auto item = rig.Add<GoldItem>("daily_gold", {Price(rig.gemsCurrency, 0)});
    item->IsDailyReward = true;
    item->dailyRewardSettings = {{100.0f, 300.0f}, 10};
    rig.Start();
    rig.clock.now = Engine::DateTime(2026, 3, 7, 0, 0, 1, Engine::DateTimeKind::Utc);
    const int32_t morning = item->GetRewardCount();
    // 23.9 hours is 23 hours 54 minutes, which takes the clock from 00:00:01 to 23:54:01 on the
    // same UTC date, so the count must not change.
    rig.clock.Advance(Engine::TimeSpan::FromHours(23.9));
    EXPECT_EQ(item->GetRewardCount(), morning);
    const int32_t gold = rig.Balance("Gold");
    rig.Buy(*item);
    // Bought late in the day, the item must grant the number it announced in the morning, or the
    // player would receive something other than what was shown.
    EXPECT_EQ(rig.Balance("Gold") - gold, morning);
    EXPECT_EQ(item->AdPlacement(), "dail_reward_daily_gold");
    // The flag is read on each call, so clearing it after the purchase switches the placement to
    // the ordinary prefix at once; the item's id follows in both forms.
    item->IsDailyReward = false;
    EXPECT_EQ(item->AdPlacement(), "ad_reward_daily_gold");
}

}  // namespace
