// The tab bar from its shipped template over the main menu: each tab asks its screen access, a
// locked one shows "Lvl" and the opening level and ignores taps, and the tabs ask again when the
// features' status changes or a hero is recruited; a tap selects the tab at once and switches.
#include "screens/menu/ui_main_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/contracts/i_hero_manager.h"
#include "economy/economy_registration.h"
#include "engine/di/signal_bus.h"
#include "engine/render/text/font_library.h"
#include "framework/commands/provider.h"
#include "framework/game/progression_signals.h"
#include "framework/ui/i_level_starter.h"
#include "framework/ui/ui_menu_screen.h"
#include "meta/features/i_features_unlock_status.h"
#include "meta/features/screen_access/hero_screen_access.h"
#include "meta/features/screen_access/screen_access.h"
#include "persistence/configs/features_config.h"
#include "screens/menu/ui_main_panel_button.h"
#include "screens/screens_registration.h"
#include "tests/engine/ui/screen_legibility.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::UIMainPanel;
using Bowfolk::UIMainPanelButton;

// Only the level number matters to the tabs. Changing levelId tells nobody, so a test must also
// raise the status event before an open bar takes notice.
class FakeLevel final : public Engine::Component, public Thornvale::UI::ILevelStarter {
public:
    int levelId = 0;
    void StartLevel() override {}
    int LevelId() const override { return levelId; }
};

// Owned heroes are reduced to a count. Like the level, changing it is silent until the recruit
// signal is fired.
class FakeHeroes final : public Engine::Component, public Bowfolk::IHeroManager {
public:
    int owned = 0;
    const std::vector<Bowfolk::Settings::HeroArchetype>& Heroes() const override { return heroes_; }
    void InitHeroes() override {}
    int HeroCount() const override { return owned; }
    bool HaveGemsBuyAnyHero() const override { return false; }
    bool IsBalloonLevel() const override { return false; }
    // Calls back at once, so a caller that waits for the balloon goes straight on.
    void TryShowBallon(std::function<void()> callback) override { callback(); }

private:
    std::vector<Bowfolk::Settings::HeroArchetype> heroes_;
};

// Reports every feature as locked, which means a tab that opens in these tests was opened by the
// level or the hero count. Its part is the event: tests invoke it to make the tabs ask again.
class FakeUnlockStatus final : public Thornvale::Bowfolk::Meta::FeaturesUnlock::IFeaturesUnlockStatus {
public:
    bool IsUnlocked(Thornvale::Bowfolk::Save::FeatureKey) const override { return false; }
    Engine::Event<>& Updated() override { return updated; }
    Engine::Event<> updated;
};

// The constructor registers components and binds services but opens no screen, so a test can still
// change the level and the config before OpenMenu builds the bar.
struct ScreenAccessTest : testing::Test {
    ScreenAccessTest() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Engine::RegisterEngineComponents(registry);
        // The menu's currency nodes carry the reward particles' attractors.
        Bowfolk::RegisterEconomyComponents(registry);
        registry.Register<Thornvale::Bowfolk::UI::BattleScreenAccess>();
        registry.Register<Thornvale::Bowfolk::UI::ShopScreenAccess>();
        registry.Register<Thornvale::Bowfolk::UI::HeroScreenAccess>();
        registry.Register<Thornvale::Bowfolk::UI::GodsScreenAccess>();
        registry.Register<Thornvale::Bowfolk::UI::SkinsScreenAccess>();
        Bowfolk::RegisterScreensComponents(registry);
        // The shop is a plain screen here, so HasActiveScreen<PlainScreen> is how the tests tell
        // that the shop opened. It carries a MainPanel node as well, which lets a test tap its way
        // back to the battle tab.
        w.Write("UI/Screens/UIShopScreen", ScreenTest::ScreenTemplate("UIShopScreen", "PlainScreen", {"MainPanel"}));

        Engine::DiContainer& c = w.container;
        c.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(config);
        c.Bind<Thornvale::Bowfolk::Meta::FeaturesUnlock::IFeaturesUnlockStatus>().FromInstance(
            std::static_pointer_cast<Thornvale::Bowfolk::Meta::FeaturesUnlock::IFeaturesUnlockStatus>(
                status));
        // The providers must be bound first, because the registries resolved below to enter the
        // two fakes come from them.
        Thornvale::Core::BindProvider<Thornvale::UI::ILevelStarter>(c);
        Thornvale::Core::BindProvider<Bowfolk::IHeroManager>(c);
        level = w.world.CreateGameObject("Level")->AddComponent<FakeLevel>();
        heroes = w.world.CreateGameObject("HeroManager")->AddComponent<FakeHeroes>();
        c.Resolve<Thornvale::Core::IRegistry<Thornvale::UI::ILevelStarter>>()->Registry(level);
        c.Resolve<Thornvale::Core::IRegistry<Bowfolk::IHeroManager>>()->Registry(heroes);
        // Declared here so that the recruiting test can fire it and the tabs can listen.
        c.signalBus().DeclareSignal<Bowfolk::Signals::RecruitedNewHero>();

