// The skins screen from its shipped templates: a card per skin on each kind's tab, the tab
// opening on its equipped skin, the cards' looks, what a card press and the panel's button do,
// and the redraw when the collection or the shop reports a change.
#include "collection/skins/ui/ui_skins_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/skins/ui/skin_card.h"
#include "collection/skins/ui/skins_ui_registration.h"
#include "engine/ui/image.h"
#include "framework/boot/world_template_instantiator.h"
#include "tests/collection/skins/ui/skins_fakes.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::SkinCard;
using Bowfolk::SkinKind;
using Bowfolk::UISkinsScreen;
using Bowfolk::Skins::SkinBuySource;
using Bowfolk::Skins::SkinPriceType;
using Bowfolk::Skins::SkinUnlockTargetType;

struct UISkinsScreenTest : testing::Test {
    UISkinsScreenTest() {
        Bowfolk::RegisterSkinsUiComponents(Engine::ComponentRegistry::Of(w.world));
        w.container.Bind<Bowfolk::ISkinsService>().FromInstance(skins);
        w.container.Bind<Bowfolk::ISkinsShop>().FromInstance(shop);
        // The cards are made from their template through the container.
        w.container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(w.world));
        w.Open();
        // The colours cover one state each: owned, owned and equipped, new but unbought, and
        // locked. The armaments add a skin priced in ads and one locked behind kills. Several
        // tests rely on these exact ids, counts and prices.
        skins->AddColor({.id = "BlueSkin", .bought = true});
        skins->AddColor({.id = "GreenSkin", .bought = true});
        skins->AddColor({.id = "MintSkin", .isNew = true, .price = 300});
        skins->AddColor({.id = "PinkSkin", .unlocked = false, .target = 10, .progress = 4});
        skins->AddArmament({.id = "Archer", .bought = true});
        skins->AddArmament({.id = "Death", .priceType = SkinPriceType::Ads, .price = 3, .adsWatched = 1});
        skins->AddArmament({.id = "Sawman",
                            .unlocked = false,
                            .targetType = SkinUnlockTargetType::KillEnemies,
                            .target = 30,
                            .progress = 12});
        skins->AddTrail({.id = "DefaultProjectileTrail", .bought = true});
        // Adding made BlueSkin the equipped colour, being first. Moving that to the second one
        // lets the tests tell "opens on the equipped skin" from "opens on the first card". It must
        // stay below the AddColor calls, which fill the list it indexes.
        skins->activeColor = skins->colors[1].get();  // GreenSkin
    }

    // The collection is already filled by the constructor, so the screen finds its skins when it
    // is loaded and shown. A skin added after this call needs an event before the screen can know
    // of it.
    UISkinsScreen& Show() {
        auto task = w.controller->AddScreenAsync<UISkinsScreen>();
        EXPECT_TRUE(w.Await(task));
        screen = task.Result();
        EXPECT_NE(screen, nullptr);
        w.controller->ShowScreen(screen);
        w.world.Step(2);
        return *screen;
    }
    // A card's object is named after its skin's id, so driver paths can be built from the id
    // alone.
    std::string Card(const std::string& id) const { return "SkinCard_" + id; }
    // Keeps the screen's own card order, so comparing the result checks the order as well as the
    // set.
    std::vector<std::string> CardIds(SkinKind kind) const {
        std::vector<std::string> ids;
        for (SkinCard* card : screen->cards(kind)) ids.push_back(card->skin()->ID());
        return ids;
    }
    // What a card shows: "new", "locked", "owned", "equipped", "picked", space-separated.
    std::string Look(const std::string& id) const {
        std::string look;
        // The child objects' names are joined in this array's order, so expected strings must
        // follow it: an equipped and picked skin gives "Equipped Selected", and a card showing
        // none of these gives an empty string.
        for (const char* part : {"NewBadge", "Locked", "Owned", "Equipped", "Selected"})
            if (w.driver.IsActive(Card(id) + "/" + part)) look += std::string(look.empty() ? "" : " ") + part;
        return look;
    }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<SkinsTest::FakeSkinsService> skins = std::make_shared<SkinsTest::FakeSkinsService>();
    std::shared_ptr<SkinsTest::FakeSkinsShop> shop = std::make_shared<SkinsTest::FakeSkinsShop>();
    UISkinsScreen* screen = nullptr;
};

