// The mode's signals drive its screens through their command chains: the way into the menu, the
// result screens, and back to the menu; the level-ending marker hears both endings.
#include "slingshot/flow/slingshot_global_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/provider.h"
#include "framework/services/coroutine_provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/flow/slingshot_next_level_move.h"
#include "slingshot/screens/slingshot_ui_game_screen.h"
#include "slingshot/screens/slingshot_ui_lose_screen.h"
#include "slingshot/screens/slingshot_ui_menu_screen.h"
#include "slingshot/screens/slingshot_ui_win_screen.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using namespace SlingshotGame;

// A scene object that notes each level it is asked to build; refuses when told to.
class RecordingLevelParent final : public Engine::Component, public ISlingshotLevelAreaParent {
    BOWFOLK_COMPONENT(RecordingLevelParent)

public:
    // The request is noted before the answer is given, so a refused build still leaves its line in
    // the journal.
    bool CreateLevel(int levelNumber) override {
        journal->push_back("build level " + std::to_string(levelNumber));
        return builds;
    }
    void CleanUp() override {}
    SlingshotLevelArea* Level() const override { return nullptr; }
    // Must be set before the first CreateLevel, which writes through it unchecked; the fixture
    // does so right after adding the component.
    std::vector<std::string>* journal = nullptr;
    bool builds = true;
};

// The level number in memory.
class MemoryLevelProvider final : public ISlingshotLevelProvider {
public:
    int CurrentLevelNumber() const override { return level; }
    // Changes the number without raising the updated event, so nothing in these tests may depend
    // on hearing it.
    void MoveTo(int levelNumber) override { level = levelNumber; }
    Engine::Event<>& UpdatedEvent() override { return updated; }
    int level = 1;
    Engine::Event<> updated;
};

struct ChainsFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    std::vector<std::string> journal;
    RecordingLevelParent* parent = nullptr;
    // Grows by 1 for an ending with a positive distance and by 100 for one without. Two good
    // endings give 2, while one lost distance would give 101, so a single number checks both the
    // count and the values.
    int endings = 0;
    std::vector<Engine::Connection> listening;

    ChainsFixture() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        registry.Register<SlingshotUIMenuScreen>();
        registry.Register<SlingshotUIGameScreen>();
        registry.Register<SlingshotUIWinScreen>();
        registry.Register<SlingshotUILoseScreen>();
        // Each template is stored under the name of its screen class, the same name the screen
        // stack reports in the tests.
        for (const char* screen : {"SlingshotUIMenuScreen", "SlingshotUIGameScreen", "SlingshotUIWinScreen",
                                   "SlingshotUILoseScreen"})
            w.Write(std::string("UI/Screens/") + screen, ScreenTest::ScreenTemplate(screen, screen));
        DeclareSlingshotSignals(w.container);
        Thornvale::Core::BindProvider<ISlingshotLevelAreaParent>(w.container);
        auto levels = std::make_shared<MemoryLevelProvider>();
        w.container.Bind<ISlingshotLevelProvider>().FromInstance(levels);
        auto move = std::make_shared<SlingshotNextLevelMove>();
        // Shares the level provider bound above, so a move made by the chain is seen by the next
        // build. The other services are null and the move has to manage without them.
        move->Use({levels, nullptr, nullptr, nullptr, nullptr});
        w.container.Bind<SlingshotNextLevelMove>().FromInstance(move);
        // The world owns the component, so the shared pointer gets a deleter that does nothing; a
        // normal one would delete the component a second time.
        w.container.Bind<Thornvale::Utils::ICoroutineProvider>().FromInstance(
            std::shared_ptr<Thornvale::Utils::ICoroutineProvider>(
                w.world.CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>(),
                [](Thornvale::Utils::ICoroutineProvider*) {}));
        // The chains are bound after the signals, providers and services they work with, and the
        // eager instances are created only once all of these are in place.
        BindSlingshotChains(w.container);
        w.container.CreateEagerInstances();
        w.Open();
        parent = w.world.CreateGameObject("LevelParent")->AddComponent<RecordingLevelParent>();
        parent->journal = &journal;
        // The parent is registered after the eager instances exist, so a chain has to ask the
        // provider for it when it runs and cannot hold it from the start.
        w.container.Resolve<Thornvale::Core::IRegistry<ISlingshotLevelAreaParent>>()->Registry(parent);
        Engine::SignalBus& bus = w.container.signalBus();
        // Notes whether a menu was open at the moment of the announcement, which the screen stack
        // read after the frames have run could no longer tell.
        listening.push_back(bus.Subscribe<SlingshotLevelCreated>([this] {
            // A menu still fading out of an earlier visit does not count.
            bool menuOpen = false;
            for (Thornvale::UI::UIScreen* screen : w.controller->ActiveScreens())
                menuOpen = menuOpen || (dynamic_cast<SlingshotUIMenuScreen*>(screen) && !screen->IsClosing());
            journal.push_back(std::string("level created, menu ") + (menuOpen ? "open" : "not open"));
        }));
        listening.push_back(bus.Subscribe<ISlingshotLevelEnding>(
            [this](const ISlingshotLevelEnding& e) { endings += e.Distance() > 0 ? 1 : 100; }));
    }

    // Fires, lets the chain and the screens' animations run, and gives the open screens.
    template <typename T>
    std::vector<std::string> After(const T& signal) {
        w.container.signalBus().Fire(signal);
        w.world.Step(60);
        return w.ScreenStack();
    }
};

