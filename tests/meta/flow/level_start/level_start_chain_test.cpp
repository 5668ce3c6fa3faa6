// The level-start flow bound to LevelStarted as the game binds it: the start-animation wait, the
// buffs from their unlock level (after a restart screen), the hero balloon and the shooting
// tutorials, one firing per level start. The start-buffs screen and its tutorial are game screens
// of a higher layer, opened by their keys: stand-ins answer under those keys here, and the
// screens' own tests (tests/screens/) run the real ones.
#include "meta/flow/level_start/level_start_bindings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/level/level_service.h"
#include "collection/contracts/i_hero_manager.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/game/level_signals.h"
#include "framework/services/coroutine_provider.h"
#include "framework/services/player_prefs_stored_value.h"
#include "framework/ui/ui_game_screen.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

// Drives the level-start chain frame by frame in a small screen world and checks what it opens or
// calls, and when. The fixture binds the services, the hero manager fake and the signal before the
// chain; each test then opens a battle screen, fires LevelStarted and steps the world. Progress
// shows in the open screens, in the fake's count of balloon requests and in the battle screen's
// count of tutorial calls. These come in the order buffs, balloon, tutorials, so a zero further
// down tells where the flow is held.
constexpr int kFramesPerSecond = 60;
// The start animation's 3.15 s: its last frame before the end, and the frame it ends on.
constexpr int kJustBeforeAnimationEnd = 188;
// At 60 frames a second 3.15 s is 189 frames: 188 frames are about 3.13 s and 190 about 3.17 s, so
// stepping the difference of 2 frames crosses the end.
constexpr int kAnimationEnd = 190;

// A battle screen that counts the flow's calls for the shooting tutorials.
class CountingGameScreen : public Thornvale::UI::UIGameScreen {
    BOWFOLK_COMPONENT(CountingGameScreen)

public:
    // Counts for this one screen object, so a newly created battle screen starts again from 0.
    int shootTutorials = 0;
    void ShowShootTutorials() override { ++shootTutorials; }
};

// The battle's restart screen as the flow knows it: by class name.
class UIRestartScreen : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UIRestartScreen)
};

// The start-buffs screen and its tutorial under their keys.
class StartBuffsScreen : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(StartBuffsScreen)
};
class StartBuffsTutorial : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(StartBuffsTutorial)
};

// A hero manager whose balloon is due when the test says; a due balloon holds its callback.
class FakeHeroManager final : public Engine::Component, public Bowfolk::IHeroManager {
public:
    bool balloonDue = false;
    int balloonsAsked = 0;
    // Empty until a due balloon is asked for. The flow then stays held until the test runs this
    // callback itself.
    std::function<void()> pending;

    const std::vector<Bowfolk::Settings::HeroArchetype>& Heroes() const override { return heroes_; }
    void InitHeroes() override {}
    int HeroCount() const override { return 0; }
    bool HaveGemsBuyAnyHero() const override { return false; }
    bool IsBalloonLevel() const override { return balloonDue; }
    // With no balloon due the callback runs inside this call, which is why the tutorials can
    // follow in the same frame. A second due request would replace a callback still pending.
    void TryShowBallon(std::function<void()> callback) override {
        ++balloonsAsked;
        if (balloonDue)
            pending = std::move(callback);
        else
            callback();
    }

private:
    std::vector<Bowfolk::Settings::HeroArchetype> heroes_;
};

struct LevelStartChainTest : testing::Test {
    // Component types are registered and templates written before any screen is asked for, and the
    // signal is declared and the services bound before the chain is bound and its eager instances
    // are created.
    LevelStartChainTest() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Engine::RegisterEngineComponents(registry);
        registry.Register<StartBuffsScreen>();
        registry.Register<StartBuffsTutorial>();
        registry.Register<CountingGameScreen>();
        registry.Register<UIRestartScreen>();
        // The template under the battle screen's key names the counting subclass, so switching to
        // UIGameScreen gives the tests a screen whose calls they can read.
        w.Write("UI/Screens/UIGameScreen", ScreenTest::ScreenTemplate("UIGameScreen", "CountingGameScreen"));
        w.Write("UIRestartScreen", ScreenTest::ScreenTemplate("UIRestartScreen", "UIRestartScreen"));
        w.Write("UI/Screens/StartBuffsScreen",
                ScreenTest::ScreenTemplate("StartBuffsScreen", "StartBuffsScreen"));
        w.Write("UI/Screens/StartBuffsTutorial",
                ScreenTest::ScreenTemplate("StartBuffsTutorial", "StartBuffsTutorial"));