TEST_F(UISkinsScreenTest, EachTabHoldsACardPerSkinAndOpensOnItsEquippedSkin) {
    Show();
    EXPECT_EQ(CardIds(SkinKind::Color),
              (std::vector<std::string>{"BlueSkin", "GreenSkin", "MintSkin", "PinkSkin"}));
    EXPECT_EQ(CardIds(SkinKind::Armament), (std::vector<std::string>{"Archer", "Death", "Sawman"}));
    EXPECT_EQ(CardIds(SkinKind::ProjectileTrail), (std::vector<std::string>{"DefaultProjectileTrail"}));
    EXPECT_EQ(skins->selected, skins->Find("GreenSkin")) << "the colours open on the equipped colour";
    EXPECT_TRUE(w.driver.IsActive(Card("GreenSkin")));
    // The Archer card was listed above yet is not active: the cards of the other tabs exist but
    // stay hidden.
    EXPECT_FALSE(w.driver.IsActive(Card("Archer")));

    ASSERT_TRUE(w.driver.Click("Tabs/ArmamentTab"));
    EXPECT_EQ(screen->shownKind(), SkinKind::Armament);
    // Changing tab also moves the selection, here to Archer, which is equipped because it was the
    // first armament added.
    EXPECT_EQ(skins->selected, skins->Find("Archer"));
    EXPECT_TRUE(w.driver.IsActive(Card("Death")));
    EXPECT_FALSE(w.driver.IsActive(Card("GreenSkin")));
    EXPECT_FALSE(w.driver.IsInteractable("Tabs/ArmamentTab")) << "the shown tab is not pressable";
}

TEST_F(UISkinsScreenTest, CardsShowWhatThePlayerHoldsOfEachSkin) {
    Show();
    struct Row {
        const char* id;
        std::string look;
    };
    // GreenSkin is bought as well, but its card shows "Equipped" in place of "Owned". It is also
    // the selected one, since the screen opens on it.
    const Row colours[] = {
        {"BlueSkin", "Owned"},
        {"GreenSkin", "Equipped Selected"},
        {"MintSkin", "NewBadge"},
        {"PinkSkin", "Locked"},
    };
    for (const Row& row : colours) EXPECT_EQ(Look(row.id), row.look) << row.id;
    // Level progress is displayed one higher on both sides: 4 of 10 in the skin reads as 5/11 on
    // the card.
    EXPECT_EQ(w.driver.ReadText(Card("PinkSkin") + "/Locked/Progress"), "Level 5/11");
    EXPECT_EQ(w.driver.ReadText(Card("MintSkin") + "/Name"), "MintSkin look");
    auto* icon = w.driver.Find(Card("MintSkin") + "/Icon")->GetComponent<Engine::Image>();
    EXPECT_EQ(icon->spriteName(), "skin_MintSkin");

    ASSERT_TRUE(w.driver.Click("Tabs/ArmamentTab"));
    // Kills are shown as they are stored, without the shift used for levels.
    EXPECT_EQ(w.driver.ReadText(Card("Sawman") + "/Locked/Progress"), "Kills 12/30");
    auto* fill = w.driver.Find(Card("Sawman") + "/Locked/Bar/Fill")->GetComponent<Engine::Image>();
    // The bar takes the plain ratio, 12 / 30 = 0.4.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 12.0f / 30.0f);
}

// A press selects any skin, but asks the collection to equip only an owned one.
TEST_F(UISkinsScreenTest, PressingACardEquipsAnOwnedSkinAndPicksAnyOne) {
    Show();
    struct Press {
        const char* id;
        bool equips;
    };
    // The order matters to the checks after the loop: BlueSkin ends up equipped, and PinkSkin,
    // pressed last, ends up selected.
    const Press presses[] = {{"BlueSkin", true}, {"MintSkin", false}, {"PinkSkin", false}};
    for (const Press& press : presses) {
        SCOPED_TRACE(press.id);
        // The log grows over the whole test, so it is emptied to judge each press alone.
        skins->activated.clear();
        ASSERT_TRUE(w.driver.Click(Card(press.id) + "/Button"));
        EXPECT_EQ(skins->selected, skins->Find(press.id));
        // The fake logs refused requests too, so an empty log shows that the screen did not even
        // ask for unowned skins.
        EXPECT_EQ(!skins->activated.empty(), press.equips);
        EXPECT_TRUE(w.driver.IsActive(Card(press.id) + "/Selected"));
    }
    EXPECT_EQ(skins->activeColor, skins->Find("BlueSkin"));
    EXPECT_FALSE(skins->Find("MintSkin")->IsNew()) << "picking a new skin marks it seen";
    // The new badge went when the card was pressed and the selection then moved to PinkSkin, so an
    // unlocked, unbought skin is left with nothing to show.
    EXPECT_EQ(Look("MintSkin"), "");
    EXPECT_EQ(Look("PinkSkin"), "Locked Selected");
}

