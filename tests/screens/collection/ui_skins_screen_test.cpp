// The skins screen from its shipped templates: a tab per kind whose panel rebuilds its cards on
// every activation (picking the kind's equipped skin), the cards' looks, what a card press and the
// selected-skin button do, the tab badges, and the scroll to the picked card.
#include "screens/collection/ui_skins_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "framework/boot/world_template_instantiator.h"
#include "screens/collection/a_skins_panel.h"
#include "screens/collection/collection_screens_registration.h"
#include "screens/collection/skin_card.h"
#include "screens/menu/counter.h"
#include "tests/collection/skins/ui/skins_fakes.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::ASkinsPanel;
using Bowfolk::SkinCard;
using Bowfolk::UISkinsScreen;
using Bowfolk::Skins::SkinBuySource;
using Bowfolk::Skins::SkinPriceType;
using Bowfolk::Skins::SkinUnlockTargetType;

// GoogleTest builds a new fixture for each test, so skins equipped, bought or marked as seen in
// one test never carry over to the next.
struct UISkinsScreenTest : testing::Test {
    UISkinsScreenTest() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterCollectionScreenComponents(registry);
        registry.Register<Bowfolk::Counter>();
        w.container.Bind<Bowfolk::ISkinsService>().FromInstance(skins);
        w.container.Bind<Bowfolk::ISkinsShop>().FromInstance(shop);
        w.container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(w.world));
        w.Open();
        // The four colours cover the states a card can show: two bought, one new and for sale at
        // 300, and one locked at 4 of 10. Fields left out keep their defaults, so PinkSkin gets
        // the default target type, which the card words as a level to clear.
        skins->AddColor({.id = "BlueSkin", .bought = true});
        skins->AddColor({.id = "GreenSkin", .bought = true});
        skins->AddColor({.id = "MintSkin", .isNew = true, .price = 300});
        skins->AddColor({.id = "PinkSkin", .unlocked = false, .target = 10, .progress = 4});
        skins->AddArmament({.id = "Archer", .bought = true});
        // Ad-priced skins count price in ads: Death has 1 of 3 watched and its button reads "1/3",
        // while Claimed needs a single ad and reads "Claim".
        skins->AddArmament({.id = "Death", .priceType = SkinPriceType::Ads, .price = 3, .adsWatched = 1});
        skins->AddArmament({.id = "Sawman",
                            .unlocked = false,
                            .targetType = SkinUnlockTargetType::KillEnemies,
                            .target = 30,
                            .progress = 12});
        skins->AddArmament({.id = "Claimed", .priceType = SkinPriceType::Ads, .price = 1});
        // The index depends on the order of the AddColor calls above; a colour added before
        // GreenSkin would change which one starts equipped. No armament is made active here.
        skins->activeColor = skins->colors[1].get();  // GreenSkin
    }

    // Waits for the asynchronous load before taking its result, then steps two frames so the
    // scroll that a panel puts off by one frame is over before a test looks at the screen. The
    // screen is also kept in the member for the test that closes it.
    UISkinsScreen& Show() {
        auto task = w.controller->AddScreenAsync<UISkinsScreen>();
        EXPECT_TRUE(w.Await(task));
        screen = task.Result();
        EXPECT_NE(screen, nullptr);
        w.controller->ShowScreen(screen);
        w.world.Step(2);
        return *screen;
    }
    // Gives null when the page is not found or carries no ASkinsPanel. CardIds uses the result
    // unchecked, so it must be given a page that exists.
    ASkinsPanel* Panel(const std::string& page) const {
        Engine::GameObject* found = w.driver.Find("UISkinsScreen/Cards/" + page);
        return found ? found->GetComponent<ASkinsPanel>() : nullptr;
    }
    std::vector<std::string> CardIds(const std::string& page) const {
        std::vector<std::string> ids;
        // The refs read as empty once their card is destroyed, so only living cards are listed, in
        // the panel's order.
        for (const Engine::Ref<SkinCard>& card : Panel(page)->cards())
            if (card) ids.push_back(card->skin()->ID());
        return ids;
    }
    static std::string Card(const std::string& id) { return "SkinCard_" + id; }
    // What a card shows: "NewBadge", "Locked", "Equipped", "Selected", space-separated.
    std::string Look(const std::string& id) const {
        // The parts are joined in the fixed order of the list below, so an expected look must use
        // that order too: "Equipped Selected", never the reverse. An empty string means that none
        // of the four is active.
        std::string look;
        for (const char* part : {"NewBadge", "Locked", "Equipped", "Selected"})
            if (w.driver.IsActive(Card(id) + "/" + part)) look += std::string(look.empty() ? "" : " ") + part;
        return look;
    }

    ScreenTest::ScreenWorld w;
    // Default initialisers run before the constructor's body, so both fakes exist when they are
    // bound. The tests drive the same instances that the screen gets from the container.
    std::shared_ptr<SkinsTest::FakeSkinsService> skins = std::make_shared<SkinsTest::FakeSkinsService>();
    std::shared_ptr<SkinsTest::FakeSkinsShop> shop = std::make_shared<SkinsTest::FakeSkinsShop>();
    UISkinsScreen* screen = nullptr;
};

