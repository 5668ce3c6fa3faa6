/*
 * Checks the game's installer in two parts: the contracts it binds, with their order and signals,
 * and the way its Initializer sets up the debug options. For the first, the container's contracts
 * are filtered down to a sample and compared by name. For the second, ModuleRun plays one start of
 * the game over a preferences file, with its own world, container and switches. Two such runs over
 * the same file show which option values survive a restart, which works because the first run
 * saves before it ends.
 */
#include "game/bowfolk_installer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "battle/level/level_controller.h"
#include "battle/level/level_loader.h"
#include "battle/level/level_service.h"
#include "battle/shoot_tester_service.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/di/type_name.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/boot/i_internet_connection_checker.h"
#include "framework/game/game_signals.h"
#include "framework/services/music_controller.h"
#include "framework/tools/debug/debug_options_router.h"
#include "framework/ui/content_loader.h"
#include "meta/features/feature_unlock_service.h"
#include "meta/features/features_unlock_status.h"
#include "meta/game_timers/game_timers_manager.h"
#include "persistence/contracts/i_debug_switches.h"
#include "persistence/game_configs/game_timers_settings.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_configs/islands_collection.h"
#include "persistence/game_configs/projectile_pool_settings.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/player_profiler.h"
#include "persistence/settings/settings_instance.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Bowfolk;
using Thornvale::DebugPanel::DebugOptionsRouter;

// The names of the contracts a container binds itself that are among `wanted`, in the order
// first bound.
std::vector<std::string> BoundInOrder(const Engine::DiContainer& container,
                                      const std::vector<std::type_index>& wanted) {
    // Walks the container's order and not that of wanted, so a changed binding order shows in the
    // result. If LevelService were bound before LevelController, their two names would come out
    // swapped. A contract that is not bound is simply absent, which makes the list shorter and
    // fails the comparison as well.
    std::vector<std::string> order;
    for (const std::type_index& contract : container.LocalContracts())
        if (std::find(wanted.begin(), wanted.end(), contract) != wanted.end())
            order.push_back(Engine::TypeName(contract));
    return order;
}

// Uses the same TypeName as BoundInOrder, so the two lists compare directly and a mismatch prints
// readable names.
std::vector<std::string> NamesOf(const std::vector<std::type_index>& types) {
    std::vector<std::string> names;
    for (const std::type_index& type : types) names.push_back(Engine::TypeName(type));
    return names;
}

TEST(BowfolkInstaller, BindsSettingsSavesAndServicesInTheirFixedOrderAndDeclaresEveryGameSignal) {
    Engine::DiContainer container;
    BowfolkInstaller installer;
    // Nothing is resolved here, so the test covers the bindings alone and needs none of the
    // services' own dependencies.
    installer.InstallBindings(container);

    namespace Save = Thornvale::Bowfolk::Save;
    using Thornvale::Settings::ISettingsInstance;
    // A sample of every group, in the order the installer must bind them.
    const std::vector<std::type_index> fixed{
        typeid(Settings::GameTimersSettings),
        typeid(ISettingsInstance<Settings::ProjectilePoolSettings>),
        typeid(Save::AdDailyRewardSave),
        typeid(Save::FeatureUnlockSave),
        typeid(ShootTesterService),
        typeid(LevelController),
        typeid(LevelService),
        typeid(Islands::IslandsCollection),
        typeid(Loader::ContentLoader),
        typeid(Bowfolk::MusicController),
        typeid(ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>),
        typeid(IInternetConnectionChecker),
        typeid(GameTimersManager),
        typeid(LevelLoader),
        typeid(Bowfolk::PlayerProfiler::PlayerProfiler),
        typeid(Thornvale::Bowfolk::Meta::FeaturesUnlock::FeaturesUnlockStatus),
        typeid(Thornvale::Bowfolk::Meta::FeaturesUnlock::FeatureUnlockService),
    };
    EXPECT_EQ(BoundInOrder(container, fixed), NamesOf(fixed));
    EXPECT_TRUE(container.signalBus().IsDeclared<NotificationScheduled>());
    // The lambda is called once for each signal type in GameSignals, so a type added there is
    // checked without touching this test.
    GameSignals::ForEach([&]<typename S>() { EXPECT_TRUE(container.signalBus().IsDeclared<S>()); });
}

// Stands in for the real switches and records what the debug options pass on. The overlay starts
// on, which lets the test tell an option that read this flag from one that began at false.
class Switches final : public IDebugSwitches {
public:
    bool overlayIsEnabled() const override { return overlay; }
    // The comma runs both parts, so a call counts even when the state does not change.
    void ChangeOverlayState(bool enabled) override { overlay = enabled, ++overlayChanges; }
    void SetFocusEnemy(bool value) override { focus.push_back(value); }
    bool overlay = true;
    int overlayChanges = 0;
    std::vector<bool> focus;
};

// One run's module initialisation: the debug lists over a shared store, and the initializer.
struct ModuleRun {
    // The order is fixed: the store, world, switches and debug options are bound first, then the
    // initializer is injected from that container, and only then is it prepared. The checks use
    // EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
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
        // The task moves on with the world's frames, so without these steps it would stay pending
        // and the router's options could not be relied on.
        world.Step(2);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        router = container.Resolve<DebugOptionsRouter>();
    }

    // Declaration order is also lifetime order: the router, initializer and container are
    // destroyed before the store, switches and world they were set up with.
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
        // The inner scope ends the first run completely before the second one opens the same file.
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

        // Both switches are set to the opposite of what a fresh run starts with, so the second run
        // can tell a remembered value from a default.
        toggles[0]->SetValue(false);
        toggles[1]->SetValue(true);
        rate.SetValue(30.7f);
        EXPECT_FALSE(first.switches->overlay);
        EXPECT_EQ(first.switches->focus.back(), true);
        EXPECT_EQ(first.world.time().targetFrameRate(), 30) << "the rate is cut to a whole number";
        // A rate above the range ends at 60: 500 does not reach the world.
        rate.SetValue(500.0f);
        EXPECT_EQ(first.world.time().targetFrameRate(), 60);
        // Set again so that the store ends on 30.7. Had the 500 been left, the second run would
        // show 60, the same as a first start, and prove nothing about saving.
        rate.SetValue(30.7f);
        first.prefs->Save();  // as the app does when it quits
    }
    // This run has new switches whose overlay flag is on again, so an overlay option that reads
    // false can only have taken it from the file.
    ModuleRun second(dir / "prefs.json");
    const auto& toggles = second.router->toggleOptions->Options;
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_FALSE(toggles[0]->GetValue()) << "the overlay switch keeps its last value";
    EXPECT_FALSE(toggles[1]->GetValue()) << "focus enemy starts off in every run";
    EXPECT_EQ(second.world.time().targetFrameRate(), 30);
}

TEST(BowfolkInstaller, WithoutADebugRouterTheInitializerOnlyWarnsAndFinishes) {
    // Created first, so that it is in place for whatever the injection and the initializer log.
    Engine::LogCapture capture;
    Engine::World world;
    Engine::DiContainer container;
    // Only the world is bound: there is no router, store or switches, and injection still has to
    // go through.
    container.Bind<Engine::World>().FromInstance(world);
    BowfolkInstaller::Initializer initializer;
    Engine::Injector injector(container);
    initializer.Inject(injector);
    Engine::Task<void> task = initializer.Prepare();
    // The task needs frames here too; the missing router does not make it finish any differently
    // for the caller.
    world.Step(2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // Exactly one warning is expected, so a repeated message fails the test just as silence does.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
}

}  // namespace
