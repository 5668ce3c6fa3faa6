/*
 * Loads settings assets from a temporary asset folder through both loaders, the provider and
 * finally the start-up command in a container. The loaders turn the files under the configured
 * paths into typed objects, the provider keys these by type, and each ISettingsInstance hands out
 * the object of its own type. SettingsFixture prepares the files and the store, and
 * SettingsStepFixture adds the container, where firing Go runs the load. The tests cover the order
 * of the assets, the time of delivery and what remains after a failure.
 */
#include "persistence/settings/settings_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "persistence/settings/addressables_loader.h"
#include "persistence/settings/initialize_settings_command.h"
#include "persistence/settings/resources_loader.h"
#include "persistence/settings/settings_config.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings_installer.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace SettingsTest {

using namespace Thornvale::Settings;

class PeekSettings final : public TypedSettings<PeekSettings> {
public:
    static constexpr std::string_view kTypeName = "PeekSettings";
    // The default differs from the 2.5 in the asset, so a test can tell a loaded object from a
    // merely constructed one.
    float Duration = 1.0f;
    void Visit(Engine::FieldVisitor& v) override { v.Field("Duration", Duration); }
};

class HeroesSettings final : public TypedSettings<HeroesSettings> {
public:
    static constexpr std::string_view kTypeName = "HeroesSettings";
    std::vector<std::string> Heroes;
    void Visit(Engine::FieldVisitor& v) override { v.Field("Heroes", Heroes); }
};

// A settings class nobody registered: its assets are not settings.
class UnlistedSettings final : public TypedSettings<UnlistedSettings> {
public:
    static constexpr std::string_view kTypeName = "UnlistedSettings";
    void Visit(Engine::FieldVisitor&) override {}
};

// Carries no data. Firing it is how the tests run InitializeSettingsCommand.
struct Go {};

std::shared_ptr<SettingsTypeRegistry> Types() {
    auto types = std::make_shared<SettingsTypeRegistry>();
    types->Register<PeekSettings>().Register<HeroesSettings>();
    return types;
}

// Runs at most 60 frames, so a task that never ends gives false. A task that is already complete
// costs no frame.
template <typename T>
bool Finish(Engine::World& world, const Engine::Task<T>& task) {
    for (int i = 0; i < 60 && !task.IsCompleted(); ++i) world.Frame();
    return task.IsCompleted();
}

class SettingsFixture : public testing::Test {
protected:
    SettingsFixture() {
        Engine::Log::SetConsoleEnabled(false);
        // The three files cover the ways an asset is recognised: this one by its file name,
        // Heroes.json by its $type member, and Wallet.json by neither, so it is passed over.
        assets.Write("Settings/PeekSettings.json", R"({"Duration": 2.5})");
        assets.Write("Settings/Wallet.json", R"({"start": 10})");
        assets.Write("More/Heroes.json", R"({"$type": "HeroesSettings", "Heroes": ["Merlin"]})");
        store.SetRoot(assets.path());
    }
    ~SettingsFixture() override { Engine::Log::SetConsoleEnabled(true); }

    std::shared_ptr<SettingsConfig> ConfigWith(std::vector<std::string> paths) {
        auto config = std::make_shared<SettingsConfig>();
        config->Paths = std::move(paths);
        return config;
    }

    TestSupport::TempAssetDir assets;
    Engine::World world;
    // Refers to a system owned by world, so it must stay declared after it.
    Engine::AssetStore& store = world.GetOrCreateSystem<Engine::AssetStore>();
    Engine::LogCapture log;
};

TEST_F(SettingsFixture, TheStoreLoaderReadsEachPathInOrderAndPassesOverOtherAssets) {
    Loader::ResourcesLoader loader(store, Types());
    // The paths are given in reverse alphabetical sense to the test below, with More first, so the
    // order of the results follows the request.
    auto loaded = loader.Load({"More", "Settings"});
    ASSERT_TRUE(loaded.IsCompletedSuccessfully());
    // Three files lie under the two paths, but Wallet.json is no settings asset, which leaves two.
    ASSERT_EQ(loaded.Result().size(), 2u);
    EXPECT_EQ(loaded.Result()[0]->TypeName(), "HeroesSettings");
    EXPECT_EQ(loaded.Result()[1]->TypeName(), "PeekSettings");
}

TEST_F(SettingsFixture, TheAddressableLoaderDeliversOnALaterFrame) {
    Loader::AddressablesLoader loader(store, Types());
    auto loaded = loader.Load({"Settings", "More"});
    // No frame has run yet. Unlike the store loader, this one never delivers inside the call here,
    // so a caller has to wait.
    EXPECT_FALSE(loaded.IsCompleted());
    ASSERT_TRUE(Finish(world, loaded));
    ASSERT_EQ(loaded.Result().size(), 2u);
    EXPECT_EQ(loaded.Result()[0]->TypeName(), "PeekSettings");
    // The static cast is not checked at run time. It relies on the order of the paths, which puts
    // the only asset of More at index 1.
    EXPECT_EQ(std::static_pointer_cast<HeroesSettings>(loaded.Result()[1])->Heroes,
              (std::vector<std::string>{"Merlin"}));
}

TEST_F(SettingsFixture, TheProviderKeysAssetsByExactType) {
    SettingsProvider provider(std::make_shared<Loader::ResourcesLoader>(store, Types()),
                              ConfigWith({"Settings", "More"}));
    // Before the first load a lookup gives null, and so does a type without an asset afterwards.
    EXPECT_EQ(provider.Get<PeekSettings>(), nullptr);
    ASSERT_TRUE(provider.Load().IsCompletedSuccessfully());
    ASSERT_NE(provider.Get<PeekSettings>(), nullptr);
    EXPECT_EQ(provider.Get<PeekSettings>()->Duration, 2.5f);
    EXPECT_NE(provider.Get<HeroesSettings>(), nullptr);
    EXPECT_EQ(provider.Get<UnlistedSettings>(), nullptr);
}