// One button serves whichever skin is selected, so its label and icons must be read after
// SelectSkin.
const std::string kButton = "SelectedPanel/Content/BuyButton";

TEST_F(UISkinsScreenTest, OnlyTheShownTabHasCardsAndEachActivationRebuildsThemOnTheEquippedSkin) {
    Show();
    EXPECT_EQ(CardIds("ColorCards"),
              (std::vector<std::string>{"BlueSkin", "GreenSkin", "MintSkin", "PinkSkin"}));
    EXPECT_EQ(skins->selected, skins->Find("GreenSkin")) << "the first tab opens on the equipped colour";
    EXPECT_FALSE(w.driver.IsActive("UISkinsScreen/Cards/ArmamentCards"));
    EXPECT_FALSE(w.driver.IsInteractable("Tabs/ColorTab")) << "the shown tab is not pressable";

    ASSERT_TRUE(w.driver.Click("Tabs/ArmamentTab"));
    EXPECT_EQ(CardIds("ArmamentCards"), (std::vector<std::string>{"Archer", "Death", "Sawman", "Claimed"}));
    // The cards are removed, not just hidden with their panel, which is why a tab's cards can be
    // looked up only while it is shown.
    EXPECT_TRUE(Panel("ColorCards")->cards().empty()) << "a hidden tab's cards are gone";
    // With no armament made active by the fixture, the selection lands on Archer, the first in the
    // list.
    EXPECT_EQ(skins->selected, skins->Find("Archer"));
    EXPECT_TRUE(w.driver.IsInteractable("Tabs/ColorTab"));
    EXPECT_FALSE(w.driver.IsInteractable("Tabs/ArmamentTab"));
}

TEST_F(UISkinsScreenTest, CardsShowTheirUnlockTargetProgressAndState) {
    Show();
    struct Row {
        const char* id;
        std::string look;
    };
    // BlueSkin is bought but neither equipped nor picked, so it shows none of the four parts;
    // GreenSkin is both, because opening the tab picks the equipped skin.
    for (const Row& row : {Row{"BlueSkin", ""}, Row{"GreenSkin", "Equipped Selected"},
                           Row{"MintSkin", "NewBadge"}, Row{"PinkSkin", "Locked"}})
        EXPECT_EQ(Look(row.id), row.look) << row.id;
    EXPECT_EQ(w.driver.ReadText(Card("PinkSkin") + "/Locked/Progress"), "4/10");
    // Only the level's wording is shifted: target 10 reads as level 11, while the progress above
    // stays "4/10". A kill target is not shifted, as Sawman's 30 shows below.
    EXPECT_EQ(w.driver.ReadText(Card("PinkSkin") + "/Locked/Target"), "Clear level 11")
        << "level ids read one up";
    auto* bar = w.driver.Find(Card("PinkSkin") + "/Locked/Bar")->GetComponent<Engine::Slider>();
    // The bar works in raw units with the target as its maximum, not in a 0 to 1 fraction.
    EXPECT_FLOAT_EQ(bar->value(), 4.0f);
    EXPECT_FLOAT_EQ(bar->maxValue(), 10.0f);
    EXPECT_EQ(w.driver.ReadText(Card("MintSkin") + "/Name"), "MintSkin look");
    EXPECT_EQ(w.driver.Find(Card("MintSkin") + "/Icon")->GetComponent<Engine::Image>()->spriteName(),
              "skin_MintSkin");

    ASSERT_TRUE(w.driver.Click("Tabs/ArmamentTab"));
    EXPECT_EQ(w.driver.ReadText(Card("Sawman") + "/Locked/Target"), "Kill 30 enemies");
    EXPECT_EQ(w.driver.ReadText(Card("Sawman") + "/Locked/Progress"), "12/30");
}