        Engine::DiContainer& c = w.container;
        auto* coroutines = w.world.CreateGameObject("CoroutineProvider")
                               ->AddComponent<Thornvale::Utils::CoroutineProvider>();
        c.Bind<Thornvale::Utils::ICoroutineProvider>().FromInstance(
            *static_cast<Thornvale::Utils::ICoroutineProvider*>(coroutines));
        c.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(config);
        c.Bind<Bowfolk::LevelService>().FromInstance(levels);
        c.Bind<Engine::Prefs>().FromInstance(prefs);
        c.Bind<Thornvale::Bowfolk::Save::EconomySave>().FromInstance(economy);
        Thornvale::Core::BindProvider<Bowfolk::IHeroManager>(c);
        heroes = w.world.CreateGameObject("HeroManager")->AddComponent<FakeHeroManager>();
        c.Resolve<Thornvale::Core::IRegistry<Bowfolk::IHeroManager>>()->Registry(heroes);

        c.signalBus().DeclareSignal<Bowfolk::Signals::LevelStarted>();
        Bowfolk::LevelFlow::BindLevelStartChain(c);
        c.CreateEagerInstances();

        // Unlock level 6 against current level 12 makes the buffs available by default; tests that
        // want them locked set level 5.
        config->StartBuffsUnlockAtLevel = 6;
        levels->SetCurrentLevel(12);
        economy->PrepareInitial();
        w.Open();
    }

    // A failed ASSERT leaves only this helper, not the calling test, so a later check on Battle()
    // may then meet a null screen.
    void OpenBattleScreen() {
        auto task = w.controller->SwitchScreenToAsync<Thornvale::UI::UIGameScreen>();
        ASSERT_TRUE(w.Await(task));
        ASSERT_NE(task.Result(), nullptr);
        w.controller->ShowScreen(task.Result());
        w.world.Step(2);
    }
    CountingGameScreen* Battle() const {
        CountingGameScreen* screen = nullptr;
        w.controller->TryGetActiveScreen(screen);
        return screen;
    }
    // Gives -1 when no battle screen is active, so a missing screen cannot pass for one whose
    // tutorials were not called.
    int ShootTutorials() const { return Battle() ? Battle()->shootTutorials : -1; }
    // Counts instead of answering yes or no, so that a screen opened twice by two firings would
    // show as 2.
    template <typename T>
    int Open() const {
        int count = 0;
        for (Thornvale::UI::UIScreen* screen : w.controller->ActiveScreens())
            if (dynamic_cast<T*>(screen)) ++count;
        return count;
    }
    void StartLevel() { w.container.signalBus().Fire(Bowfolk::Signals::LevelStarted(Bowfolk::LevelInfo{})); }
    // Fails if no such screen is open. The 30 frames after the close let the flow take its next
    // step before the caller checks counters.
    template <typename T>
    void CloseOpen() {
        T* screen = nullptr;
        ASSERT_TRUE(w.controller->TryGetActiveScreen(screen));
        screen->Close(false);
        w.world.Step(30);
    }
    void CloseBuffs() { CloseOpen<StartBuffsScreen>(); }
    // Writes through a stored value of its own on the shared prefs; the default false applies only
    // while nothing is stored under the key.
    void SetTutorialShown(bool shown) {
        Thornvale::Utils::PlayerPrefsStoredValue<bool>(*prefs, "StartBuffsTutorialShown", false)
            .SetValue(shown);
    }

    // Must stay above prefs, whose initializer reads the assets path from this member: members are
    // initialized in the order they are declared.
    ScreenTest::ScreenWorld w;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> config =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(w.assets.path() / "prefs.json");
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    FakeHeroManager* heroes = nullptr;
};

TEST_F(LevelStartChainTest, BelowTheUnlockLevelNoBuffsShowAndTheBalloonAndTutorialsFollowTheAnimationAtOnce) {
    levels->SetCurrentLevel(5);
    OpenBattleScreen();
    StartLevel();
    w.world.Step(kJustBeforeAnimationEnd);
    EXPECT_EQ(heroes->balloonsAsked, 0) << "the start animation still plays";
    EXPECT_EQ(ShootTutorials(), 0);
    w.world.Step(kAnimationEnd - kJustBeforeAnimationEnd);
    EXPECT_EQ(heroes->balloonsAsked, 1);
    EXPECT_EQ(ShootTutorials(), 1) << "no balloon due: the tutorials follow in the same frame";
    w.world.Step(30);
    EXPECT_EQ(Open<StartBuffsScreen>(), 0);
    EXPECT_EQ(ShootTutorials(), 1);
}

TEST_F(LevelStartChainTest, ADueBalloonHoldsTheTutorialsUntilItHasDoneItsWork) {
    levels->SetCurrentLevel(5);
    heroes->balloonDue = true;
    OpenBattleScreen();
    StartLevel();
    // Runs 250 frames, a full second past the animation's end, so the tutorials stay at 0 because
    // of the held callback and not for lack of time.
    w.world.Step(kAnimationEnd + 60);
    EXPECT_EQ(heroes->balloonsAsked, 1);
    EXPECT_EQ(ShootTutorials(), 0);
    ASSERT_TRUE(heroes->pending);
    // Empties pending before running the callback, so it cannot be run twice and one stored during
    // the call would not be wiped.
    std::exchange(heroes->pending, nullptr)();
    EXPECT_EQ(ShootTutorials(), 1);
}

