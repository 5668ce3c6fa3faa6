/*
 * Runs the config start-up against real files in temporary asset and data directories. A StartUp
 * builds its own world and container, and firing Go runs four commands in order: fetch, a
 * one-second wait, apply, done. The wait and the last command write times and a flag into a
 * Journal shared with the test, which also counts the ConfigsApplied signals. Tests must write the
 * remote file and flip switches before calling Start, then check that the journal is done before
 * trusting other results. Remote values reach a later run through the prefs file in the data
 * directory.
 */
#include "persistence/configs_installer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/project_context.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/tasks.h"
#include "engine/routines/worker_pool.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/lockable_command.h"
#include "persistence/config_modules.h"
#include "persistence/configs/apply_fetched_configs_command.h"
#include "persistence/configs/features_config.h"
#include "persistence/configs/fetcher_availability.h"
#include "persistence/configs/firebase_configs_installer.h"
#include "persistence/configs/init_configs_fetching_command.h"
#include "persistence/settings/settings_config.h"
#include "platform/remote_config/remote_config.h"
#include "platform/remote_config/remote_config_installer.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/persistence/configs/sample_configs.h"

namespace ConfigsInstallerTest {

using Thornvale::Bowfolk::FeaturesConfig;
using namespace Thornvale::Configs;

struct Go {};

// What the start-up steps saw.
struct Journal {
    // Stays false when the frame limit ends the run early, so tests assert it before reading
    // anything else.
    bool done = false;
    // Minus one cannot be mistaken for a time reading, as seconds since start-up are not negative.
    double doneAt = -1.0;
    // Taken at the end of the one-second wait, just before the apply command is let go.
    double applyStartedAt = -1.0;
    // Counted by the subscription in StartUp rather than by a command; one apply should add
    // exactly one.
    int configsApplied = 0;
};

// Holds the sequence for one second of real time, as the steps between fetch and apply do.
class WaitOneSecond final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector) {
        world_ = injector.Get<Engine::World>();
        journal_ = injector.Get<Journal>();
    }

protected:
    // The lock is taken before the coroutine starts, so the sequence is already held when Execute
    // returns with the delay still running. The task is detached with Forget, so Unlock inside
    // Wait is what lets the sequence go on.
    void Execute() override {
        Lock();
        Wait(std::static_pointer_cast<WaitOneSecond>(shared_from_this())).Forget();
    }

private:
    // Static, with the command passed as a shared pointer by value: the coroutine frame keeps its
    // own reference, so the members stay valid after Execute has returned and until the delay
    // resumes.
    static Engine::Task<void> Wait(std::shared_ptr<WaitOneSecond> self) {
        Engine::Task<void> second = Engine::Tasks::Delay(*self->world_, 1.0f, Engine::DelayType::Realtime);
        co_await second;
        // The time is stored before Unlock, because unlocking hands control to the next command
        // and a later reading could include its work.
        self->journal_->applyStartedAt = self->world_->time().realtimeSinceStartupAsDouble();
        self->Unlock();
    }
    std::shared_ptr<Engine::World> world_;
    std::shared_ptr<Journal> journal_;
};

class Done final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector) {
        world_ = injector.Get<Engine::World>();
        journal_ = injector.Get<Journal>();
    }

protected:
    // Takes no lock, so it finishes at once. Its time therefore tells when the apply command
    // released the sequence.
    void Execute() override {
        journal_->done = true;
        journal_->doneAt = world_->time().realtimeSinceStartupAsDouble();
    }

private:
    std::shared_ptr<Engine::World> world_;
    std::shared_ptr<Journal> journal_;
};

