// The mode's menu over stand-in services: the no-ads button by attempt and purchase, the aiming
// hand on a level's first attempt, the one jetpack button beside the upgrade buttons, and a back
// action that leaves the mode once.
#include "slingshot/screens/slingshot_ui_menu_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/button.h"
#include "framework/boot/world_template_instantiator.h"
#include "persistence/game_saves/game_save_components.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/i_slingshot_scene_loader.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/screens/slingshot_jetpack_upgrade_button.h"
#include "slingshot/screens/slingshot_upgrade_button.h"
#include "tests/framework/ui/screen_test_world.h"
#include "tests/slingshot/screens/slingshot_menu_fakes.h"

namespace {

using namespace SlingshotGame;
using SlingshotMenuTest::CountingUpgrades;
using SlingshotMenuTest::FixedStatistics;

// Counts the loads of the main game scene, which is how the tests see the mode being left. It
// never reports a load in progress, so a second load can't be held back on that account.
class CountingLoader final : public ISlingshotSceneLoader {
public:
    void LoadSlingshotScene() override {}
    void LoadMainGameScene() override { ++left; }
    bool IsLoading() const override { return false; }
    int left = 0;
};

// Stays on level 1 whatever it is told, and never raises its update event.
class OneLevel final : public ISlingshotLevelProvider {
public:
    int CurrentLevelNumber() const override { return 1; }
    void MoveTo(int) override {}
    Engine::Event<>& UpdatedEvent() override { return updated_; }

private:
    Engine::Event<> updated_;
};

// A menu with one upgrade button in a row, the no-ads button and the hand; `jetpack` adds a jetpack
// button of its own.
std::string Menu(bool jetpack) {
    // Begins with a comma because it is placed right after the upgrade button inside the row's
    // list of children. Its name differs from the one in the separate jetpack template, so a
    // lookup by path can tell the two apart.
    const std::string own = jetpack ? R"(, {"name": "OwnJetpack", "components": [{"type": "RectTransform"},
        {"type": "SlingshotJetpackUpgradeButton"}]})"
                                    : "";
    // The fields refer to the rest of the template by name: "Hand" and "Stats" are children
    // further down, while the jetpack entry is the name of another template, which the fixture
    // writes.
    return R"({"name": "SlingshotUIMenuScreen", "components": [{"type": "RectTransform"},
      {"type": "SlingshotUIMenuScreen", "fields": {"aimTutorial": "Hand", "hideOnFirstAttempt": ["Stats"],
        "jetpackUpgradeButton": "Test/JetpackButton"}}],
      "children": [
        {"name": "Row", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Upgrade", "components": [{"type": "RectTransform"}, {"type": "SlingshotUpgradeButton"}]})" +
           own + R"(]},
        {"name": "NoAdsButton", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Hand", "components": [{"type": "RectTransform"}]},
        {"name": "Stats", "components": [{"type": "RectTransform"}]}]})";
}

struct MenuFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    std::shared_ptr<FixedStatistics> statistics = std::make_shared<FixedStatistics>();
    std::shared_ptr<CountingLoader> loader = std::make_shared<CountingLoader>();
    // Kept by the fixture as well as bound, so a test can change the purchase before it makes a
    // menu.
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> ads =
        std::make_shared<Thornvale::Bowfolk::Save::AdsSave>();
    Engine::GameObject* menu = nullptr;

    MenuFixture() {
        // The templates name their components as text, so these types are registered before any
        // menu is made from one.
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        registry.Register<SlingshotUIMenuScreen>();
        registry.Register<SlingshotUpgradeButton>();
        registry.Register<SlingshotJetpackUpgradeButton>();
        w.container.Bind<ISlingshotGameStatistics>().FromInstance(statistics);
        w.container.Bind<ISlingshotSceneLoader>().FromInstance(loader);
        w.container.Bind<ISlingshotLevelProvider>().FromInstance(std::make_shared<OneLevel>());
        w.container.Bind<ISlingshotUpgradesService>().FromInstance(std::make_shared<CountingUpgrades>());
        w.container.Bind<Thornvale::Bowfolk::Save::AdsSave>().FromInstance(ads);
        w.container.Bind<SlingshotGameSettings>().FromInstance(std::make_shared<SlingshotGameSettings>());
        // Works on the fixture's own world, so what the menu instantiates lands where the tests
        // search for it.
        w.container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(w.world));
        w.Open();
        // Written under the same name that the menu's field holds. Its root object is called
        // JetpackUpgradeButton, which is the path the tests look up in the row.
        w.Write("Test/JetpackButton",
                R"({"name": "JetpackUpgradeButton", "components": [{"type": "RectTransform"},
            {"type": "SlingshotJetpackUpgradeButton"}]})");
    }
    // A failed assertion here leaves only this function, not the test that called it. The step at
    // the end lets the new menu run before its children are checked.
    void Make(bool ownJetpack = false) {
        // Templates are read once per name.
        const std::string name = ownJetpack ? "Test/MenuWithJetpack" : "Test/Menu";
        w.Write(name, Menu(ownJetpack));
        menu = SlingshotMenuTest::MakeOnCanvas(w, name);
        ASSERT_NE(menu, nullptr);
        w.world.Step(1);
    }
    SlingshotUIMenuScreen& Screen() { return *menu->GetComponent<SlingshotUIMenuScreen>(); }
    // Null when the path leads nowhere, which lets a test state that a child must not exist.
    Engine::GameObject* Child(const std::string& path) {
        return menu->transform().Find(path) ? &menu->transform().Find(path)->gameObject() : nullptr;
    }
    // Takes the old menu away and steps the world before the next one is made. `menu` is not
    // cleared, so Screen and Child must not be used again until Make has run.
    void Remove() {
        Engine::Destroy(menu);
        w.world.Step(1);
    }
};