TEST_F(SettingsFixture, TwoAssetsOfOneTypeFailTheLoadAndNoPartialMapIsKept) {
    SettingsProvider provider(std::make_shared<Loader::ResourcesLoader>(store, Types()),
                              ConfigWith({"Settings"}));
    ASSERT_TRUE(provider.Load().IsCompletedSuccessfully());
    assets.Write("More/Peek2.json", R"({"$type": "PeekSettings", "Duration": 9})");
    // The provider uses its current Config at each Load, so the new paths count from the next call
    // on. They now hold two PeekSettings, one in each folder.
    provider.Config = ConfigWith({"More", "Settings"});
    auto load = provider.Load();
    EXPECT_TRUE(load.IsFaulted());
    (void)load.Exception();
    EXPECT_EQ(provider.Get<PeekSettings>()->Duration, 2.5f);  // the earlier map stays
    // HeroesSettings lies in More, which only the failed load covered. Null here shows that
    // nothing from that load was published, just as 2.5 and not 9 shows it for PeekSettings.
    EXPECT_EQ(provider.Get<HeroesSettings>(), nullptr);
}

// --- the start-up step in its container

class SettingsStepFixture : public SettingsFixture {
protected:
    // Builds the container in the order its parts depend on each other. The config asset is
    // written before SettingsConfig::Load reads it, the types and the config are bound before
    // SettingsInstaller uses them, and Go is declared before a command is bound to it. Passing
    // null writes no config asset at all. The initializables are called by hand, since nothing
    // else in this fixture does it.
    void Install(const char* settingsConfig) {
        if (settingsConfig) assets.Write("Configs/SettingsConfig.json", settingsConfig);
        container.SetWorld(world);
        container.Bind<SettingsTypeRegistry>().FromInstance(Types());
        container.Bind<SettingsConfig>().FromInstance(SettingsConfig::Load(store));
        SettingsInstaller installer;
        container.Install(installer);
        BindSettingsInstance<PeekSettings>(container);
        BindSettingsInstance<HeroesSettings>(container);
        container.signalBus().DeclareSignal<Go>();
        Thornvale::Core::BindSignalToCommand<Go>(container).To<InitializeSettingsCommand>();
        container.CreateEagerInstances();
        for (auto& initializable : container.ResolveAll<Engine::IInitializable>())
            initializable->Initialize();
    }
    // Null until a load has supplied the asset, so tests compare or assert the pointer before they
    // read through it.
    std::shared_ptr<PeekSettings> Peek() { return container.Resolve<ISettingsInstance<PeekSettings>>()->S(); }

    // As a member of the derived fixture it is destroyed before the world, the store and the
    // assets of the base.
    Engine::DiContainer container;
};

TEST_F(SettingsStepFixture, InstancesHoldNothingUntilTheStepLoadsThenTheirAssets) {
    Install(R"({"Location": "Resources", "Paths": ["Settings", "More"]})");
    EXPECT_EQ(Peek(), nullptr);
    container.signalBus().Fire<Go>();
    // No frame runs between Fire and this check: with the Resources location the whole load
    // happens inside the signal.
    ASSERT_NE(Peek(), nullptr);
    EXPECT_EQ(Peek()->Duration, 2.5f);
    EXPECT_NE(container.Resolve<ISettingsInstance<HeroesSettings>>()->S(), nullptr);

    // An instance made after the load finds its asset when it is initialised.
    SettingsInstance<PeekSettings> later(container.Resolve<ISettingsProvider>());
    later.Initialize();
    EXPECT_EQ(later.S(), Peek());
}

TEST_F(SettingsStepFixture, AFailedLoadIsLoggedAndTheSequenceGoesOn) {
    // Together with Settings/PeekSettings.json this makes two assets of one type, which fails the
    // load.
    assets.Write("More/Peek2.json", R"({"$type": "PeekSettings"})");
    Install(R"({"Location": "Addressables", "Paths": ["Settings", "More"]})");
    container.signalBus().Fire<Go>();
    // The Addressables loader delivers on a later frame, so the failure can't be logged before
    // some frames have run.
    for (int i = 0; i < 10; ++i) world.Frame();
    EXPECT_EQ(Peek(), nullptr);
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error,
                             "[InitializeSettingsCommand] The settings could not be loaded: two settings "
                             "assets of type PeekSettings"));
}

TEST_F(SettingsStepFixture, AnUnknownLocationBindsNoLoaderAndTheStepStillEnds) {
    Install(R"({"Location": 7})");
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error,
                                     "[SettingsInstaller] SettingsConfig names the unknown"));
    container.signalBus().Fire<Go>();
    // Without a loader the command still ends: it logs an error and leaves the instances empty.
    EXPECT_EQ(Peek(), nullptr);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[InitializeSettingsCommand]"));
}

TEST_F(SettingsStepFixture, WithoutTheConfigAssetTheStoreAndTheSettingsFolderAreUsed) {
    Install(nullptr);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Configs/SettingsConfig"));
    container.signalBus().Fire<Go>();
    // PeekSettings is there without a frame having run, which points to the store loader.
    // HeroesSettings is missing because its asset lies in More, outside the default path.
    ASSERT_NE(Peek(), nullptr);
    EXPECT_EQ(container.Resolve<ISettingsInstance<HeroesSettings>>()->S(), nullptr);
}

}  // namespace SettingsTest
