// The new-skin popup's actor over a stand-in popup under the popup's key: which skin each menu visit presents
// (a fresh one once, else the rotation every few visits), that nothing is offered before the
// skins open or while a popup is up, and that a failed opening lets the next visit try again.
#include "collection/skins/skins_pop_up_actor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/level/level_service.h"
#include "collection/skins/skins_settings.h"
#include "engine/assets/asset_store.h"
#include "framework/commands/provider.h"
#include "persistence/configs/features_config.h"
#include "persistence/settings/settings_instance.h"
#include "tests/collection/skins/new_skin_popup_stand_in.h"
#include "tests/collection/skins/ui/skins_fakes.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::SkinsPopUpActor;
using SkinsTest::NewSkinPopupStandIn;
using SkinsTest::SkinSpec;

// Runs the actor against a real screen controller, with fakes for the skins service and the shop.
// By default the skins open at level 15 and the player stands at 16, so a test that says nothing
// about levels is past the lock.
struct SkinsPopUpActorTest : testing::Test {
    SkinsPopUpActorTest() {
        Engine::ComponentRegistry::Of(w.world).Register<NewSkinPopupStandIn>();
        w.Write("UI/Screens/UIGetNewSkin", SkinsTest::NewSkinPopupStandInTemplate());
        w.container.Bind<Bowfolk::ISkinsService>().FromInstance(skins);
        w.container.Bind<Bowfolk::ISkinsShop>().FromInstance(shop);
        w.Open();
        features->SkinsUnlockAtLevel = 15;
        levels->SetCurrentLevel(16);
    }

    // Each actor has its own visit counter, so a test that makes a new one starts counting from
    // nothing.
    std::shared_ptr<SkinsPopUpActor> MakeActor(int interval) {
        return std::make_shared<SkinsPopUpActor>(
            skins, features, levels,
            w.container.Resolve<Thornvale::Core::IProvider<Thornvale::UI::UIController>>(), interval);
    }

    NewSkinPopupStandIn* OpenPopup() {
        NewSkinPopupStandIn* popup = nullptr;
        w.world.RunUntil([&] { return w.controller->TryGetActiveScreen(popup); }, 20);
        return popup;
    }

    // One return to the menu: the skin the popup presented ("" for none), dismissed at once.
    std::string Visit(SkinsPopUpActor& actor) {
        Engine::Task<bool> shown = actor.TryShowPopUpAsync();
        // A task that is finished at once means nothing was due. It must then have ended well and
        // with false; the result is read only after success is known.
        if (shown.IsCompleted()) {
            EXPECT_TRUE(shown.IsCompletedSuccessfully());
            EXPECT_FALSE(shown.IsCompletedSuccessfully() && shown.Result()) << "shown without a popup";
            return "";
        }
        NewSkinPopupStandIn* popup = OpenPopup();
        if (!popup) {
            ADD_FAILURE() << "a due popup never opened";
            // Differs from the empty string, so a popup that was due but did not open cannot pass
            // for a visit without one.
            return "?";
        }
        EXPECT_TRUE(actor.isShowing());
        const std::string id = popup->skin() ? popup->skin()->ID() : "?";
        // The popup is left open for 30 steps, so the check that follows would catch a task that
        // ends on opening or on a timer.
        w.world.Step(30);
        EXPECT_FALSE(shown.IsCompleted()) << "the task ends only when the player closes the popup";
        EXPECT_TRUE(w.driver.Click("Panel/NoThanksButton"));
        // Waiting for the task lets the closing finish, so the next visit does not meet a popup
        // that is still up.
        EXPECT_TRUE(w.Await(shown, 120));
        EXPECT_TRUE(shown.IsCompletedSuccessfully() && shown.Result());
        EXPECT_FALSE(actor.isShowing());
        return id;
    }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<SkinsTest::FakeSkinsService> skins = std::make_shared<SkinsTest::FakeSkinsService>();
    std::shared_ptr<SkinsTest::FakeSkinsShop> shop = std::make_shared<SkinsTest::FakeSkinsShop>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
};

// One run of menu visits with a single actor: the player's level, the interval, the skins on
// offer, and what must come of it.
struct VisitsCase {
    const char* name;
    int level;
    int interval;
    std::vector<SkinSpec> skins;         // colour skins, after a bought default one
    std::vector<std::string> presented;  // one entry per visit
    int counter;                         // the rotation counter after the visits
};

