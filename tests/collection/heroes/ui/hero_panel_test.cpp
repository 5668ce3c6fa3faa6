// The hero card over the real shop, wallet and hero records: which button each hero state shows,
// recruiting for gems, the upgrade for gems, the construction point markers, putting heroes on
// the castle and taking them off, the sale item and blocking the card.
#include "collection/heroes/ui/hero_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/collection/heroes/ui/hero_card_rig.h"

namespace {

using Bowfolk::HeroPanel;
using HeroCardTesting::FakeSaleTimer;
using HeroCardTesting::Hero;
using HeroCardTesting::HeroCardRig;
using Platform::NetworkReachability;

// The actions that exclude one another on a card. UpgradeButton is not among them, because it can
// stand beside EquipButton.
const char* const kActions[] = {"BuyButton", "AdFreeButton", "EquipButton", "RemoveButton", "NoConnect"};

TEST(HeroPanel, EachHeroStateShowsExactlyOneActionWithItsText) {
    struct Case {
        const char* what;
        const char* item;
        bool online;
        bool bought;
        int32_t equipIndex;
        int32_t adViews;
        const char* shown;
        const char* price;     // BuyButton/Price
        const char* progress;  // AdFreeButton/Progress, null when hidden
    };
    // Going offline changes only the ad hero, from AdFreeButton to NoConnect; the gem hero keeps
    // BuyButton. The last two cases are offline as well, which shows that a bought hero's actions
    // do not depend on the network.
    for (const Case& c : {
             Case{"gems, online", "merlin", true, false, -1, 0, "BuyButton", "Gems 300", nullptr},
             Case{"gems, offline", "merlin", false, false, -1, 0, "BuyButton", "Gems 300", nullptr},
             Case{"ads, two of five watched", "odysseus", true, false, -1, 2, "AdFreeButton", "Free", "2/5"},
             Case{"ads, offline", "odysseus", false, false, -1, 2, "NoConnect", "Free", nullptr},
             Case{"bought, off the castle", "merlin", false, true, -1, 0, "EquipButton", "Gems 300", nullptr},
             Case{"on the castle", "odysseus", false, true, 0, 5, "RemoveButton", "Free", nullptr},
         }) {
        SCOPED_TRACE(c.what);
        HeroCardRig f;
        // Network state and record are both set before the card is made, so each case checks the
        // card's first look and not a later refresh.
        f.rig.reachability->value =
            c.online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
        const auto record = f.Record(c.item);
        record->SetIsBought(c.bought);
        record->SetEquipIndex(c.equipIndex);
        record->SetAdViewsCount(c.adViews);
        HeroPanel* card = f.Card(Hero(c.item == std::string("merlin") ? "Merlin" : "Odysseus", c.item));
        ASSERT_NE(card, nullptr);
        // Every action is checked, not just the expected one, so a second button left visible
        // fails the case too.
        for (const char* action : kActions)
            EXPECT_EQ(HeroCardRig::Shown(*card, action), std::string(action) == c.shown) << action;
        // The label is filled even while its button is hidden: the ad hero reads "Free" here
        // although AdFreeButton or NoConnect is what shows.
        EXPECT_EQ(HeroCardRig::Text(*card, "BuyButton/Price"), c.price);
        // The progress rides on the ad button, so it shows only with it.
        EXPECT_EQ(
            HeroCardRig::Shown(*card, "AdFreeButton") && HeroCardRig::Shown(*card, "AdFreeButton/Progress"),
            c.progress != nullptr);
        // With 2 views recorded and a price of 5 the text is "2/5". Once some ads are watched, the
        // progress takes the place of the Watch part.
        if (c.progress) {
            EXPECT_EQ(HeroCardRig::Text(*card, "AdFreeButton/Progress"), c.progress);
            EXPECT_FALSE(HeroCardRig::Shown(*card, "AdFreeButton/Watch"));
        }
        // The expected name is the lower-case item id, not the "Merlin" or "Odysseus" given to the
        // archetype.
        EXPECT_EQ(HeroCardRig::Text(*card, "Name"), c.item);
        EXPECT_EQ(card->gameObject().GetComponent<Engine::Image>()->spriteName(), "hero_card_button");
        EXPECT_EQ(HeroCardRig::Part(*card, "Picture")->GetComponent<Engine::Image>()->spriteName(),
                  std::string("hero_") + c.item);
    }
}

TEST(HeroPanel, OnlyTheHerosRarityGlowsAndIsNamed) {
    HeroCardRig f;
    // Rarity counts from zero in the order of the list below, so 2 means Epic.
    HeroPanel* card = f.Card(Hero("Merlin", "merlin", 2));
    ASSERT_NE(card, nullptr);
    for (const char* rank : {"Common", "Rare", "Epic", "Legendary"}) {
        EXPECT_EQ(HeroCardRig::Shown(*card, std::string("Glows/") + rank), std::string(rank) == "Epic")
            << rank;
        EXPECT_EQ(HeroCardRig::Shown(*card, std::string("RarityLabels/") + rank),
                  std::string(rank) == "Epic");
    }
}

TEST(HeroPanel, RecruitingForGemsPaysOnceRecordsTheCardAsSourceAndOffersEquip) {
    HeroCardRig f;
    HeroPanel* card = f.Card(Hero("Merlin", "merlin"));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(HeroCardRig::Shown(*card, "UpgradeButton")) << "not bought: no upgrade even with the gems";
    HeroCardRig::Press(*card, "BuyButton");
    // 1000 gems less Merlin's price of 300.
    EXPECT_EQ(f.rig.Balance("Gem"), 700);
    EXPECT_TRUE(f.Record("merlin")->IsBought());
    EXPECT_EQ(f.heroesSave()->HeroBuyingSource(), HeroPanel::kBuyingSource);
    // Comparing the whole list also catches a recruit that is announced twice.
    EXPECT_EQ(f.rig.recruited, std::vector<std::string>{"merlin"});
    EXPECT_TRUE(HeroCardRig::Shown(*card, "EquipButton"));
    EXPECT_FALSE(HeroCardRig::Shown(*card, "BuyButton"));
    EXPECT_TRUE(HeroCardRig::Shown(*card, "UpgradeButton")) << "700 gems cover the first upgrade";
    EXPECT_EQ(HeroCardRig::Text(*card, "UpgradeButton/Price"), "85");
}

TEST(HeroPanel, TheUpgradeShowsWhenABoughtHeroIsAffordable) {
    struct Case {
        int32_t gems;
        bool bought;
        bool shown;
    };
    // The first upgrade costs 85 gems, so 85 is just enough and 84 is one short. The last case has
    // plenty of gems but no bought hero, so the button stays hidden.
    for (const Case& c :
         {Case{1000, true, true}, Case{85, true, true}, Case{84, true, false}, Case{1000, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.gems << " gems, bought " << c.bought);
        HeroCardRig f(c.gems);
        f.Record("merlin")->SetIsBought(c.bought);
        HeroPanel* card = f.Card(Hero("Merlin", "merlin"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(HeroCardRig::Shown(*card, "UpgradeButton"), c.shown);
        EXPECT_EQ(HeroCardRig::Shown(*card, "UpgradeReady"), c.shown);
        EXPECT_EQ(HeroCardRig::Text(*card, "Level"), "LVL 1");
    }
}

TEST(HeroPanel, AnUpgradePaysTheGemsAndLevelsTheHeroInTheSameStep) {
    HeroCardRig f;
    f.Record("merlin")->SetIsBought(true);
    HeroPanel* card = f.Card(Hero("Merlin", "merlin"));
    ASSERT_NE(card, nullptr);
    std::vector<int32_t> gemsSeen;
    // The card takes the payment and raises the event; the level itself goes up in this listener,
    // through the heroes service. Noting the balance first shows what a listener sees at that
    // moment.
    auto upgraded = card->OnUpgraded().Subscribe([&](const Bowfolk::Settings::HeroArchetype& hero) {
        gemsSeen.push_back(f.rig.Balance("Gem"));
        f.heroes->UpgradeHero(hero);
    });
    HeroCardRig::Press(*card, "UpgradeButton");
    // 1000 gems less 85 for the first upgrade.
    EXPECT_EQ(f.rig.Balance("Gem"), 915);
    EXPECT_EQ(f.Record("merlin")->Level(), 2);
    EXPECT_EQ(gemsSeen, std::vector<int32_t>{915}) << "raised once, with the gems already taken";
    EXPECT_EQ(HeroCardRig::Text(*card, "Level"), "LVL 2");
    // The label has moved on to the price of the next level, so the card refreshed itself after
    // the listener raised the level.
    EXPECT_EQ(HeroCardRig::Text(*card, "UpgradeButton/Price"), "110");
    EXPECT_FLOAT_EQ(f.rig.Get<Thornvale::Bowfolk::Save::BalanceSave>()->CachedPlayerPower(), 42.0f);
}

TEST(HeroPanel, AnUpgradeTheWalletNoLongerCoversChangesNothing) {
    HeroCardRig f;
    f.Record("merlin")->SetIsBought(true);
    HeroPanel* card = f.Card(Hero("Merlin", "merlin"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(HeroCardRig::Shown(*card, "UpgradeButton"));
    // The gems go elsewhere while the card still shows the button.
    ASSERT_TRUE(f.rig.Get<Thornvale::Wallet::IWallet>()->TrySpend(
        Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(), 950)));
    // 1000 less 950 leaves 50 gems, below the price of 85. The payment has to refuse by itself
    // here, since the visible button no longer tells whether the wallet can pay.
    int upgrades = 0;
    auto upgraded =
        card->OnUpgraded().Subscribe([&](const Bowfolk::Settings::HeroArchetype&) { ++upgrades; });
    HeroCardRig::Press(*card, "UpgradeButton");
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(f.rig.Balance("Gem"), 50);
    EXPECT_EQ(f.Record("merlin")->Level(), 1);
}

// Three bought heroes compete for two points: Merlin takes index 0, Odysseus index 1, and Hercules
// is turned away.
TEST(HeroPanel, EquippingFillsThePointsInOrderAndAFullCastleRefuses) {
    HeroCardRig f;
    std::vector<HeroPanel*> cards;
    int notPlaced = 0;
    int equipped = 0;
    // Holds the subscriptions of all three cards. It is declared after the counters, so it is
    // destroyed before the variables its listeners write to.
    Engine::ConnectionSet events;
    for (const auto& [name, item] : {std::pair{"Merlin", "merlin"}, std::pair{"Odysseus", "odysseus"},
                                     std::pair{"Hercules", "hercules"}}) {
        f.Record(item)->SetIsBought(true);
        cards.push_back(f.Card(Hero(name, item)));
        ASSERT_NE(cards.back(), nullptr);
        events.Add(cards.back()->OnNotPlaces().Subscribe([&] { ++notPlaced; }));
        events.Add(cards.back()->OnEquiped().Subscribe([&] { ++equipped; }));
    }
    // A visible marker means a free point, so both show before anyone is equipped.
    EXPECT_TRUE(f.slots[0]->activeSelf());
    EXPECT_TRUE(f.slots[1]->activeSelf());

    HeroCardRig::Press(*cards[0], "EquipButton");
    EXPECT_EQ(f.Record("merlin")->EquipIndex(), 0);
    EXPECT_FALSE(f.slots[0]->activeSelf());
    EXPECT_TRUE(f.slots[1]->activeSelf());
    EXPECT_TRUE(HeroCardRig::Shown(*cards[0], "RemoveButton"));
    EXPECT_FALSE(HeroCardRig::Shown(*cards[0], "EquipButton"));

    HeroCardRig::Press(*cards[1], "EquipButton");
    EXPECT_EQ(f.Record("odysseus")->EquipIndex(), 1) << "one hero already stood";
    EXPECT_FALSE(f.slots[1]->activeSelf());
    EXPECT_EQ(f.heroes->HeroesCount(), 2);
    EXPECT_EQ(equipped, 2);

    // A refusal raises OnNotPlaces and not OnEquiped, and leaves the record at -1, the value for a
    // hero off the castle. EquipButton therefore stays available for a later try.
    HeroCardRig::Press(*cards[2], "EquipButton");
    EXPECT_EQ(notPlaced, 1);
    EXPECT_EQ(f.Record("hercules")->EquipIndex(), -1);
    EXPECT_TRUE(HeroCardRig::Shown(*cards[2], "EquipButton"));
    EXPECT_EQ(f.heroes->HeroesCount(), 2);
    EXPECT_EQ(equipped, 2);
}

TEST(HeroPanel, RemovingTakesTheHeroOffAndItsMarkerGrowsBackToHalfSize) {
    HeroCardRig f;
    f.Record("merlin")->SetIsBought(true);
    HeroPanel* card = f.Card(Hero("Merlin", "merlin"));
    ASSERT_NE(card, nullptr);
    HeroCardRig::Press(*card, "EquipButton");
    ASSERT_EQ(f.heroes->HeroesCount(), 1);
    // Changed after equipping, so a 7 in the balance save at the end can only have been stored by
    // the removal.
    f.power->PlayerPower = 7.0f;
    HeroCardRig::Press(*card, "RemoveButton");
    EXPECT_EQ(f.Record("merlin")->EquipIndex(), -1);
    EXPECT_EQ(f.heroes->HeroesCount(), 0);
    EXPECT_TRUE(HeroCardRig::Shown(*card, "EquipButton"));
    EXPECT_FALSE(HeroCardRig::Shown(*card, "RemoveButton"));
    // The marker is active at once but starts at zero scale; the growth needs frames to run, so
    // the size is checked again after the loop.
    EXPECT_TRUE(f.slots[0]->activeSelf());
    EXPECT_EQ(f.slots[0]->transform().localScale(), Engine::Vector3::zero());
    // Enough frames for the growth to finish. The marker settles at 0.5, not at full scale.
    for (int i = 0; i < 30; ++i) f.rig.Frame();
    EXPECT_NEAR(f.slots[0]->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(f.rig.Get<Thornvale::Bowfolk::Save::BalanceSave>()->CachedPlayerPower(), 7.0f);
}

TEST(HeroPanel, BlockingLeavesOnlyTheRemoveButtonUsable) {
    HeroCardRig f;
    f.Record("merlin")->SetIsBought(true);
    // Setting the index in the record is enough for the card to treat the hero as standing; no
    // figure is placed on the castle in this test.
    f.Record("merlin")->SetEquipIndex(0);
    HeroPanel* card = f.Card(Hero("Merlin", "merlin"));
    ASSERT_NE(card, nullptr);
    // The argument says whether the buttons are usable, so false blocks the card and true frees it
    // again.
    card->Block(false);
    EXPECT_TRUE(card->RemoveButton()->IsInteractable());
    for (Engine::Button* button : {card->EquipButton(), card->AdFreeButton(), card->UpgradeButton()})
        EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(HeroCardRig::Part(*card, "BuyButton")->GetComponent<Engine::Button>()->IsInteractable());
    card->Block(true);
    EXPECT_TRUE(card->EquipButton()->IsInteractable());
}

TEST(HeroPanel, TheRunningSaleSellsTheSaleItemAndItsEndTheRegularOne) {
    HeroCardRig f;
    Bowfolk::Settings::HeroArchetype hercules = Hero("Hercules", "hercules");
    // The sale item is sold only when three things hold together: this flag pair is set on the
    // hero, a timer is given, and the timer is active.
    hercules.shopItemSale = "hero_sale";
    hercules.UseSaleInTawern = true;
    auto timer = std::make_shared<FakeSaleTimer>();
    HeroPanel* card = f.Card(hercules, timer);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->shopItem(), nullptr);
    EXPECT_EQ(card->shopItem()->Id(), "hero_sale");
    EXPECT_EQ(HeroCardRig::Text(*card, "BuyButton/Price"), "Gems 250");
    // The end of the sale swaps the item behind the button at once, while the price label stays as
    // it was drawn.
    timer->End();
    EXPECT_EQ(card->shopItem()->Id(), "hercules");
    EXPECT_EQ(HeroCardRig::Text(*card, "BuyButton/Price"), "Gems 250") << "the card keeps its looks";
    HeroCardRig::Press(*card, "BuyButton");
    // 1000 less the regular 500. Had the sale item still been sold, 750 would be left.
    EXPECT_EQ(f.rig.Balance("Gem"), 500);

    struct Case {
        const char* what;
        bool timerGiven, active, useSale;
        const char* sells;
    };
    // Each case takes away just one of the sale's conditions, and the regular item must be sold
    // every time.
    for (const Case& c :
         {Case{"sale over", true, false, true, "hercules"}, Case{"no timer", false, false, true, "hercules"},
          Case{"not in the tavern", true, true, false, "hercules"}}) {
        SCOPED_TRACE(c.what);
        HeroCardRig g;
        Bowfolk::Settings::HeroArchetype hero = hercules;
        hero.UseSaleInTawern = c.useSale;
        // The timer is made in every case but handed over only when the case asks for it, so "no
        // timer" really binds the card to null.
        auto t = std::make_shared<FakeSaleTimer>();
        t->active = c.active;
        HeroPanel* other = g.Card(hero, c.timerGiven ? t : nullptr);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(other->shopItem(), nullptr);
        EXPECT_EQ(other->shopItem()->Id(), c.sells);
    }
}

}  // namespace
