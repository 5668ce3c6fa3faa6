/*
 * Runs the utils installer in a project context and checks what it sets up: two host components on
 * game objects of their own, reached through their interfaces, and a first-launch tracker tied to
 * the preferences and a start-up signal. The test then uses the hosts, fires the signal and
 * disposes the context to see the objects go. A second test covers the module catalogue, where
 * repeated registration must add nothing.
 */
#include "framework/services/utils_installer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/project_context.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/routine_waits.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/startup_signals.h"
#include "framework/services/application_events_tracker.h"
#include "framework/services/application_info_tracker.h"
#include "framework/services/coroutine_provider.h"
#include "framework/services/services_registration.h"
#include "framework/services/time_installer.h"
#include "tests/engine/io/temp_directory.h"

namespace Thornvale::Utils {
namespace {

// Declares the start-up signals, as the game's CoreInstaller does.
class SignalsInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override {
        container.signalBus().DeclareSignal<Bowfolk::TechnicalInitializationFinish>();
    }
};

// Waits before it counts, so starting it adds nothing and three frames give 3. It has no end of
// its own: the counter must stay valid until the host is removed.
Engine::Routine CountFrames(int* frames) {
    while (true) {
        co_await Engine::NextFrame{};
        ++*frames;
    }
}

// The context is declared after the preferences and the world, so it is destroyed before them.
struct UtilsInstallerTest : ::testing::Test {
    Engine::Testing::TempDirectory dir;
    Engine::Prefs prefs{dir / "prefs.json"};
    Engine::World world;
    Engine::ProjectContext context{world};
    SignalsInstaller signals;
    UtilsInstaller installer;

    // The preferences are bound before the context runs, because the tracker made during the run
    // writes its flag there. The signal's installer goes in ahead of the utils.
    void Run() {
        context.container().Bind<Engine::Prefs>().FromInstance(prefs);
        context.AddInstaller(signals);
        context.AddInstaller(installer);
        context.Run();
    }
};

TEST_F(UtilsInstallerTest, BindsTheHostsOnObjectsOfTheirOwnAndTheFirstLaunchFlag) {
    Run();
    auto& container = context.container();
    auto provider = container.Resolve<ICoroutineProvider>();
    // The interface does not lead to the game object, so the test goes back to the component
    // behind it.
    auto* providerComponent = dynamic_cast<CoroutineProvider*>(provider.get());
    ASSERT_NE(providerComponent, nullptr);
    EXPECT_EQ(providerComponent->gameObject().name(), "CoroutineProvider");
    EXPECT_EQ(container.Resolve<ICoroutineProvider>(), provider);

    auto events = container.Resolve<IApplicationEventsTracker>();
    auto* eventsComponent = dynamic_cast<ApplicationEventsTracker*>(events.get());
    ASSERT_NE(eventsComponent, nullptr);
    EXPECT_EQ(eventsComponent->gameObject().name(), "ApplicationEventsTracker");
    EXPECT_NE(&eventsComponent->gameObject(), &providerComponent->gameObject());

    // Routines of plain services run; application events arrive.
    int frames = 0;
    provider->StartCoroutine(CountFrames(&frames));
    std::vector<bool> pauses;
    auto subscription = events->SubscribeApplicationPause([&](bool paused) { pauses.push_back(paused); });
    world.Step(3);
    world.SendApplicationPause(true);
    EXPECT_EQ(frames, 3);
    // No frame runs after the pause is sent: subscribers are called within the send itself.
    EXPECT_EQ(pauses, (std::vector<bool>{true}));

    // The tracker was made and initialised when the context ran.
    auto tracker = container.Resolve<ApplicationInfoTracker>();
    EXPECT_EQ(prefs.GetString("local:IsFirstLaunch"), "True");
    // Empty preferences count as a first launch. It lasts until the signal below, which clears the
    // flag during the call to Fire.
    EXPECT_TRUE(tracker->IsFirstLaunch());
    container.signalBus().Fire<Bowfolk::TechnicalInitializationFinish>();
    EXPECT_FALSE(tracker->IsFirstLaunch());

    // Disposing the context removes the hosts' objects.
    context.Dispose();
    // One frame passes before the search, so the removal has taken effect.
    world.Step(1);
    EXPECT_TRUE(world.FindObjectsOfType<CoroutineProvider>(true).empty());
}

TEST(ServicesRegistration, RegistersBothModulesInDiscoveryOrder) {
    Core::ModuleCatalog catalog;
    Bowfolk::RegisterServicesModules(catalog);
    Bowfolk::RegisterServicesModules(catalog);  // again: nothing more
    std::vector<std::string> names;
    for (const auto* entry : catalog.Entries()) names.push_back(entry->name);
    const auto time = std::find(names.begin(), names.end(), "Thornvale::Time::TimeInstaller");
    const auto utils = std::find(names.begin(), names.end(), "Thornvale::Utils::UtilsInstaller");
    ASSERT_NE(time, names.end());
    ASSERT_NE(utils, names.end());
    // Both iterators point into the same vector, so the comparison is one of catalogue positions:
    // time comes before utils.
    EXPECT_LT(time, utils);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Thornvale::Time::TimeInstaller"), 1);
}

}  // namespace
}  // namespace Thornvale::Utils