// The bindings around the modules that the game's own installers make.
class Surroundings final : public Engine::Installer {
public:
    // Both objects are shared with the StartUp that owns the run, so what the commands write
    // through the container is what the test reads.
    Surroundings(std::shared_ptr<Engine::Prefs> prefs, std::shared_ptr<Journal> journal)
        : prefs_(std::move(prefs)), journal_(std::move(journal)) {}
    void InstallBindings(Engine::DiContainer& container) override {
        container.Bind<Engine::Prefs>().FromInstance(prefs_);
        container.Bind<Journal>().FromInstance(journal_);
        auto types = std::make_shared<ConfigTypeRegistry>();
        // Makes the type name SampleConfig known. No type is registered here for Stranger, which
        // is how that asset becomes the rejected one.
        types->Register<ConfigsTesting::SampleConfig>();
        container.Bind<ConfigTypeRegistry>().FromInstance(types);
    }

private:
    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<Journal> journal_;
};

class Sequence final : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override {
        container.signalBus().DeclareSignal<Go>();
        // The order of the To calls is the order of execution. The wait must stand between fetch
        // and apply, so that the apply begins a known second after the fetch.
        Thornvale::Core::BindSignalToCommand<Go>(container)
            .To<InitConfigsFetchingCommand>()
            .To<WaitOneSecond>()
            .To<ApplyFetchedConfigsCommand>()
            .To<Done>();
    }
};

// One run of the game's start-up up to the apply step, on its own world.
class StartUp {
public:
    StartUp(const std::filesystem::path& assets, const std::filesystem::path& data,
            Platform::RemoteConfigSettings remote)
        : prefs(std::make_shared<Engine::Prefs>(data / "prefs.json")), context(world) {
        // The asset root has to be set before context.Run, since the installers look for the
        // config files under it.
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
        context.AddInstaller<Surroundings>(prefs, journal);
        context.AddInstaller<Platform::RemoteConfigInstaller>(data, remote);
        context.AddInstaller<ConfigsInstaller>();
        context.AddInstaller<Firebase::FirebaseConfigsInstaller>();
        context.AddInstaller<Sequence>();
        context.Run();
        // The handler captures this, so a StartUp must stay at one address while subscribed.
        // Subscribing before Start ensures that the first apply is counted.
        subscription =
            context.container().signalBus().Subscribe<ConfigsApplied>([this] { ++journal->configsApplied; });
    }
    // Disposes in the destructor body, while the world, prefs and journal still exist; the members
    // are destroyed only afterwards.
    ~StartUp() { context.Dispose(); }

    // Fires the start and runs frames until the sequence is through (or a minute passed).
    void Start() {
        // Fires the signal, then steps frames. Waiting for the worker pool before each look at the
        // flag keeps background jobs from making the result depend on thread timing.
        context.container().signalBus().Fire<Go>();
        world.RunUntil(
            [&] {
                world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
                return journal->done;
            },
            3600);
    }
    std::shared_ptr<FeaturesConfig> features() { return context.container().Resolve<FeaturesConfig>(); }

    // Declared before the context, which is constructed from it; members are destroyed in reverse
    // order, so the world also outlives the context.
    Engine::World world;
    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Engine::ProjectContext context;
    Engine::Connection subscription;
};

class ConfigsInstallerFixture : public testing::Test {
protected:
    // SampleConfig.json gets its type from its file name, Renamed.json from its $type entry, and
    // Stranger.json matches neither way. Console output is switched off because errors are
    // expected here; the setting is global, so the destructor turns it back on.
    ConfigsInstallerFixture() {
        assets.Write("Configs/FeaturesConfig.json", R"({"ShopUnlockAtLevel": 20, "GodsUnlockAtLevel": 9})");
        assets.Write("Configs/SampleConfig.json", R"({"Count": 30})");
        assets.Write("Configs/Renamed.json", R"({"$type": "SampleConfig", "Count": 31})");
        assets.Write("Configs/Stranger.json", R"({"Count": 1})");
        Engine::Log::SetConsoleEnabled(false);
    }
    ~ConfigsInstallerFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // Replaces the file at the path the remote config reads, inside the same data directory that
    // StartUp receives.
    void WriteRemote(const std::string& json) const {
        Engine::Testing::WriteFile(data / "remote-config.json", json);
    }

