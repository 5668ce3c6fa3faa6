// The main menu's cage button over the real menu template: when the menu shows it, its picture
// and badge, its two error lines for missing settings, and the popup it opens.
#include "collection/hero_cage/ui/ui_hero_cage_button.h"

#include <gtest/gtest.h>

#include <string>

#include "collection/hero_cage/hero_cage_bindings.h"
#include "collection/hero_cage/ui/ui_hero_cage_popup.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "framework/commands/provider.h"
#include "framework/ui/i_level_starter.h"
#include "framework/ui/ui_menu_screen.h"
#include "tests/collection/hero_cage/hero_cage_rig.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Thornvale::Bowfolk::HeroCage::Settings::HeroCageSettings;
using Thornvale::Bowfolk::HeroCage::UI::UIHeroCageButton;
using Thornvale::Bowfolk::HeroCage::UI::UIHeroCagePopup;

// The battle scene's level as the menu reads it.
struct LevelAt final : Engine::Component, Thornvale::UI::ILevelStarter {
    int id = 0;
    void StartLevel() override {}
    int LevelId() const override { return id; }
};

// The rig and the settings are declared before the world, so the world is destroyed first. LevelAt
// is made in a member initialiser after w because it needs that world to exist.
struct MenuWorld {
    explicit MenuWorld(int levelId, bool withSettings = true) {
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(w.world));
        Thornvale::Bowfolk::HeroCage::RegisterHeroCageComponents(Engine::ComponentRegistry::Of(w.world));
        Thornvale::Bowfolk::HeroCage::HeroCageEntry cage;
        cage.heroIndex = 2;
        cage.showAfterLevel = 7;
        cage.keysRequired = 3;
        cage.keyDropInterval = 2;
        rig.Cages({cage});
        // With withSettings false, neither the asset nor its binding is made, so the button meets
        // a container that doesn't know HeroCageSettings. That differs from a binding whose asset
        // is empty, and the last test covers both.
        if (withSettings) {
            auto looks = std::make_shared<HeroCageSettings>();
            looks->entries.push_back({"Hercules", "hero_hercules", "hero_cage_hercules", "hero_hercules"});
            settings->held = looks;
        }
        // The concrete service and its interface are bound to the rig's own instance, so a test
        // that calls rig.service directly changes the state the button reads.
        w.container.Bind<Thornvale::Bowfolk::HeroCage::HeroCageService, Bowfolk::IHeroCageService>()
            .FromInstance(rig.service);
        if (withSettings)
            w.container.Bind<Thornvale::Settings::ISettingsInstance<HeroCageSettings>>().FromInstance(
                settings);
        // The level id has to be in place before the menu opens, since the button is judged
        // against it then. The provider receives a plain pointer, and the component behind it
        // lives in the world.
        level.id = levelId;
        Thornvale::Core::BindProviderAndSelf<Thornvale::UI::ILevelStarter>(w.container);
        w.container.Resolve<Thornvale::Core::Provider<Thornvale::UI::ILevelStarter>>()->Registry(&level);
    }
    // A failed ASSERT here ends this function but not the test that called it. That is why tests
    // using the button check it for null first.
    void OpenMenu() {
        Thornvale::UI::UIController& c = w.Open();
        Engine::Task<Thornvale::UI::UIMenuScreen*> menu =
            c.SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        ASSERT_TRUE(w.Await(menu));
        c.ShowScreen(menu.Result());
        // Forty steps at 60 per second are about 0.67 s, which gives the shown menu time to settle
        // before the button is looked up.
        w.world.Step(40);
        Engine::GameObject* object = w.driver.Find("UIMenuScreen/HeroCageButton");
        button = object ? object->GetComponent<UIHeroCageButton>() : nullptr;
    }
    bool Shown() const { return w.driver.IsActive("UIMenuScreen/HeroCageButton"); }

    HeroCageTesting::CageRig rig;
    std::shared_ptr<HeroCageTesting::HeldSettings<HeroCageSettings>> settings =
        std::make_shared<HeroCageTesting::HeldSettings<HeroCageSettings>>();
    ScreenTest::ScreenWorld w;
    LevelAt& level = *w.world.CreateGameObject("Level")->AddComponent<LevelAt>();
    UIHeroCageButton* button = nullptr;
};