        // Zero keeps the bar itself visible at every level; the hidden bar test raises it.
        config->MainPanelUnlockAtLevel = 0;
        // The thresholds are compared with the zero-based LevelId, while the lock shows the level
        // as players count it: 3 here reads "Lvl4" and opens once LevelId is 3.
        config->ShopUnlockAtLevel = 3;
        config->HeroesUnlockAtLevel = 10;
        // A second way in for the heroes tab: one owned hero opens it below the level set above.
        config->HeroCountToUnlock = 1;
        config->GodsUnlockAtLevel = 4;
        config->SkinsUnlockAtLevel = 15;
    }

    // The first call opens the controller and later ones reuse it, so a loop may call this once
    // per case. A failed ASSERT only leaves this helper and the test goes on, which is why tests
    // that use the panel check it for null themselves.
    void OpenMenu() {
        Thornvale::UI::UIController& c = w.controller ? *w.controller : w.Open();
        auto menu = c.SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        ASSERT_TRUE(w.Await(menu));
        c.ShowScreen(menu.Result());
        w.world.Step(40);
    }
    UIMainPanel* Panel() const {
        auto* node = w.controller->GetNodeByID(Thornvale::UI::UINodeId::MainPanel);
        return node ? dynamic_cast<UIMainPanel*>(node) : nullptr;
    }
    UIMainPanelButton* Tab(const std::string& button) const {
        Engine::GameObject* tab = w.driver.Find(Path(button));
        return tab ? tab->GetComponent<UIMainPanelButton>() : nullptr;
    }
    static std::string Path(const std::string& button) { return "MainPanel/Bar/" + button; }
    // "open", or the lock's text while locked.
    std::string Shows(const std::string& button) const {
        // The lock node decides what is reported, and the next line requires the tab to be
        // tappable exactly when no lock is shown. Each reading thus checks that the look and the
        // behaviour agree.
        const bool locked = w.driver.IsActive(Path(button) + "/Lock");
        EXPECT_EQ(w.driver.IsInteractable(Path(button)), !locked) << button;
        return locked ? w.driver.ReadText(Path(button) + "/Lock/Text") : "open";
    }
    bool MenuOpen() const { return w.controller->HasActiveScreen<Thornvale::UI::UIMenuScreen>(); }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> config =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<FakeUnlockStatus> status = std::make_shared<FakeUnlockStatus>();
    // Both fakes are components created in w.world, so these are plain pointers that the fixture
    // does not delete.
    FakeLevel* level = nullptr;
    FakeHeroes* heroes = nullptr;
};

