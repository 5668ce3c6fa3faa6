/*
 * Runs the installer and its debug initializer against real containers, worlds and preference
 * files. The first test records each provided row as the installer calls it, which pins the row
 * order and the points where the two signal groups become declared. The later ones inject the
 * initializer, step the world so that its task can finish, and check the option lists or the log.
 * Two runs over one preference file show which option values last.
 */
#include "framework/game/bowfolk_installer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/game/bowfolk_bindings.h"
#include "framework/game/game_signals.h"
#include "framework/tools/debug/debug_options_router.h"
#include "persistence/contracts/i_debug_switches.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Bowfolk;
using Thornvale::DebugPanel::DebugOptionsRouter;

// Provides rows for one test and takes them back afterwards, so other tests see the program's.
class RowScope {
public:
    // Rows are provided through static calls, outside any container, so each one filled here gets
    // a default-built binder again. Otherwise the test's recording lambdas would stay there after
    // the vector they write to is gone.
    ~RowScope() {
        for (BowfolkBinding row : rows_) BowfolkBindings::Provide(row, ProjectRowBinder{});
    }
    void Provide(BowfolkBinding row, ProjectRowBinder binder) {
        // A row is remembered only after this check, so the destructor doesn't clear one that was
        // filled elsewhere.
        if (BowfolkBindings::IsProvided(row)) GTEST_SKIP() << "row already provided by the program";
        rows_.push_back(row);
        BowfolkBindings::Provide(row, std::move(binder));
    }

private:
    std::vector<BowfolkBinding> rows_;
};

TEST(BowfolkInstaller, RowsRunInOrderWithTheSignalsDeclaredBetweenTheGroups) {
    RowScope rows;
    std::vector<std::string> seen;
    // Each recorder checks the bus at the moment its row runs, not after the install. One signal
    // type stands for each group: the first flag is for the notification signals, the second for
    // the main game signals.
    const auto note = [&seen](std::string name, bool notifications, bool game) {
        return [&seen, name, notifications, game](Engine::DiContainer& c) {
            EXPECT_EQ(c.signalBus().IsDeclared<NotificationScheduled>(), notifications) << name;
            EXPECT_EQ(c.signalBus().IsDeclared<InitializationCompleted>(), game) << name;
            seen.push_back(name);
        };
    };
    // Provided in the reverse of the expected order, so the recorded order must come from the
    // installer. In running order the flags go from false, false through true, false to true,
    // true: Notifications has to find NotificationScheduled declared and InitializationCompleted
    // not yet.
    rows.Provide(BowfolkBinding::RewardParticles, note("RewardParticles", true, true));
    rows.Provide(BowfolkBinding::EntryPopupsChain, note("EntryPopupsChain", true, true));
    rows.Provide(BowfolkBinding::FeatureUnlocks, note("FeatureUnlocks", true, false));
    rows.Provide(BowfolkBinding::Notifications, note("Notifications", true, false));
    rows.Provide(BowfolkBinding::PlayerStatsService, note("PlayerStatsService", false, false));
    rows.Provide(BowfolkBinding::ShootTesterService, note("ShootTesterService", false, false));
    rows.Provide(BowfolkBinding::GameTimersSettings, note("GameTimersSettings", false, false));

    Engine::LogCapture capture;
    Engine::DiContainer container;
    BowfolkInstaller installer;
    installer.InstallBindings(container);
    EXPECT_EQ(seen, (std::vector<std::string>{"GameTimersSettings", "ShootTesterService",
                                              "PlayerStatsService", "Notifications", "FeatureUnlocks",
                                              "EntryPopupsChain", "RewardParticles"}));
    GameSignals::ForEach([&]<typename S>() { EXPECT_TRUE(container.signalBus().IsDeclared<S>()); });
    bool reported = false;
    // A later line with this prefix overwrites the result of an earlier one, so the last such line
    // has to name LevelStartChain.
    for (const std::string& line : capture.Lines(Engine::LogLevel::Info))
        if (line.rfind("[BowfolkInstaller] ", 0) == 0)
            reported = line.find("LevelStartChain") != std::string::npos;
    EXPECT_TRUE(reported) << "the rows nobody provides are named";
}

