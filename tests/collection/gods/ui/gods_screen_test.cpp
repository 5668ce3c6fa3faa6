// The gods screen through the UI driver, from its real templates over real gods services: the
// token bars, the upgrade button's looks, picking gods by card and by arrow, and an upgrade.
#include "collection/gods/ui/ui_gods_screen.h"

#include <gtest/gtest.h>

#include "tests/collection/gods/ui/gods_screen_world.h"

namespace {

using Gameplay::UI::UIGodsScreen;
using Gameplay::UI::UIGodUpgradeButton;

// Each test gets its own fixture, so its own rig, world and save. The world's constructor puts
// 5000 gold in the wallet, the amount the upgrade test starts from. The screen pointer stays null
// until Open() has run, so state set before Open() is what the screen first reads.
struct GodsScreenFixture : testing::Test, GodsTesting::GodsScreenWorld {};

TEST_F(GodsScreenFixture, AFreshSaveSelectsAndSavesTheFirstGodWithItsCardsInCollectionOrder) {
    Open();
    ASSERT_NE(screen->selectedGod(), nullptr);
    EXPECT_EQ(screen->selectedGod()->Name, "Zeus");
    EXPECT_EQ(rig.save->SelectedGodIndex(), 0);
    std::vector<std::string> names;
    // The order is read from the child order under Cards, where the ComingSoon entry closes the
    // row after the three gods.
    for (Engine::Transform* child : w.driver.Find("UIGodsScreen/GodsPanel/Cards")->transform().children())
        names.push_back(child->gameObject().name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"GodCard_Zeus", "GodCard_Ares", "GodCard_Ymir", "ComingSoon"}));
    EXPECT_EQ(Text("GodsPanel/Cards/GodCard_Zeus/Level"), "Lvl1");
    EXPECT_TRUE(Shown("GodsPanel/Cards/GodCard_Zeus/Frame"));
    EXPECT_FALSE(Shown("GodsPanel/Cards/GodCard_Ares/Frame"));
    EXPECT_EQ(Text("Description/Name"), "Zeus");
    EXPECT_EQ(Text("Description/Level"), "Lvl1");
}

// Zeus's first upgrade needs 10 tokens. Holding 7 gives 7/10 = 0.7, while holding 12 keeps the
// true count in the text, "12/10", but stops the slider at 1.0.
TEST_F(GodsScreenFixture, TheTokenBarShowsHeldAgainstNeededAndFillsAtThePrice) {
    struct Case {
        int32_t tokens;
        const char* count;
        float slider;
        bool full;
    };
    for (const Case& c :
         {Case{7, "7/10", 0.7f, false}, Case{12, "12/10", 1.0f, true}, Case{0, "0/10", 0.0f, false}}) {
        SCOPED_TRACE(c.count);
        rig.Set("Zeus", c.tokens);
        // The first case opens the screen on its tokens. The later ones change the balance under
        // the open screen, so UpdateScreen must also take the full look back when 12 tokens become
        // 0.
        if (!screen)
            Open();
        else
            screen->UpdateScreen(false);
        EXPECT_EQ(Text("TokenBar/Count"), c.count);
        EXPECT_FLOAT_EQ(Slider(), c.slider);
        EXPECT_EQ(Shown("TokenBar/CardIcon"), !c.full);
        EXPECT_EQ(Shown("TokenBar/AvailableUpgrade"), c.full);
        EXPECT_EQ(
            w.driver.Find("UIGodsScreen/TokenBar/Slider/Fill")->GetComponent<Engine::Image>()->spriteName(),
            c.full ? "bar_full" : "bar");
        EXPECT_EQ(Shown("GodsPanel/Cards/GodCard_Zeus/Upgrade"), c.full) << "the card's upgrade marker";
    }
}