TEST_F(ScreenAccessTest, EachPanelButtonShowsItsLockWithTheOpeningLevelNumberOrStandsOpen) {
    struct Case {
        int levelId;
        std::vector<std::string> battleShopHeroesGodsSkins;
    };
    // Levels 2 and 3 stand on both sides of the shop's threshold. 15 equals the highest one, that
    // of the skins, so everything is open. No hero is owned, so the heroes tab depends on its
    // level alone.
    const Case cases[] = {
        {0, {"open", "Lvl4", "Lvl11", "Lvl5", "Lvl16"}},
        {2, {"open", "Lvl4", "Lvl11", "Lvl5", "Lvl16"}},
        {3, {"open", "open", "Lvl11", "Lvl5", "Lvl16"}},
        {15, {"open", "open", "open", "open", "open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        level->levelId = c.levelId;
        OpenMenu();
        // The bar is made once and asks again only when the status changes.
        status->updated.Invoke();
        std::vector<std::string> shown;
        // The order must match the expected lists: battle, shop, heroes, gods, skins.
        for (const char* button : {"BattleButton", "ShopButton", "HeroesButton", "GodsButton", "SkinsButton"})
            shown.push_back(Shows(button));
        EXPECT_EQ(shown, c.battleShopHeroesGodsSkins);
    }
}

TEST_F(ScreenAccessTest, ALockedButtonIgnoresATapAndOpensOnceTheFeaturesStatusSaysSo) {
    level->levelId = 2;
    OpenMenu();
    // The result is left unchecked because the tab is not interactable while locked; what counts
    // is that the menu stays open.
    w.driver.Click(Path("ShopButton"));
    w.world.Step(40);
    EXPECT_TRUE(MenuOpen()) << "the locked shop does not open";
    EXPECT_FALSE(w.controller->HasActiveScreen<ScreenTest::PlainScreen>());

    level->levelId = 3;
    EXPECT_EQ(Shows("ShopButton"), "Lvl4") << "nothing is asked until the status changes";
    status->updated.Invoke();
    EXPECT_EQ(Shows("ShopButton"), "open");
    ASSERT_TRUE(w.driver.Click(Path("ShopButton")));
    w.world.Step(40);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(w.controller->HasActiveScreen<ScreenTest::PlainScreen>());
}

TEST_F(ScreenAccessTest, RecruitingEnoughHeroesBeforeTheirLevelOpensTheHeroesButtonAtOnce) {
    // Past the shop's 3 but short of the heroes' 10, so only the hero count can open the heroes
    // tab.
    level->levelId = 4;
    OpenMenu();
    EXPECT_EQ(Shows("HeroesButton"), "Lvl11");
    // The count has to change before the signal, since the tab asks again while the signal is
    // being handled: the check after it runs no frame.
    heroes->owned = 1;
    w.container.signalBus().Fire(Bowfolk::Signals::RecruitedNewHero{"Merlin"});
    EXPECT_EQ(Shows("HeroesButton"), "open");
    EXPECT_EQ(Shows("ShopButton"), "open");
}

// A locked tab shows its lock alone: the level that opens it, readable on the lock, with the tab's
// name hidden under it rather than drawn through it.
TEST_F(ScreenAccessTest, ALockedButtonShowsOnlyItsOpeningLevelAndItReads) {
    level->levelId = 2;
    OpenMenu();
    // Fonts and sprites come from the game's data, so the inspection judges the text as it is
    // really drawn.
    Engine::FontLibrary fonts(TestSupport::DataSource());
    ScreenLegibility::SpritePixels sprites(TestSupport::DataSource());
    const ScreenLegibility::Inspection read = ScreenLegibility::Inspect(w.world, fonts, sprites);
    EXPECT_TRUE(read.overlaps.empty()) << ScreenLegibility::Describe(read.overlaps);
    for (const char* button : {"ShopButton", "HeroesButton", "GodsButton", "SkinsButton"}) {
        SCOPED_TRACE(button);
        ASSERT_NE(Shows(button), "open");
        // The name, if drawn at all, is under the lock and does not show through it.
        if (const ScreenLegibility::Reading* name = read.FindDrawn(std::string(button) + "/Label")) {
            EXPECT_LT(name->visibility, 0.05f) << "the tab's name shows through its lock";
        }
        const ScreenLegibility::Reading* lock = read.Find(std::string(button) + "/Lock/Text");
        ASSERT_NE(lock, nullptr);
        EXPECT_GE(lock->contrast, ScreenLegibility::kMinimumContrast) << ScreenLegibility::Describe({*lock});
    }
    // The open battle tab is the counterpart: it must show its name, so hiding the names of all
    // tabs would fail here.
    const ScreenLegibility::Reading* battle = read.Find("BattleButton/Label");
    ASSERT_NE(battle, nullptr) << "the open tab shows its name";
    EXPECT_GE(battle->contrast, ScreenLegibility::kMinimumContrast) << ScreenLegibility::Describe({*battle});
}

TEST_F(ScreenAccessTest, ATapSelectsItsTabAtOnceAndTheScreenFollowsTheSelectedTabAloneAnswersNothing) {
    // Every tab is open at this level, so a tap that does nothing cannot be put down to a lock.
    level->levelId = 15;
    OpenMenu();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Tab("BattleButton")->IsSelected()) << "the bar starts on the battle tab";
    ASSERT_TRUE(w.driver.Click(Path("ShopButton")));
    // Read before any frame runs, so the selection cannot depend on the shop's template being
    // loaded.
    EXPECT_TRUE(Tab("ShopButton")->IsSelected()) << "selected before its screen has loaded";
    EXPECT_FALSE(Tab("BattleButton")->IsSelected());
    w.world.Step(40);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(w.controller->HasActiveScreen<ScreenTest::PlainScreen>());

    w.driver.Click(Path("ShopButton"));
    w.world.Step(40);
    EXPECT_TRUE(w.controller->HasActiveScreen<ScreenTest::PlainScreen>()) << "the selected tab ignores a tap";

    ASSERT_TRUE(w.driver.Click(Path("BattleButton")));
    w.world.Step(40);
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(Panel()->CurrentType(), UIMainPanel::ScreenType::Battle);
}

TEST_F(ScreenAccessTest, ATypeWithoutATabIsOneErrorAndNothingChanges) {
    level->levelId = 15;
    OpenMenu();
    ASSERT_NE(Panel(), nullptr);
    // A value no tab stands for. The lookup must answer null, and both calls below must cope with
    // that and leave the battle tab selected.
    const auto unknown = static_cast<UIMainPanel::ScreenType>(9);
    EXPECT_EQ(Panel()->GetButtonByScreenType(unknown), nullptr);
    Panel()->SwitchScreen(unknown);
    Panel()->SelectButton(unknown);
    w.world.Step(40);
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(Panel()->CurrentType(), UIMainPanel::ScreenType::Battle);
    EXPECT_TRUE(Tab("BattleButton")->IsSelected());
}

TEST_F(ScreenAccessTest, TheBarStaysHiddenOnTheFirstLevels) {
    // The bar needs LevelId 4 and the level is 3, one short.
    config->MainPanelUnlockAtLevel = 4;
    level->levelId = 3;
    OpenMenu();
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(Panel()->root(), nullptr);
    // The panel is still found although it is hidden, because only its root object is switched
    // off. activeSelf reads that object's own flag, whatever its parents are.
    EXPECT_FALSE(Panel()->root()->activeSelf());
}

}  // namespace