class Switches final : public IDebugSwitches {
public:
    bool overlayIsEnabled() const override { return overlay; }
    void ChangeOverlayState(bool enabled) override { overlay = enabled, ++overlayChanges; }
    void SetFocusEnemy(bool value) override { focus.push_back(value); }
    bool overlay = true;
    int overlayChanges = 0;
    std::vector<bool> focus;
};

// One run's module initialisation: the debug lists over a shared store, and the initializer.
struct ModuleRun {
    // Everything is bound before the initializer is injected, and the router is resolved once the
    // task is done, so tests see the option lists as the initializer left them.
    explicit ModuleRun(const std::filesystem::path& prefsFile)
        : prefs(std::make_shared<Engine::Prefs>(prefsFile)) {
        container.Bind<Engine::Prefs>().FromInstance(prefs);
        container.Bind<Engine::World>().FromInstance(world);
        container.Bind<IDebugSwitches>().FromInstance(switches);
        Thornvale::DebugPanel::BindDebugOptions(container);
        Engine::Injector injector(container);
        initializer.Inject(injector);
        Engine::Task<void> task = initializer.Prepare();
        EXPECT_FALSE(task.IsCompleted()) << "the initializer waits for the next frame";
        world.Step(2);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        router = container.Resolve<DebugOptionsRouter>();
    }

    // Declared first and so destroyed last, after the container, initializer and router that are
    // set up with it.
    Engine::World world;
    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<Switches> switches = std::make_shared<Switches>();
    Engine::DiContainer container;
    BowfolkInstaller::Initializer initializer;
    std::shared_ptr<DebugOptionsRouter> router;
};

TEST(BowfolkInstaller, TheDebugOptionsComeInOrderAndOnlyFocusEnemyForgetsItsValue) {
    Engine::Testing::TempDirectory dir;
    {
        ModuleRun first(dir / "prefs.json");
        const auto& toggles = first.router->toggleOptions->Options;
        ASSERT_EQ(toggles.size(), 2u);
        EXPECT_EQ(toggles[0]->Name, "Graphy enabled");
        EXPECT_EQ(toggles[1]->Name, "Focus enemy");
        ASSERT_EQ(first.router->floatOptions->Options.size(), 1u);
        auto& rate = *first.router->floatOptions->Options[0];
        EXPECT_EQ(rate.Name, "Target Frame Rate");
        EXPECT_TRUE(toggles[0]->GetValue()) << "the overlay option starts from the config's flag";
        EXPECT_EQ(first.world.time().targetFrameRate(), 60);

        toggles[0]->SetValue(false);
        toggles[1]->SetValue(true);
        rate.SetValue(30.7f);
        EXPECT_FALSE(first.switches->overlay);
        EXPECT_EQ(first.switches->focus.back(), true);
        EXPECT_EQ(first.world.time().targetFrameRate(), 30) << "the rate is cut to a whole number";
        // A rate above the range is held at its top: 500 reaches the world as 60.
        rate.SetValue(500.0f);
        EXPECT_EQ(first.world.time().targetFrameRate(), 60);
        // Set again so that the file keeps a rate other than the starting 60; otherwise the second
        // run couldn't tell a restored value from the default.
        rate.SetValue(30.7f);
        first.prefs->Save();  // as the app does when it quits
    }
    // Nothing is set in this run, so the rate of 30 and the disabled overlay must come from the
    // file. Focus enemy was true at the save and still has to read false.
    ModuleRun second(dir / "prefs.json");
    const auto& toggles = second.router->toggleOptions->Options;
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_FALSE(toggles[0]->GetValue()) << "the overlay switch keeps its last value";
    EXPECT_FALSE(toggles[1]->GetValue()) << "focus enemy starts off in every run";
    EXPECT_EQ(second.world.time().targetFrameRate(), 30);
}

TEST(BowfolkInstaller, WithoutADebugRouterTheInitializerOnlyWarnsAndFinishes) {
    Engine::LogCapture capture;
    Engine::World world;
    Engine::DiContainer container;
    // Only the world is bound. Injection must cope without the debug lists, and Prepare must still
    // finish after the same steps.
    container.Bind<Engine::World>().FromInstance(world);
    BowfolkInstaller::Initializer initializer;
    Engine::Injector injector(container);
    initializer.Inject(injector);
    Engine::Task<void> task = initializer.Prepare();
    world.Step(2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
}

}  // namespace