    TestSupport::TempAssetDir assets;
    Engine::Testing::TempDirectory data;
    Engine::LogCapture log;
};

TEST_F(ConfigsInstallerFixture, BindsEveryConfigAssetUnderItsTypeAndAsIConfigInFileOrder) {
    StartUp run(assets.path(), data.path(), {});
    auto& container = run.context.container();
    auto all = container.ResolveAll<IConfig>();
    std::vector<std::string> names;
    for (const auto& config : all) names.push_back(config->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"FeaturesConfig", "Renamed", "SampleConfig"}));
    EXPECT_EQ(container.Resolve<FeaturesConfig>()->ShopUnlockAtLevel, 20);
    // Compares pointers, not values: the typed binding and the IConfig binding must yield one
    // object, or an applied value would show in one and not the other.
    EXPECT_EQ(std::static_pointer_cast<IConfig>(container.Resolve<FeaturesConfig>()), all[0]);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error,
                                     "[ConfigsInstaller] Configs/Stranger.json is of no known config type"));
    EXPECT_TRUE(container.signalBus().IsDeclared<ConfigsApplied>());
}

TEST_F(ConfigsInstallerFixture, ARemoteOverrideIsAppliedAndCachedAndALaterRunWithoutItUsesTheCache) {
    WriteRemote(R"({"FeaturesConfig": {"ShopUnlockAtLevel": 3}})");
    {
        StartUp run(assets.path(), data.path(), {});
        run.Start();
        ASSERT_TRUE(run.journal->done);
        EXPECT_EQ(run.journal->configsApplied, 1);
        // The asset holds 20 and 9, but the result is 3 and 4: a remote value replaces the config
        // as a whole and is not merged over the asset.
        EXPECT_EQ(run.features()->ShopUnlockAtLevel, 3);
        EXPECT_EQ(run.features()->GodsUnlockAtLevel, 4);  // not in the remote JSON: the class default
        EXPECT_TRUE(run.features()->Applied());
        // The cache is JSON text stored as one string, and the Value inside it is again a string
        // of JSON, hence the comparison with text instead of an object.
        const auto cache = nlohmann::json::parse(run.prefs->GetString("configs.cache"));
        EXPECT_EQ(cache["Cache"]["FeaturesConfig"]["Value"], R"({"ShopUnlockAtLevel":3})");
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "FBRC FetchAsync called"));
        EXPECT_TRUE(
            log.Contains(Engine::LogLevel::Info, "<color=yellow>Keys from FBRC</color>: FeaturesConfig"));
        // The second run creates its own Prefs from the same file, so the cache must be on disk
        // before this one ends.
        ASSERT_TRUE(run.prefs->Save());
    }
    // With the remote file gone, the cache is the one place left that can give 3; the asset would
    // give 20.
    std::filesystem::remove(data / "remote-config.json");
    StartUp again(assets.path(), data.path(), {});
    again.Start();
    ASSERT_TRUE(again.journal->done);
    EXPECT_EQ(again.features()->ShopUnlockAtLevel, 3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "<color=yellow>Keys from FBRC</color>: "));
}

// The limit counts from the start of the fetch. Counted from the start of the apply at second 1,
// it would end near second 6 and fail the upper bound of 5.1.
TEST_F(ConfigsInstallerFixture, AnEightSecondFetchHoldsTheApplyOnlyUntilTheFiveSecondLimit) {
    WriteRemote(R"({"FeaturesConfig": {"ShopUnlockAtLevel": 3}})");
    Platform::RemoteConfigSettings slow;
    slow.latencySeconds = 8.0f;
    StartUp run(assets.path(), data.path(), slow);
    run.Start();
    ASSERT_TRUE(run.journal->done);
    EXPECT_NEAR(run.journal->applyStartedAt, 1.0, 0.05);
    // The apply waited from second 1 to second 5, then activated without the new values.
    EXPECT_GE(run.journal->doneAt, 5.0);
    EXPECT_LT(run.journal->doneAt, 5.1);
    EXPECT_EQ(run.features()->ShopUnlockAtLevel, 20);
    EXPECT_TRUE(run.features()->Applied());
    EXPECT_EQ(run.journal->configsApplied, 1);
}