TEST_F(SkinsPopUpActorTest, EachMenuVisitPresentsTheSkinItsTurnDue) {
    // Already presented once, so it is not fresh and can only come up through the rotation.
    const SkinSpec seen{.id = "S", .popupShown = true};
    // Level 14 is below 15, so three visits leave the counter at 0. Fresh skins go first and
    // uncounted: First and Second pass, and the third visit makes the count 1. With an interval of
    // 3, six counted visits are due at 3 and 6. With an interval of 1 each visit is due and the
    // counter stays at 0. Visits are counted even when no skin can be offered, so four of them
    // give 4 although the third was due.
    const VisitsCase cases[] = {
        {"before the skins open nothing shows and nothing is counted",
         14,
         1,
         {{.id = "Fresh"}, seen},
         {"", "", ""},
         0},
        {"two fresh skins show on two visits without counting, then counting starts",
         16,
         3,
         {{.id = "First"}, {.id = "Second"}},
         {"First", "Second", ""},
         1},
        {"with an interval of 3 the one offerable skin shows on visits 3 and 6",
         16,
         3,
         {seen},
         {"", "", "S", "", "", "S"},
         6},
        {"with an interval of 1 every visit shows the next in turn",
         16,
         1,
         {{.id = "P", .popupShown = true}, {.id = "Q", .popupShown = true}},
         {"P", "Q", "P", "Q"},
         0},
        {"a skin without popups or already owned is never offered, though visits count",
         16,
         3,
         {{.id = "Quiet", .disablePopUp = true}, {.id = "Owned", .bought = true}},
         {"", "", "", ""},
         4},
        {"a locked skin is never offered", 16, 1, {{.id = "Locked", .unlocked = false}}, {"", ""}, 0},
    };
    for (const VisitsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes are shared by all the cases, so the colours, the active colour and the place
        // in the rotation are put back before each one.
        skins->colors.clear();
        skins->activeColor = nullptr;
        skins->rotation = 0;
        // Owned and already presented, so the default colour is not offered itself and leaves the
        // expected lists to the case's own skins.
        skins->AddColor({.id = "Default", .bought = true, .popupShown = true});
        for (const SkinSpec& spec : c.skins) skins->AddColor(spec);
        levels->SetCurrentLevel(c.level);
        // A new actor per case, so the counter does not carry over from the case before.
        auto actor = MakeActor(c.interval);
        std::vector<std::string> presented;
        // One visit per expected entry, so the length of the expected list also sets how many
        // visits are made.
        for (size_t i = 0; i < c.presented.size(); ++i) presented.push_back(Visit(*actor));
        EXPECT_EQ(presented, c.presented);
        EXPECT_EQ(actor->nextUnlockedPopUpCalls(), c.counter);
    }
}

TEST_F(SkinsPopUpActorTest, ASecondCallWhileThePopupIsOpenIsRefusedAtOnceAndCountsNothing) {
    skins->AddColor({.id = "S", .popupShown = true});
    auto actor = MakeActor(1);
    // Left unfinished on purpose: the popup stays open while the further calls are made.
    Engine::Task<bool> first = actor->TryShowPopUpAsync();
    ASSERT_NE(OpenPopup(), nullptr);
    // Read once the first popup is up, so whatever the first call did to the rotation is already
    // in the number.
    const int rotation = skins->rotation;

    Engine::Task<bool> second = actor->TryShowPopUpAsync();
    // The refusal comes back as a finished task holding false, without a frame being run. It
    // neither waits for the open popup nor queues a second one.
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(second.Result());
    EXPECT_FALSE(actor->TryShowPopUp());
    EXPECT_EQ(skins->rotation, rotation) << "a refused call does not move the rotation";
    EXPECT_EQ(w.controller->ActiveScreensCount(), 1);

    w.world.Step(30);
    // Closes by the other button than Visit uses; the task must end with true either way.
    ASSERT_TRUE(w.driver.Click("Panel/CloseButton"));
    ASSERT_TRUE(w.Await(first, 120));
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(actor->isShowing());
}

