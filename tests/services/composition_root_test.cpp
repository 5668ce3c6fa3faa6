// The whole game's start-up, as the executable runs it, checked from the top layer that sees
// every other one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/type_name.h"
#include "engine/io/data_directory.h"
#include "framework/boot/startup_observer.h"
#include "framework/game/bowfolk_bindings.h"
#include "persistence/game_configs/game_timers_settings.h"
#include "persistence/saves/saveable.h"
#include "platform/device/haptics_device.h"
#include "services/program_registration.h"
#include "tests/framework/boot/boot_test_support.h"

namespace {

namespace fs = std::filesystem;

// One run of the real game from its boot scene until the start-up sequence has completed.
class GameRun {
public:
    // The bindings are set before scene 0 is loaded, because loading is what starts the boot that
    // uses them. The lambda keeps its own copy of `directory` and reaches the rest through `this`.
    explicit GameRun(int frames = 600) : w_(TestSupport::DataSource()) {
        Bowfolk::RegisterProgram();
        auto directory = Engine::DataDirectory::Open({data_.path(), Engine::DataDirectorySource::Override});
        w_.contexts->SetProjectBindings([this, directory](Engine::DiContainer& container) {
            w_.BindRunServices(container);
            container.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
            container.Bind<Platform::IHapticsDevice>().FromInstance(std::make_shared<Platform::HapticsDevice>());
            startup_.Watch(container);
        });
        Engine::Log::SetConsoleEnabled(false);
        (void)w_.scenes->LoadSceneAsync(0);
        // A start-up that does not complete within `frames` leaves completed_ false instead of
        // throwing, so each test asserts completed() before it touches the project container.
        completed_ = w_.world.RunUntil([this] { return startup_.completed(); }, frames);
        Engine::Log::SetConsoleEnabled(true);
    }
    // Runs in the destructor's body, while the observer, the world and the data directory all
    // still exist.
    ~GameRun() { w_.contexts->Shutdown(); }

    bool completed() const { return completed_; }
    Engine::DiContainer& project() { return w_.contexts->projectContext()->container(); }
    BootTestSupport::BootWorld& world() { return w_; }
    Bowfolk::StartupObserver& startup() { return startup_; }

private:
    // Declaration order matters: the constructor opens this directory's path, and startup_ is
    // built from w_.world. Destruction goes the other way, so the directory outlives the world.
    Engine::Testing::TempDirectory data_;
    BootTestSupport::BootWorld w_;
    Bowfolk::StartupObserver startup_{w_.world};
    bool completed_ = false;
};

// The capture is created before the run so that it also holds what is logged during boot.
// Problems() is read while the run is still alive, so shutdown messages are not part of the check.
TEST(CompositionRoot, EveryBindingOfTheGameResolvesAfterStartUp) {
    Engine::LogCapture capture;
    GameRun run;
    ASSERT_TRUE(run.completed()) << run.startup().Summary();
    std::vector<std::string> failures;
    Engine::DiContainer& container = run.project();
    // Each contract has its own try block, so one broken binding does not hide the others; the
    // comparison with an empty list then prints every failure at once.
    for (const std::type_index& contract : container.LocalContracts()) {
        try {
            if (container.ResolveAllErased(contract, Engine::Lookup::Local).empty())
                failures.push_back(Engine::TypeName(contract) + ": nothing");
        } catch (const std::exception& e) {
            failures.push_back(Engine::TypeName(contract) + ": " + e.what());
        }
    }
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

TEST(CompositionRoot, TheSaveComponentsComeInTheirFixedOrder) {
    GameRun run;
    ASSERT_TRUE(run.completed()) << run.startup().Summary();
    std::vector<std::string> order;
    for (const auto& saveable : run.project().ResolveAll<Thornvale::Saves::ISaveable>()) {
        const std::string name = Engine::TypeName(typeid(*saveable));
        // Keeps what follows the last "::", so "A::B::AdsSave" gives "AdsSave".
        order.push_back(name.substr(name.rfind("::") + 2));
    }
    // An exact comparison: a missing, extra or swapped component fails. A new save component has
    // to be added here at the position where it is resolved.
    EXPECT_EQ(order, (std::vector<std::string>{"AdDailyRewardSave", "AdsSave", "BalanceSave", "EconomySave",
                                               "GameProgressSave", "GameStagesSave", "GodsSave", "HeroesSave",
                                               "ProposalsSave", "RateUsSave", "SettingsSave", "StarterPackSave",
                                               "PlayerPrefsMutator", "FeatureUnlockSave", "LevelService",
                                               "PlayerProfiler"}));
}

TEST(CompositionRoot, GameTimersSettingsComeFromTheSettingsFolder) {
    GameRun run;
    ASSERT_TRUE(run.completed()) << run.startup().Summary();
    auto timers = run.project().Resolve<Bowfolk::Settings::GameTimersSettings>();
    ASSERT_NE(timers, nullptr);
    // Asserted rather than expected, since the next line indexes the first element.
    ASSERT_EQ(timers->Setups().size(), 1u) << "the asset's list, not the empty default";
    EXPECT_EQ(timers->Setups()[0].Minutes, 60);
}

}  // namespace