TEST_F(ConfigsInstallerFixture, MalformedOrFailingRemoteValuesNeverHoldTheStartUp) {
    struct Case {
        const char* name;
        const char* remote;
        bool failFetch;
    };
    // The first four break the value or the file. The last has a good value of 2 but a failing
    // fetch, so ending at 20 shows that nothing slipped through.
    const Case cases[] = {
        {"malformed value", R"({"FeaturesConfig": "{\"ShopUnlockAtLevel\": "})", false},
        {"value of the wrong kind", R"({"FeaturesConfig": {"ShopUnlockAtLevel": "high"}})", false},
        {"bad meta", R"({"FeaturesConfig": "{\"ShopUnlockAtLevel\": 2}_meta:"})", false},
        {"malformed file", R"({"FeaturesConfig": )", false},
        {"failed fetch", R"({"FeaturesConfig": {"ShopUnlockAtLevel": 2}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRemote(c.remote);
        Platform::RemoteConfigSettings remote;
        remote.failFetch = c.failFetch;
        StartUp run(assets.path(), data.path(), remote);
        run.Start();
        ASSERT_TRUE(run.journal->done);
        EXPECT_EQ(run.journal->configsApplied, 1);
        EXPECT_EQ(run.features()->ShopUnlockAtLevel, 20);
        EXPECT_TRUE(run.features()->Applied());
        // The wait command alone takes one second, which leaves half a second for everything else.
        EXPECT_LT(run.journal->doneAt, 1.5);  // nothing waited for the time limit
    }
}

TEST_F(ConfigsInstallerFixture, WithTheSwitchOffNothingIsFetchedOrCached) {
    WriteRemote(R"({"FeaturesConfig": {"ShopUnlockAtLevel": 3}})");
    StartUp run(assets.path(), data.path(), {});
    // Must come before Start, because the fetch command runs as soon as Go is fired.
    run.context.container().Resolve<Availability::FetcherAvailability>()->Toggle(false);
    run.Start();
    ASSERT_TRUE(run.journal->done);
    EXPECT_EQ(run.features()->ShopUnlockAtLevel, 20);
    EXPECT_FALSE(run.prefs->HasKey("configs.cache"));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "FBRC FetchAsync called"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Remote configs fetch is disabled"));
}

TEST_F(ConfigsInstallerFixture, TheInitializerRegistersTheConvertersInOrderAfterAFrame) {
    StartUp run(assets.path(), data.path(), {});
    // A separate installer from the one in the context; its initializer gets its dependencies from
    // the run's container through Inject, which must precede Prepare.
    ConfigsInstaller installer;
    auto initializer = installer.moduleInitializer();
    run.context.container().Inject(*initializer);
    Engine::Task<void> prepare = initializer->Prepare();
    auto registry = run.context.container().Resolve<JsonConvertersRegistry>();
    // Checked before any frame has run: Prepare registers the converters up front and then
    // suspends, so its task completes only after the next frame.
    ASSERT_EQ(registry->Converters().size(), 13u);
    std::vector<std::string> types;
    for (const auto& converter : registry->Converters()) types.emplace_back(converter->TypeName());
    EXPECT_EQ(types, (std::vector<std::string>{"Vector2", "Vector2Int", "Vector3Int", "Vector4", "Color",
                                               "Color32", "Quaternion", "Rect", "RectInt", "Bounds",
                                               "BoundsInt", "LayerMask", "Gradient"}));
    EXPECT_FALSE(prepare.IsCompleted());
    run.world.Frame();
    EXPECT_TRUE(prepare.IsCompletedSuccessfully());
}

}  // namespace ConfigsInstallerTest
