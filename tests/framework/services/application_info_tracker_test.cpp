/*
 * Follows the first-launch flag from its creation to the next run of the app. The tracker's
 * constructor reads the flag from the preferences and writes it back, Initialize starts listening
 * for TechnicalInitializationFinish, and that signal turns the flag to False. Dispose stops the
 * listening, so a start cut short leaves the flag True for the next run.
 */
#include "framework/services/application_info_tracker.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/di/signal_bus.h"
#include "framework/boot/startup_signals.h"
#include "tests/engine/io/temp_directory.h"

namespace Thornvale::Utils {
namespace {

using Bowfolk::TechnicalInitializationFinish;

struct ApplicationInfoTrackerTest : ::testing::Test {
    Engine::Testing::TempDirectory dir;
    std::unique_ptr<Engine::Prefs> prefs = std::make_unique<Engine::Prefs>(dir / "prefs.json");
    std::shared_ptr<Engine::SignalBus> bus = MakeBus();

    static std::shared_ptr<Engine::SignalBus> MakeBus() {
        auto bus = std::make_shared<Engine::SignalBus>();
        bus->DeclareSignal<TechnicalInitializationFinish>();  // CoreInstaller's, in the game
        return bus;
    }
    // A new run of the app: the stored preferences are read again.
    void Restart() {
        // Saving must come first, because the next line destroys the old preferences and reads the
        // file anew. The fresh bus carries no subscriptions over from the earlier run.
        ASSERT_TRUE(prefs->Save());
        prefs = std::make_unique<Engine::Prefs>(dir / "prefs.json");
        bus = MakeBus();
    }
};

TEST_F(ApplicationInfoTrackerTest, FirstLaunchLastsUntilStartUpFinishes) {
    {
        ApplicationInfoTracker tracker(bus, *prefs);
        // Already stored before Initialize is called, so the constructor alone writes the flag.
        EXPECT_EQ(prefs->GetString("local:IsFirstLaunch"), "True");
        tracker.Initialize();
        EXPECT_TRUE(tracker.IsFirstLaunch());
        // A second tracker built during the same first run must also see a first launch: reading
        // the flag doesn't use it up.
        ApplicationInfoTracker otherReader(bus, *prefs);
        EXPECT_TRUE(otherReader.IsFirstLaunch());
        bus->Fire<TechnicalInitializationFinish>();
        EXPECT_FALSE(tracker.IsFirstLaunch());
        EXPECT_EQ(prefs->GetString("local:IsFirstLaunch"), "False");
        bus->Fire<TechnicalInitializationFinish>();  // later fires change nothing
        EXPECT_FALSE(tracker.IsFirstLaunch());
        tracker.Dispose();
    }
    Restart();
    ApplicationInfoTracker next(bus, *prefs);
    EXPECT_FALSE(next.IsFirstLaunch());
}

TEST_F(ApplicationInfoTrackerTest, AnInterruptedFirstStartCountsAgain) {
    {
        ApplicationInfoTracker tracker(bus, *prefs);
        tracker.Initialize();
        tracker.Dispose();  // the app ends before start-up has finished
        // Fired after Dispose, so it must not reach the tracker; otherwise the flag would be
        // stored as False and the restart would not count as a first launch.
        bus->Fire<TechnicalInitializationFinish>();
        EXPECT_TRUE(tracker.IsFirstLaunch());
    }
    Restart();
    ApplicationInfoTracker tracker(bus, *prefs);
    EXPECT_TRUE(tracker.IsFirstLaunch());
}

TEST_F(ApplicationInfoTrackerTest, AnUnreadableFlagStartsAsAFirstLaunch) {
    // Neither True nor False, the two texts the tracker stores. Such a value is treated like a
    // missing one and overwritten with True.
    prefs->SetString("local:IsFirstLaunch", "yes");
    ApplicationInfoTracker tracker(bus, *prefs);
    EXPECT_TRUE(tracker.IsFirstLaunch());
    EXPECT_EQ(prefs->GetString("local:IsFirstLaunch"), "True");
}

}  // namespace
}  // namespace Thornvale::Utils