TEST_F(UISkinsScreenTest, ThePanelButtonEquipsOrStartsAPurchaseWithThePriceOnIt) {
    Show();
    const std::string button = "SelectedPanel/Content/BuyButton";
    struct Row {
        const char* id;
        bool shopOpen;
        std::string label;
        bool interactable;
    };
    // MintSkin appears twice with only the shop's answer changed: the price stays on the button
    // and just the interactable state differs. Death is an armament chosen while the colours tab
    // is shown, so the panel follows the selected skin, not the tab.
    const Row rows[] = {
        {"GreenSkin", true, "Equipped", false}, {"BlueSkin", true, "Equip", true},
        {"MintSkin", true, "Gold 300", true},   {"MintSkin", false, "Gold 300", false},
        {"PinkSkin", true, "Locked", false},    {"Death", true, "Ads 1/3", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.id) + (row.shopOpen ? "" : " (shop refuses)"));
        // Set before SelectSkin, whose updated event makes the panel redraw. That event is raised
        // for a reselected skin too, and the second MintSkin row depends on it.
        shop->open = row.shopOpen;
        skins->SelectSkin(skins->Find(row.id));
        EXPECT_EQ(w.driver.ReadText("SelectedPanel/Content/Name"), std::string(row.id) + " look");
        EXPECT_EQ(w.driver.ReadText(button + "/Label"), row.label);
        EXPECT_EQ(w.driver.IsInteractable(button), row.interactable);
        // rfind with position 0 is a test for the prefix "Ads", so the ads icon is expected
        // exactly for labels such as "Ads 1/3".
        EXPECT_EQ(w.driver.IsActive(button + "/AdsIcon"), std::string(row.label).rfind("Ads", 0) == 0);
    }

    // Equip an owned skin.
    shop->open = true;
    // The loop left Death selected, so BlueSkin has to be chosen again first.
    skins->SelectSkin(skins->Find("BlueSkin"));
    ASSERT_TRUE(w.driver.Click(button));
    EXPECT_EQ(skins->activeColor, skins->Find("BlueSkin"));
    // Read without stepping the world: ActivateSkin raises updated, and the redraw happens inside
    // that call.
    EXPECT_EQ(w.driver.ReadText(button + "/Label"), "Equipped");

    // An ads purchase is started and not waited for: the screen stays usable meanwhile.
    shop->hold = true;
    skins->SelectSkin(skins->Find("Death"));
    ASSERT_TRUE(w.driver.Click(button));
    ASSERT_EQ(shop->attempts.size(), 1u);
    EXPECT_EQ(shop->attempts[0].id, "Death");
    EXPECT_EQ(shop->attempts[0].source, SkinBuySource::Screen);
    EXPECT_TRUE(w.driver.Click(Card("BlueSkin") + "/Button")) << "cards still answer while the ad runs";
    // Ends the held attempt so that none is still open when the world is torn down.
    shop->Finish(false);
}

TEST_F(UISkinsScreenTest, ThePanelButtonComesBackOnceAnAdsAttemptHasEnded) {
    Show();
    const std::string button = "SelectedPanel/Content/BuyButton";
    shop->hold = true;
    skins->SelectSkin(skins->Find("Death"));
    ASSERT_TRUE(w.driver.Click(button));
    // The shop counts the watched ad and reports it while the attempt still holds the skin.
    skins->Find("Death")->SetAdsWatchCount(2);
    // The attempt is still held, so CanBuy refuses this very skin: the label moves on to "Ads 2/3"
    // while the button stays off.
    shop->updated.Invoke();
    EXPECT_EQ(w.driver.ReadText(button + "/Label"), "Ads 2/3");
    EXPECT_FALSE(w.driver.IsInteractable(button));

    // Finish(false) raises no event, so the button can only come back because the screen notices
    // that the attempt itself has ended.
    shop->Finish(false);
    w.world.Step(2);
    EXPECT_TRUE(w.driver.IsInteractable(button)) << "the last ad can be watched";
    ASSERT_TRUE(w.driver.Click(button));
    EXPECT_EQ(shop->attempts.size(), 2u);
    // Closes the second attempt, this time as a purchase, so that it is not left open.
    shop->Finish(true);
}

TEST_F(UISkinsScreenTest, TheScreenRedrawsWhenTheCollectionOrTheShopReportsAChange) {
    Show();
    // Writing the flag on the skin raises no event, so the card keeps its old look until updated
    // is invoked below.
    skins->Find("BlueSkin")->SetIsNew(true);
    EXPECT_EQ(Look("BlueSkin"), "Owned") << "no redraw before an event";
    skins->updated.Invoke();
    EXPECT_EQ(Look("BlueSkin"), "NewBadge Owned");

    ASSERT_TRUE(w.driver.Click("Tabs/ArmamentTab"));
    // Selecting redraws with the old count of 1. The new count is written after that, so the label
    // checked below can only come from the shop's event.
    skins->SelectSkin(skins->Find("Death"));
    skins->Find("Death")->SetAdsWatchCount(2);
    shop->updated.Invoke();
    EXPECT_EQ(w.driver.ReadText("SelectedPanel/Content/BuyButton/Label"), "Ads 2/3");
}

}  // namespace
