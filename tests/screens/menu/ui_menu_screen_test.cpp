// The game's main menu from its shipped template: which offer and feature buttons stand for the
// level reached, the network and what was bought; the level label; the first player power shown at
// once and a later one counted up; a broken power shows "0"; and the tavern tutorial waits for the
// menu to stand alone.
#include "screens/menu/ui_menu_screen.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/sides/power_data.h"
#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/i_level_starter.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/offers_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "platform/device/i_reachability.h"
#include "tests/screens/game_screen_test_world.h"

namespace {

// levelId counts from zero and the menu's label adds one, so 4 reads "5 LEVEL".
class FakeLevel final : public Engine::Component, public Thornvale::UI::ILevelStarter {
public:
    int levelId = 0;
    int starts = 0;
    void StartLevel() override { ++starts; }
    int LevelId() const override { return levelId; }
};

// Answers with the current value of online and announces no change, so a switch becomes visible
// only when the menu looks again by itself.
class SwitchableReachability final : public Platform::IReachability {
public:
    bool online = true;
    Platform::NetworkReachability internetReachability() override {
        return online ? Platform::NetworkReachability::ReachableViaLocalAreaNetwork
                      : Platform::NetworkReachability::NotReachable;
    }
};

// Unlike a bare world, the fixture ends its constructor by opening the UI, so everything the menu
// needs is bound before that. Tests keep the same shared objects and change them between openings.
struct MenuFixture : testing::Test {
    MenuFixture() {
        Engine::DiContainer& c = w.container;
        c.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(features);
        c.Bind<Thornvale::Bowfolk::OffersConfig>().FromInstance(offers);
        c.Bind<Thornvale::Bowfolk::Save::AdsSave>().FromInstance(ads);
        c.Bind<Thornvale::Bowfolk::Save::StarterPackSave>().FromInstance(starterPacks);
        c.Bind<Platform::IReachability>().FromInstance(
            std::static_pointer_cast<Platform::IReachability>(network));
        c.Bind<Bowfolk::SideControllers::PowerData>().FromInstance(power);
        Thornvale::Core::BindProvider<Thornvale::UI::ILevelStarter>(c);
        level = w.world.CreateGameObject("Level")->AddComponent<FakeLevel>();
        c.Resolve<Thornvale::Core::IRegistry<Thornvale::UI::ILevelStarter>>()->Registry(level);
        w.Open();
    }

    // Asks for the framework's menu type and expects the game's own class behind it. The checks
    // here do not stop the test, so null can come back and callers assert on the result.
    Bowfolk::UIMenuScreen* OpenMenu() {
        auto opening = w.controller->SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        EXPECT_TRUE(w.Await(opening, 60));
        auto* menu = dynamic_cast<Bowfolk::UIMenuScreen*>(opening.Result());
        EXPECT_NE(menu, nullptr) << "the shipped menu is the game's";
        if (menu) w.controller->ShowScreen(menu);
        // Three frames are far short of the half second after which the menu refreshes, so callers
        // see its first look at the buttons.
        w.world.Step(3);
        return menu;
    }
    // Names come out in the order of the list below and not in that of the screen, so expected
    // lists must follow it: MerlinButton before GoldOffersButton before FreeRewardButton.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const char* name : {"MerlinButton", "OdysseusButton", "NoAdsButton", "StarterPackButton",
                                 "GoldOffersButton", "FreeRewardButton", "TrollOfferButton"})
            if (w.driver.IsActive(std::string("UIMenuScreen/") + name)) names.emplace_back(name);
        return names;
    }
    std::string Text(const std::string& path) const { return w.driver.ReadText("UIMenuScreen/" + path); }

    GameScreenTest::GameScreenWorld w;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<Thornvale::Bowfolk::OffersConfig> offers =
        std::make_shared<Thornvale::Bowfolk::OffersConfig>();
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> ads =
        std::make_shared<Thornvale::Bowfolk::Save::AdsSave>();
    std::shared_ptr<Thornvale::Bowfolk::Save::StarterPackSave> starterPacks =
        std::make_shared<Thornvale::Bowfolk::Save::StarterPackSave>();
    std::shared_ptr<SwitchableReachability> network = std::make_shared<SwitchableReachability>();
    std::shared_ptr<Bowfolk::SideControllers::PowerData> power =
        std::make_shared<Bowfolk::SideControllers::PowerData>();
    FakeLevel* level = nullptr;
};