// Walks one session through both results, each step starting from the screens the step before left
// open. The level number carries over too: completing level 1 makes the next build level 2.
TEST_F(ChainsFixture, EachSignalRunsItsChainFromTheMenuToAResultScreenAndBack) {
    using Stack = std::vector<std::string>;
    EXPECT_EQ(After(SlingshotSceneLoaded{}), Stack{"SlingshotUIMenuScreen"});
    EXPECT_EQ(journal, (std::vector<std::string>{"build level 1", "level created, menu not open"}))
        << "the level is built and announced before the menu exists";

    // An attempt's screens: the game screen goes when the shot ends, the result screen comes.
    auto game = w.controller->AddScreenAsync<SlingshotUIGameScreen>();
    // The screen is made directly, not by a chain, so it has to be awaited before its result can
    // be read and shown.
    ASSERT_TRUE(w.Await(game));
    ASSERT_NE(game.Result(), nullptr);
    game.Result()->Show();
    // The menu stays in the stack below the result screen; only the game screen is taken away.
    EXPECT_EQ(After(SlingshotLevelCompleting(42.0f, false)),
              (Stack{"SlingshotUIMenuScreen", "SlingshotUIWinScreen"}));
    // Drops the lines of the first visit, so the next check sees only what the completed level
    // caused.
    journal.clear();
    EXPECT_EQ(After(SlingshotLevelCompleted{}), Stack{"SlingshotUIMenuScreen"});
    EXPECT_EQ(journal, (std::vector<std::string>{"build level 2", "level created, menu not open"}))
        << "the move to the next level runs before the menu chain closes the old menu and builds again";

    EXPECT_EQ(After(SlingshotLevelFailing(3.0f, true)),
              (Stack{"SlingshotUIMenuScreen", "SlingshotUILoseScreen"}));
    // Leaving the lose screen ends in the same stack as leaving the win screen, a single menu, so
    // the old one must not remain beside the new.
    EXPECT_EQ(After(SlingshotLevelFailed{}), Stack{"SlingshotUIMenuScreen"});
    EXPECT_EQ(endings, 2) << "the marker heard each ending once";
}

TEST_F(ChainsFixture, ALevelThatCannotBeBuiltEndsTheMenuChainBeforeItsAnnouncement) {
    // Set before the scene signal, because the chain asks for the level as its first visible step.
    parent->builds = false;
    Engine::LogCapture log;
    // The refusal stops the whole chain: no menu opens, and the journal holds the request without
    // a "level created" line after it.
    EXPECT_TRUE(After(SlingshotSceneLoaded{}).empty());
    EXPECT_EQ(journal, std::vector<std::string>{"build level 1"});
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "the level area could not be built"));
}

}  // namespace