TEST(UIHeroCageButton, TheMenuShowsItOnlyPastTheCageLevelOnceACageWasIntroduced) {
    struct Case {
        int level;
        bool introduced;
        bool heroBought;
        bool shown;
    };
    // Against showAfterLevel 7, level 8 shows the button and level 7 does not, so the comparison
    // is strict. The third case lacks the introduction, and in the fourth the hero is already
    // bought, which hides the button even at level 12.
    for (const Case& c : {Case{8, true, false, true}, Case{7, true, false, false},
                          Case{8, false, false, false}, Case{12, true, true, false}}) {
        MenuWorld f(c.level);
        f.rig.Progress(1, 0, c.introduced);
        if (c.heroBought) f.rig.Record("hercules")->SetIsBought(true);
        f.OpenMenu();
        EXPECT_EQ(f.Shown(), c.shown) << "level " << c.level;
    }
}

TEST(UIHeroCageButton, ShowsTheCagePictureAndABadgeWhileKeysWaitAndFollowsTheCage) {
    MenuWorld f(9);
    // Progress takes keys collected, then locks opened, then whether the cage was introduced. Here
    // 2 - 1 leaves one key waiting, which lights the badge.
    f.rig.Progress(2, 1, true);
    f.OpenMenu();
    ASSERT_NE(f.button, nullptr);
    EXPECT_EQ(f.button->icon()->spriteName(), "hero_cage_hercules");
    EXPECT_TRUE(f.button->indicator()->activeSelf());
    f.rig.service->OnLockOpened();  // the last key spent
    EXPECT_FALSE(f.button->indicator()->activeSelf());
    // Level 9 is two past showAfterLevel 7, and keyDropInterval is 2. The menu isn't reopened
    // between these checks, so the badge has to react to the service's changes by itself.
    f.rig.service->OnLevelWon(9);  // a key on the interval
    EXPECT_TRUE(f.button->indicator()->activeSelf());
}

TEST(UIHeroCageButton, ATapOpensTheCagePopup) {
    MenuWorld f(9);
    f.rig.Progress(2, 1, true);
    f.OpenMenu();
    ASSERT_TRUE(f.w.driver.Click("UIMenuScreen/HeroCageButton"));
    UIHeroCagePopup* popup = nullptr;
    // The popup isn't expected to be active right after the click, so the world is stepped, up to
    // 30 times, until the controller reports it.
    EXPECT_TRUE(f.w.world.RunUntil([&] { return f.w.controller->TryGetActiveScreen(popup); }, 30));
}

TEST(UIHeroCageButton, MissingSettingsAreLoggedAndTheButtonKeepsItsLook) {
    {
        MenuWorld f(9, false);
        f.rig.Progress(2, 1, true);
        // The capture has to start before the menu opens, because the error is logged while the
        // button is being set up.
        Engine::LogCapture log;
        f.OpenMenu();
        ASSERT_NE(f.button, nullptr);
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[UIHeroCageButton] The HeroCageSettings"));
        // The same progress lights the badge when settings exist, so an inactive badge shows that
        // the refresh was not applied.
        EXPECT_FALSE(f.button->indicator()->activeSelf()) << "the badge as the template has it";
    }
    {
        MenuWorld f(9);
        f.settings->held.reset();  // bound, but the asset never loaded
        f.rig.Progress(2, 1, true);
        Engine::LogCapture log;
        f.OpenMenu();
        ASSERT_NE(f.button, nullptr);
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "HeroCageSettings.S is empty"));
        EXPECT_FALSE(f.button->indicator()->activeSelf());
    }
}

}  // namespace