// The total counts the attempts made before this one, so 2 means that the third is coming up and
// the button shows, while 1 still hides it. A purchase hides it even at 9.
TEST_F(MenuFixture, TheNoAdsButtonShowsFromTheThirdAttemptUntilNoAdsIsBought) {
    struct Case {
        int attempts;
        bool bought;
        bool shown;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, true},
                          Case{9, false, true}, Case{9, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.attempts << " " << c.bought);
        // The attempts and the purchase are set before the menu is made, and each case gets a new
        // menu.
        statistics->total = c.attempts;
        ads->SetNoAdsBought(c.bought);
        Make();
        EXPECT_EQ(Child("NoAdsButton")->activeSelf(), c.shown);
        // The offer itself depends on the purchase alone: with 0 attempts it is allowed although
        // the button is still hidden.
        EXPECT_EQ(Screen().CanShowNoAdsOffer(), !c.bought);
        Remove();
    }
}

// The hand and the statistics are opposites: with 0 attempts the hand shows and "Stats" is hidden
// through the hideOnFirstAttempt field, and with 1 it is the other way round.
TEST_F(MenuFixture, TheAimingHandShowsOnlyOnALevelsFirstAttempt) {
    for (int attempts : {0, 1}) {
        SCOPED_TRACE(attempts);
        statistics->total = attempts;
        Make();
        EXPECT_EQ(Child("Hand")->activeSelf(), attempts == 0);
        EXPECT_EQ(Child("Stats")->activeSelf(), attempts != 0);
        Remove();
    }
}

TEST_F(MenuFixture, OneJetpackButtonStandsBesideTheUpgradeButtons) {
    Make();
    // The menu's field gives only a template name, not a place. The path shows that the button was
    // put under "Row", the parent of the existing upgrade button.
    ASSERT_NE(Child("Row/JetpackUpgradeButton"), nullptr) << "made in the upgrade buttons' row";
    EXPECT_EQ(menu->GetComponentsInChildren<SlingshotJetpackUpgradeButton>(true).size(), 1u);
    Remove();
    // This menu brings a jetpack button of its own, so none may be made from the template. The
    // count of one is then that button, where a second would have raised it to two.
    Make(true);
    EXPECT_EQ(Child("Row/JetpackUpgradeButton"), nullptr) << "the screen's own button is kept";
    EXPECT_EQ(menu->GetComponentsInChildren<SlingshotJetpackUpgradeButton>(true).size(), 1u);
}

// The first back press is accepted and loads the main scene once. After the screen has been told
// to close, a further press is refused and the count stays at 1.
TEST_F(MenuFixture, BackLeavesTheModeOnceAndNotWhileClosing) {
    Make();
    EXPECT_TRUE(Screen().TryCloseFromBackButton());
    EXPECT_EQ(loader->left, 1);
    Screen().Close(false);
    EXPECT_FALSE(Screen().TryCloseFromBackButton());
    EXPECT_EQ(loader->left, 1) << "no second scene load";
}

}  // namespace