TEST_F(LevelStartChainTest,
       ARestartDuringTheAnimationStopsTheStaleFiringQuietlyAndOnlyTheNewOneShowsTheBuffs) {
    Engine::LogCapture log;
    SetTutorialShown(true);
    OpenBattleScreen();
    StartLevel();
    w.world.Step(kFramesPerSecond);
    // The second start comes at frame 60, so its animation ends by frame 250. The next step
    // reaches frame 200, past the first firing's end but only 140 frames into the second. The 60
    // frames after that reach 260, where the second firing has passed its own end.
    StartLevel();
    // The first firing's 3.15 s run out here; it was stopped, so nothing follows.
    w.world.Step(kAnimationEnd - kFramesPerSecond + 10);
    EXPECT_EQ(Open<StartBuffsScreen>(), 0);
    EXPECT_EQ(heroes->balloonsAsked, 0);
    w.world.Step(kFramesPerSecond);
    EXPECT_EQ(Open<StartBuffsScreen>(), 1) << "the second start shows its buffs once";
    EXPECT_FALSE(log.ContainsFragment(Engine::LogLevel::Warning, "was canceled"))
        << "the stale stop is silent";
    CloseBuffs();
    EXPECT_EQ(heroes->balloonsAsked, 1);
    EXPECT_EQ(ShootTutorials(), 1);
    EXPECT_EQ(Open<StartBuffsScreen>(), 0);
}

TEST_F(LevelStartChainTest, AnOpenRestartScreenDelaysTheBuffsAndAGoneBattleScreenCancelsThem) {
    struct Case {
        const char* name;
        bool battleScreenGoesToo;
        int buffsShown;
    };
    SetTutorialShown(true);
    // Both cases run in one fixture, so the second opens its battle screen in the world the first
    // has left behind.
    for (const Case& c : {Case{"restart closes", false, 1}, Case{"battle gone too", true, 0}}) {
        SCOPED_TRACE(c.name);
        OpenBattleScreen();
        auto restart = w.controller->AddScreenAsync<UIRestartScreen>();
        ASSERT_TRUE(w.Await(restart));
        w.controller->ShowScreen(restart.Result());
        StartLevel();
        w.world.Step(kAnimationEnd + 30);
        EXPECT_EQ(Open<StartBuffsScreen>(), 0) << "not over the restart screen";
        EXPECT_EQ(heroes->balloonsAsked, 0) << "the flow waits for the restart screen";
        // The battle screen goes first, so that it is already closed when the restart screen's
        // closing lets the flow go on.
        if (c.battleScreenGoesToo) Battle()->Close(true);
        restart.Result()->Close(true);
        w.world.Step(30);
        EXPECT_EQ(Open<StartBuffsScreen>(), c.buffsShown);
        if (c.buffsShown) CloseBuffs();
        EXPECT_EQ(heroes->balloonsAsked, 1) << "the flow goes on either way";
        // The fake outlives the round, and the next one again expects 0 before the restart screen
        // closes and 1 after.
        heroes->balloonsAsked = 0;
    }
}

TEST_F(LevelStartChainTest, TheTutorialComesWithTheBuffsOnlyUntilItWasTaught) {
    for (const bool taught : {true, false}) {
        SCOPED_TRACE(taught ? "taught" : "not yet taught");
        SetTutorialShown(taught);
        OpenBattleScreen();
        StartLevel();
        w.world.Step(kAnimationEnd + 30);
        EXPECT_EQ(Open<StartBuffsScreen>(), 1);
        EXPECT_EQ(Open<StartBuffsTutorial>(), taught ? 0 : 1);
        // The lesson is the tutorial's own business (tests/screens/tutorials/).
        if (!taught) CloseOpen<StartBuffsTutorial>();
        // Holds in both rounds: with the lesson not yet taught, closing the tutorial alone still
        // leaves the balloon unasked.
        EXPECT_EQ(heroes->balloonsAsked, 0) << "the buffs screen holds the flow, not the tutorial";
        CloseBuffs();
        EXPECT_EQ(Open<StartBuffsTutorial>(), 0);
        EXPECT_EQ(heroes->balloonsAsked, 1);
        heroes->balloonsAsked = 0;
    }
}

// The chain is bound once in the fixture and serves both starts. A flag remembered from the first
// start, when it was false, would open the tutorial again at the second.
TEST_F(LevelStartChainTest, TheStoredLessonIsReadAfreshAtEveryLevelStart) {
    SetTutorialShown(false);
    OpenBattleScreen();
    StartLevel();
    w.world.Step(kAnimationEnd + 30);
    EXPECT_EQ(Open<StartBuffsTutorial>(), 1);
    // Taught meanwhile, as the tutorial stores it.
    SetTutorialShown(true);
    CloseOpen<StartBuffsTutorial>();
    CloseBuffs();
    OpenBattleScreen();
    StartLevel();
    w.world.Step(kAnimationEnd + 30);
    EXPECT_EQ(Open<StartBuffsScreen>(), 1);
    EXPECT_EQ(Open<StartBuffsTutorial>(), 0);
}

}  // namespace