TEST_F(UISkinsScreenTest, ACardPressEquipsABoughtSkinAndSelectsAnyOne) {
    Show();
    struct Press {
        const char* id;
        bool equips;
    };
    // BlueSkin goes first on purpose of the final check: it becomes equipped, and the two presses
    // after it must select their skins without replacing it.
    for (const Press& press : {Press{"BlueSkin", true}, Press{"MintSkin", false}, Press{"PinkSkin", false}}) {
        SCOPED_TRACE(press.id);
        // The fake's list grows with each activation, so it is emptied to make the check below
        // speak for this press alone.
        skins->activated.clear();
        ASSERT_TRUE(w.driver.Click(Card(press.id) + "/Button"));
        EXPECT_EQ(skins->selected, skins->Find(press.id));
        EXPECT_EQ(!skins->activated.empty(), press.equips);
    }
    EXPECT_EQ(skins->activeColor, skins->Find("BlueSkin"));
}

TEST_F(UISkinsScreenTest, TheSelectedSkinsButtonSelectsClaimsOrShowsThePrice) {
    Show();
    struct Row {
        const char* id;
        bool shopOpen;
        bool shown;
        std::string text;
        bool adIcon;
        bool availableIcon;
    };
    // The two MintSkin rows differ only in the shop's answer: the label stays "300", but the icon
    // turns from PriceIcon to PriceIconGrey. The second row selects the skin that is already
    // selected, so selecting again has to refresh the button as well.
    const Row rows[] = {
        {"GreenSkin", true, false, "", false, false},  // equipped: nothing to do
        {"PinkSkin", true, false, "", false, false},   // locked
        {"BlueSkin", true, true, "Select", false, false}, {"MintSkin", true, true, "300", false, true},
        {"MintSkin", false, true, "300", false, false},   {"Death", true, true, "1/3", true, false},
        {"Claimed", true, true, "Claim", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.id) + (row.shopOpen ? "" : " (shop refuses)"));
        // Must be set before SelectSkin, since the button is read straight after the selection
        // with no frame stepped in between.
        shop->open = row.shopOpen;
        skins->SelectSkin(skins->Find(row.id));
        EXPECT_EQ(w.driver.IsActive(kButton), row.shown);
        if (!row.shown) continue;
        EXPECT_EQ(w.driver.ReadText(kButton + "/Label"), row.text);
        if (row.text == "Select") continue;
        EXPECT_EQ(w.driver.IsActive(kButton + "/AdsIcon"), row.adIcon);
        EXPECT_EQ(w.driver.IsActive(kButton + "/PriceIcon"), row.availableIcon);
        // The grey icon is what remains when neither other icon applies, so exactly one of the
        // three is expected on a button with a price.
        EXPECT_EQ(w.driver.IsActive(kButton + "/PriceIconGrey"), !row.adIcon && !row.availableIcon);
    }

    // A bought skin is equipped by the press; one for sale starts a purchase that nothing waits for.
    shop->open = true;
    skins->SelectSkin(skins->Find("BlueSkin"));
    ASSERT_TRUE(w.driver.Click(kButton));
    EXPECT_EQ(skins->activeColor, skins->Find("BlueSkin"));
    // Holding keeps the attempt open until Finish is called, so the click returns with the
    // purchase still running.
    shop->hold = true;
    skins->SelectSkin(skins->Find("Death"));
    ASSERT_TRUE(w.driver.Click(kButton));
    // A count of one also proves that the BlueSkin press above equipped the skin without going to
    // the shop.
    ASSERT_EQ(shop->attempts.size(), 1u);
    EXPECT_EQ(shop->attempts[0].source, SkinBuySource::Screen);
    shop->Finish(false);
}

// The check is that the late callbacks run without a crash; there is no value left to compare once
// the screen is gone.
TEST_F(UISkinsScreenTest, APurchaseStillRunningWhenTheScreenGoesTouchesNothingOfIt) {
    Show();
    shop->hold = true;
    skins->SelectSkin(skins->Find("MintSkin"));
    ASSERT_TRUE(w.driver.Click(kButton));
    screen->Close(true);
    w.world.Step(2);
    // The attempt ends after the screen and its cards are gone.
    skins->Find("MintSkin")->SetBought(true);
    shop->Finish(true);
    // Raised after the screen has gone, to reach any handler that a card, panel or badge might
    // have left subscribed.
    skins->updated.Invoke();
    w.world.Step(2);
    SUCCEED();
}