TEST_F(GodsScreenFixture, TheUpgradeButtonLooksTellWhatIsShortAndAPriceLessGodShowsAFullBar) {
    struct Case {
        const char* what;
        int32_t tokens, gold;
        bool pricesLeft;
        UIGodUpgradeButton::Look look;
        const char* state;
    };
    using Look = UIGodUpgradeButton::Look;
    // The price is 10 tokens and 100 gold. The first row holds exactly both, so meeting the price
    // is enough; the next two each miss one of them by a single unit. The row without prices must
    // stay last, because the prices it clears are not put back in the rig that the rows share.
    for (const Case& c : {Case{"ready", 10, 100, true, Look::Ready, "Ready"},
                          Case{"few tokens", 9, 5000, true, Look::NotEnoughCards, "NotEnoughCards"},
                          Case{"little gold", 40, 99, true, Look::NotEnoughGems, "NotEnoughGems"},
                          Case{"no price", 40, 5000, false, Look::NotEnoughCards, "NotEnoughCards"}}) {
        SCOPED_TRACE(c.what);
        GodsScreenFixture* f = this;
        if (!c.pricesLeft) {
            auto gods = f->rig.gods->collection->GodAssets();
            gods[0].PerkLevelingTable->Prices->Prices->clear();
            f->rig.gods->collection->SetGodAssets(gods);
        }
        f->rig.Set("Zeus", c.tokens);
        f->rig.Set("Gold", c.gold);
        if (!f->screen) f->Open();
        // A changed collection needs its cards again: the screen's own rebuild.
        f->screen->GodsPanel()->CreateCards(true);
        f->screen->UpdateScreen(false);
        EXPECT_EQ(f->screen->GodUpgradeButton()->look(), c.look);
        // Exactly one of the three looks may be active, so the other two are checked to be hidden
        // as well.
        for (const char* state : {"Ready", "NotEnoughCards", "NotEnoughGems"})
            EXPECT_EQ(Shown(std::string("UpgradeButton/") + state), std::string(state) == c.state) << state;
        if (c.pricesLeft) {
            EXPECT_EQ(Text("UpgradeButton/Price"), "100");
        } else {
            EXPECT_EQ(Text("TokenBar/Count"), "40/0");
            EXPECT_FLOAT_EQ(Slider(), 1.0f) << "nothing to divide by reads full";
        }
    }
}

// The press pays 10 of 40 tokens and 100 of 5000 gold. The saved level counts from 0 and the
// labels from 1, so a saved 1 reads "Lvl2". The bar and the button then show the next step: 20
// tokens and 200 gold.
TEST_F(GodsScreenFixture, APressUpgradesThePickedGodAndRefreshesTheScreen) {
    rig.Set("Zeus", 40);
    Open();
    ASSERT_TRUE(w.driver.Click("UIGodsScreen/UpgradeButton"));
    EXPECT_EQ(rig.save->Of("Zeus")->Level(), 1);
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 30);
    EXPECT_EQ(rig.Balance(rig.Currency("Gold")), 4900);
    EXPECT_EQ(Text("GodsPanel/Cards/GodCard_Zeus/Level"), "Lvl2");
    EXPECT_EQ(Text("Description/Level"), "Lvl2");
    EXPECT_EQ(Text("TokenBar/Count"), "30/20");
    EXPECT_EQ(Text("UpgradeButton/Price"), "200");
}

TEST_F(GodsScreenFixture, CardsAndArrowsMoveTheSelectionAndSaveIt) {
    Open();
    // Zeus is the first god, so there is nothing to step to on the left.
    EXPECT_FALSE(w.driver.IsInteractable("UIGodsScreen/Arrows/Left"));
    EXPECT_TRUE(w.driver.IsInteractable("UIGodsScreen/Arrows/Right"));
    ASSERT_TRUE(w.driver.Click("UIGodsScreen/Arrows/Right"));
    EXPECT_EQ(screen->selectedGod()->Name, "Ares");
    EXPECT_EQ(rig.save->SelectedGodIndex(), 1);
    EXPECT_TRUE(Shown("GodsPanel/Cards/GodCard_Ares/Frame"));
    EXPECT_FALSE(Shown("GodsPanel/Cards/GodCard_Zeus/Frame"));
    EXPECT_EQ(Text("TokenBar/Count"), "0/5");
    ASSERT_TRUE(w.driver.Click("UIGodsScreen/GodsPanel/Cards/GodCard_Ymir"));
    EXPECT_EQ(rig.save->SelectedGodIndex(), 2);
    // Ymir is the last god; the ComingSoon entry after it is not a target for the arrow.
    EXPECT_FALSE(w.driver.IsInteractable("UIGodsScreen/Arrows/Right"));
    ASSERT_TRUE(w.driver.Click("UIGodsScreen/Arrows/Left"));
    EXPECT_EQ(screen->selectedGod()->Name, "Ares");
}

TEST_F(GodsScreenFixture, ASavedGodIndexPastTheListSelectsTheFirstGodWithOneWarning) {
    rig.save->SetSelectedGodIndex(7);
    // The capture has to exist before Open(), since opening is what meets the bad index, warns and
    // writes 0 back to the save.
    Engine::LogCapture log;
    Open();
    EXPECT_EQ(screen->selectedGod()->Name, "Zeus");
    EXPECT_EQ(rig.save->SelectedGodIndex(), 0);
    // The tab bar's stand-ins over this layer warn about their fields; the gods warn once.
    size_t godWarnings = 0;
    for (const std::string& line : log.Lines(Engine::LogLevel::Warning))
        if (line.find("[JsonReader]") == std::string::npos) ++godWarnings;
    EXPECT_EQ(godWarnings, 1u);
}

}  // namespace