TEST_F(MenuFixture, TheOfferAndFeatureButtonsFollowTheLevelTheNetworkAndWhatWasBought) {
    // The shop cannot sell the no-ads item here (no catalogue), so its button never stands.
    struct Case {
        const char* what;
        int levelId;
        bool online, noAdsBought, bothStarterPacks;
        std::vector<std::string> shown;
    };
    // Neighbouring rows differ in one input. Going offline takes away the gold offers and the free
    // reward but leaves Merlin; buying no ads brings the starter pack, and owning both packs
    // removes it again.
    const Case cases[] = {
        {"a fresh player", 0, true, false, false, {}},
        {"level 5 online", 4, true, false, false, {"MerlinButton", "GoldOffersButton", "FreeRewardButton"}},
        {"level 5 offline", 4, false, false, false, {"MerlinButton"}},
        {"no ads bought",
         4,
         true,
         true,
         false,
         {"MerlinButton", "StarterPackButton", "GoldOffersButton", "FreeRewardButton"}},
        {"both starter packs bought",
         4,
         true,
         true,
         true,
         {"MerlinButton", "GoldOffersButton", "FreeRewardButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one fixture and what they set stays set, so each row writes every input
        // before it opens the menu again.
        level->levelId = c.levelId;
        network->online = c.online;
        ads->SetNoAdsBought(c.noAdsBought);
        starterPacks->SetRegularBought(c.bothStarterPacks);
        starterPacks->SetPremiumBought(c.bothStarterPacks);
        ASSERT_NE(OpenMenu(), nullptr);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Text("LevelLabel"), std::to_string(c.levelId + 1) + " LEVEL");
    }
}

TEST_F(MenuFixture, TheButtonsLookAgainHalfASecondAfterTheMenuOpensAndNotAfter) {
    level->levelId = 4;
    // Opened offline, the menu starts with the two online buttons missing, which makes the later
    // refresh visible.
    network->online = false;
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"MerlinButton"});
    network->online = true;
    // With the 3 frames run by OpenMenu this makes 43, past the 30 that half a second takes at 60
    // a second.
    w.world.Step(40);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MerlinButton", "GoldOffersButton", "FreeRewardButton"}))
        << "the one delayed refresh";
    network->online = false;
    // Two more seconds, four times the first delay: a repeating refresh would have removed the
    // online buttons by now.
    w.world.Step(120);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MerlinButton", "GoldOffersButton", "FreeRewardButton"}))
        << "no periodic refresh";
}

TEST_F(MenuFixture, TheFirstPowerShowsAtOnceALaterOneCountsUpAndABrokenOneShowsZero) {
    // Thousands are cut, not rounded to a decimal: 12345 shows "12K", while the enemy's 9999 is
    // still written in full.
    power->PlayerPower = 12345.0f;
    power->SetEnemyPower(9999.0f);
    Bowfolk::UIMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text("PowerBar/PlayerPower"), "12K") << "the first display is not counted";
    EXPECT_EQ(Text("PowerBar/EnemyPower"), "9999");

    power->PlayerPower = 20000.0f;
    // Setting PlayerPower alone does not reach the screen, so the menu is told to update. The
    // enemy's power goes through SetEnemyPower, and the last check finds it shown without such a
    // call.
    menu->UpdateUI();
    // Eight frames are about 0.13 s of the 0.8 s count, so the label must stand somewhere between
    // both ends. The 60 frames that follow take it well past the end.
    w.world.Step(8);
    const std::string midway = Text("PowerBar/PlayerPower");
    EXPECT_NE(midway, "12K");
    EXPECT_NE(midway, "20K") << "counted over 0.8 s";
    w.world.Step(60);
    EXPECT_EQ(Text("PowerBar/PlayerPower"), "20K");

    power->SetEnemyPower(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Text("PowerBar/EnemyPower"), "0");
}

TEST_F(MenuFixture, TheTavernTutorialWaitsUntilTheMenuStandsAloneAndEndsWithTheMenu) {
    Bowfolk::UIMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // A second screen is put over the menu before the tutorial begins, so the condition it waits
    // for does not hold.
    auto popup = w.controller->AddScreenAsync<ScreenTest::ClosablePopup>();
    ASSERT_TRUE(w.Await(popup));
    w.controller->ShowScreen(popup.Result());
    menu->BeginTavernTutorial();
    w.world.Step(120);
    EXPECT_EQ(w.controller->ActiveScreensCount(), 2) << "nothing opens over another screen";

    // The player leaves for another screen before the wait ends: the tutorial never comes.
    auto other = w.controller->SwitchScreenToAsync<ScreenTest::PlainScreen>();
    ASSERT_TRUE(w.Await(other, 60));
    w.controller->ShowScreen(other.Result());
    w.world.Step(120);
    // One screen means that neither the menu, its popup nor a late tutorial is left beside the new
    // screen.
    EXPECT_EQ(w.controller->ActiveScreensCount(), 1);
    EXPECT_TRUE(w.controller->HasActiveScreen<ScreenTest::PlainScreen>());
}

TEST_F(MenuFixture, AnOfferPopupTheMenuOpenedRefreshesTheMenuWhenItCloses) {
    level->levelId = 4;
    network->online = false;
    Bowfolk::UIMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Lets the menu's one delayed refresh pass while still offline. Without this wait it could
    // bring the online buttons by itself and hide whether the closing popup did.
    w.world.Step(40);
    menu->NoAdsPressed();
    ASSERT_TRUE(
        w.world.RunUntil([&] { return w.driver.IsActive("ScreenCanvas/Screens/Popup_NoAdsOffer"); }, 120));
    // Long enough for the close button to fade in.
    w.world.Step(160);
    // Changed only once the popup is open, so the buttons seen after the close must come from a
    // refresh made later than this.
    network->online = true;
    EXPECT_EQ(Shown(), std::vector<std::string>{"MerlinButton"})
        << "nothing refreshes while the popup is open";
    ASSERT_TRUE(w.driver.Click("Popup_NoAdsOffer/Panel/CloseButton"));
    w.world.Step(90);
    EXPECT_FALSE(w.driver.IsActive("ScreenCanvas/Screens/Popup_NoAdsOffer"));
    // The two online buttons are the proof of the refresh, as nothing in the test asks the menu to
    // update.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MerlinButton", "GoldOffersButton", "FreeRewardButton"}));
}

}  // namespace