TEST_F(UISkinsScreenTest, ATabSwitchedBeforeTheScrollFrameStopsThePendingScroll) {
    Show();
    ASSERT_TRUE(w.driver.Click("Tabs/ArmamentTab"));
    ASkinsPanel* armament = Panel("ArmamentCards");
    ASSERT_NE(armament, nullptr);
    // No frame is stepped between the two tab clicks; a step here would let the scroll run and
    // leave nothing pending to stop.
    EXPECT_TRUE(armament->scrollPending()) << "the scroll waits one frame";
    ASSERT_TRUE(w.driver.Click("Tabs/TrailTab"));
    EXPECT_FALSE(armament->scrollPending()) << "stopped with its panel";
    EXPECT_TRUE(armament->cards().empty());
    // Gives a scroll that was not really stopped the frames it would need to run against the
    // removed cards.
    w.world.Step(3);
}

TEST_F(UISkinsScreenTest, ATabBadgeShowsWhileAnySkinOfItsKindIsNew) {
    Show();
    auto* colour = w.driver.Find("Tabs/ColorTab/Badge")->GetComponent<Bowfolk::Counter>();
    auto* armament = w.driver.Find("Tabs/ArmamentTab/Badge")->GetComponent<Bowfolk::Counter>();
    EXPECT_TRUE(colour->Shown()) << "MintSkin is new";
    EXPECT_FALSE(armament->Shown());
    skins->SelectSkin(skins->Find("MintSkin"));  // picking it marks it seen
    // The badge is read only after this signal, which tells listeners that the skins' state has
    // changed.
    skins->updated.Invoke();
    EXPECT_FALSE(colour->Shown());
}

// Positions are normalised: vertically 1 is the top and 0 the bottom, horizontally 0 is the left.
// A rect is x, y, width, height with y at the bottom edge, so a card at y -250 and 200 high has
// its top at -50.
struct ScrollCase {
    const char* name;
    Engine::Rect card;
    float position;
    float expected;
};

TEST(ASkinsPanel, ScrollsACutOffCardIntoViewAndLeavesAVisibleOneAlone) {
    // Content 1000 high (top at 0), viewport 400: a range of 600.
    const Engine::Rect content(-500.0f, -1000.0f, 1000.0f, 1000.0f);
    // At position 1 the view spans 0 to -400, at 0 it spans -600 to -1000. The second card's top
    // is at -150, so the view moves down 150 of 600, giving 0.75. The third spans -400 to -600;
    // centring it on -500 puts the view's top at -300, giving 0.5.
    const ScrollCase vertical[] = {
        {"fully visible", {-95.0f, -250.0f, 190.0f, 200.0f}, 1.0f, 1.0f},
        {"cut off above: its top edge to the top",
         {-95.0f, -350.0f, 190.0f, 200.0f},
         0.0f,
         1.0f - 150.0f / 600.0f},
        {"cut off below: centred", {-95.0f, -600.0f, 190.0f, 200.0f}, 1.0f, 1.0f - 300.0f / 600.0f},
    };
    for (const ScrollCase& c : vertical) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ASkinsPanel::ScrollVerticalTo(c.card, content, 400.0f, c.position), c.expected);
    }
    // Content 1000 high in a viewport of 1200 has no range to scroll, so the given 0.3 is ignored
    // and the result is fixed at the top.
    EXPECT_FLOAT_EQ(ASkinsPanel::ScrollVerticalTo(vertical[2].card, content, 1200.0f, 0.3f), 1.0f)
        << "no larger than the viewport: the top";
    // Content 1000 wide from x = 0, viewport 400.
    const Engine::Rect wide(0.0f, -200.0f, 1000.0f, 200.0f);
    // At 0.5 the view covers x 300 to 700 and the card covers 100 to 200, so the view's left edge
    // moves to 100.
    EXPECT_FLOAT_EQ(ASkinsPanel::ScrollHorizontalTo({100.0f, -150.0f, 100.0f, 100.0f}, wide, 400.0f, 0.5f),
                    100.0f / 600.0f)
        << "cut off on the left: its left edge to the left";
    // The card's centre is at 750, and half a viewport less gives a left edge of 550.
    EXPECT_FLOAT_EQ(ASkinsPanel::ScrollHorizontalTo({700.0f, -150.0f, 100.0f, 100.0f}, wide, 400.0f, 0.0f),
                    550.0f / 600.0f)
        << "cut off on the right: centred";
    // Equal widths make the range exactly zero, the edge case where dividing by the range would
    // have no valid result.
    EXPECT_FLOAT_EQ(ASkinsPanel::ScrollHorizontalTo({100.0f, -150.0f, 100.0f, 100.0f}, wide, 1000.0f, 0.5f),
                    0.0f)
        << "no wider than the viewport: the left";
}

}  // namespace