// This form gives back a plain bool when the opening starts. There is no task to await, so the end
// of the popup is watched through isShowing().
TEST_F(SkinsPopUpActorTest, TheStartOnlyFormOpensThePopupAndReportsWhetherItDid) {
    auto actor = MakeActor(3);
    skins->AddColor({.id = "Fresh"});
    EXPECT_TRUE(actor->TryShowPopUp());
    NewSkinPopupStandIn* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->skin()->ID(), "Fresh");
    // The mark is made by the popup's own Setup through the skins service, and that is what stops
    // the skin from being fresh on the next visit.
    EXPECT_TRUE(skins->Find("Fresh")->NewSkinPopupShown()) << "the popup notes it has presented the skin";
    w.world.Step(30);
    ASSERT_TRUE(w.driver.Click("Panel/NoThanksButton"));
    EXPECT_TRUE(w.world.RunUntil([&] { return !actor->isShowing(); }, 120));
    // Presenting the fresh skin was not counted, so this visit is the first of the interval of 3
    // and not yet due.
    EXPECT_FALSE(actor->TryShowPopUp()) << "the fresh skin was presented once; the rotation is not due";
}

TEST_F(SkinsPopUpActorTest, AFailedOpeningEndsTheTaskAndLetsTheNextVisitTryAgain) {
    skins->AddColor({.id = "S", .popupShown = true});
    auto actor = MakeActor(1);
    // The file is taken away after the world is open. With an interval of 1 and an offerable skin
    // the popup is due, so the actor really tries to open it.
    std::filesystem::remove(w.assets.path() / "UI/Screens/UIGetNewSkin.json");
    Engine::Task<bool> failed = actor->TryShowPopUpAsync();
    ASSERT_TRUE(w.Await(failed, 20));
    // Allows the task to end either in failure or with false. The result is read only if the task
    // succeeded.
    EXPECT_FALSE(failed.IsCompletedSuccessfully() && failed.Result()) << "no popup was shown";
    // If the showing state stayed set after the failure, later visits would be refused as if a
    // popup were still open.
    EXPECT_FALSE(actor->isShowing());

    // Without a screen controller at all.
    auto orphan = std::make_shared<SkinsPopUpActor>(skins, features, levels, nullptr, 1);
    // With no controller to ask, the task is finished on return, without any frame being run.
    Engine::Task<bool> alone = orphan->TryShowPopUpAsync();
    ASSERT_TRUE(alone.IsCompletedSuccessfully());
    EXPECT_FALSE(alone.Result());
    EXPECT_FALSE(orphan->isShowing());
}

TEST_F(SkinsPopUpActorTest, AScreenThatIsNotThePopupIsDroppedUnshown) {
    skins->AddColor({.id = "S", .popupShown = true});
    auto actor = MakeActor(1);
    // Puts a screen of another type under the popup's key, so the opening itself succeeds but the
    // result is not the popup the actor needs.
    w.Write("UI/Screens/UIGetNewSkin", ScreenTest::ScreenTemplate("UIGetNewSkin", "PlainScreen"));
    Engine::Task<bool> blank = actor->TryShowPopUpAsync();
    ASSERT_TRUE(w.Await(blank, 20));
    EXPECT_TRUE(blank.IsCompletedSuccessfully());
    EXPECT_FALSE(blank.IsCompletedSuccessfully() && blank.Result()) << "no popup was shown";
    // Gives the world two steps to let the dropped screen go before the active screens are
    // counted.
    w.world.Step(2);
    EXPECT_EQ(w.controller->ActiveScreensCount(), 0);
    EXPECT_FALSE(actor->isShowing());
}

// The loaded skins settings decide the interval; until they load, the actor keeps its own.
TEST(SkinsPopUpActorSettings, TheIntervalFollowsTheLoadedSkinsSettings) {
    // Returns null until the test fills in loaded, which stands for settings that are still
    // loading.
    struct FixedSettings final : Thornvale::Settings::ISettingsInstance<Bowfolk::SkinsSettings> {
        std::shared_ptr<Bowfolk::SkinsSettings> loaded;
        std::shared_ptr<Bowfolk::SkinsSettings> S() const override { return loaded; }
    };
    auto settings = std::make_shared<FixedSettings>();
    // The services can all be null because only the interval is asked for here; 4 is the value the
    // actor falls back on.
    SkinsPopUpActor actor(nullptr, nullptr, nullptr, nullptr, 4);
    actor.UseSettings(settings);
    EXPECT_EQ(actor.nextUnlockedPopUpInterval(), 4) << "nothing loaded yet";

    settings->loaded = std::make_shared<Bowfolk::SkinsSettings>();
    settings->loaded->SetNextUnlockedPopUpInterval(5);
    // UseSettings was called once, before anything was loaded. The change from 4 to 5 shows that
    // the actor asks the settings anew when the interval is read and does not keep a copy from
    // that call.
    EXPECT_EQ(actor.nextUnlockedPopUpInterval(), 5);
}

}  // namespace
