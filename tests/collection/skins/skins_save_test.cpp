// The collection as the game binds it: its record goes through the save machinery under "Skins"
// and the next start takes it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <typeindex>

#include "collection/skins/skins_bindings.h"
#include "collection/skins/skins_service.h"
#include "collection/skins/skins_settings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/project_context.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "framework/boot/i_late_initializable.h"
#include "persistence/saves/saves_installer.h"
#include "persistence/settings/isettings_provider.h"
#include "tests/collection/skins/skins_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/di/lambda_installer.h"
#include "tests/persistence/saves/save_pump.h"

namespace {

using namespace SkinsTesting;

// Hands out one catalogue, as the settings step would after loading it.
class OneCatalogue final : public Thornvale::Settings::ISettingsProvider {
public:
    explicit OneCatalogue(std::shared_ptr<SkinsSettings> settings) : settings_(std::move(settings)) {}
    Engine::Task<void> Load() override { return Engine::Task<void>::CompletedTask(); }
    std::shared_ptr<Thornvale::Settings::Settings> Get(std::type_index type) const override {
        return type == typeid(SkinsSettings) ? settings_ : nullptr;
    }

private:
    std::shared_ptr<SkinsSettings> settings_;
};

// The save machinery and the skins rows of the game, over one data folder.
class SkinsGame {
public:
    SkinsGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
              std::shared_ptr<SkinsSettings> settings) {
        Engine::WorldOptions options;
        options.clock = std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks +
                                                               1'735'689'600LL * Engine::kTicksPerSecond);
        world_ = std::make_unique<Engine::World>(options);
        world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
        context_ = std::make_unique<Engine::ProjectContext>(*world_);
        context_->AddInstaller<Thornvale::Saves::SavesInstaller>();
        context_->AddInstaller<DiTesting::LambdaInstaller>([dataDir, settings](Engine::DiContainer& c) {
            auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
            c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
            c.Bind<Engine::Prefs>().FromInstance(std::make_shared<Engine::Prefs>(dataDir / "prefs.json"));
            c.Bind<Thornvale::Settings::ISettingsProvider>().FromInstance(
                std::make_shared<OneCatalogue>(settings));
            Bowfolk::Skins::BindSkins(c);
        });
        context_->Run();
        started = SaveTesting::StartSaves(*world_, context_->container(), 200);
        for (const auto& late : context_->container().ResolveAll<Thornvale::Core::ILateInitializable>())
            late->LateInitialize();
        service = context_->container().Resolve<SkinsService>();
        interfaceIsTheService = context_->container().Resolve<ISkinsService>().get() == service.get();
    }
    ~SkinsGame() {
        SaveTesting::WaitForWrites(*world_, context_->container(), 200);
        service.reset();
        context_.reset();
        world_.reset();
    }
    bool WaitForWrites() { return SaveTesting::WaitForWrites(*world_, context_->container(), 200); }

    std::shared_ptr<SkinsService> service;
    bool started = false;
    bool interfaceIsTheService = false;

private:
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
};

TEST(SkinsSave, TheCollectionIsSavedAndTakenBackOnTheNextStart) {
    TestSupport::TempAssetDir data;
    TestSupport::TempAssetDir assets;
    std::filesystem::create_directories(data.path() / "player");
    assets.Write(
        "Settings/SaveEncryptionSettings.json",
        R"({"KeyData": "000102030405060708090a0b0c0d0e0f101112131415161718191a", "Sgs": "a0a1a2a3a4a5a6a7"})");
    assets.Write("Settings/SerializationVersion.json", R"({"currentVersion": 1, "minimumVersion": 1})");
    auto settings = std::make_shared<SkinsSettings>();
    settings->ColorSkins().push_back(MakeSetup<ColorSkinSetup>({.id = "BlueSkin", .isDefault = true}));
    settings->ColorSkins().push_back(MakeSetup<ColorSkinSetup>({.id = "GreenSkin", .price = 10}));
    settings->ArmamentSkins().push_back(MakeSetup<ArmamentSkinSetup>({.id = "Archer", .isDefault = true}));
    {
        SkinsGame game(data.path() / "player", assets.path(), settings);
        ASSERT_TRUE(game.started);
        ASSERT_TRUE(game.interfaceIsTheService);
        ASSERT_EQ(game.service->ColorSkins().size(), 2u);
        ISkin* green = game.service->ColorSkins()[1].get();
        green->SetBought(true);
        green->SetAdsWatchCount(1);
        game.service->ActivateSkin(green);
        ASSERT_TRUE(game.WaitForWrites());
    }
    SkinsGame next(data.path() / "player", assets.path(), settings);
    ASSERT_TRUE(next.started);
    ASSERT_NE(next.service->ActiveColorSkin(), nullptr);
    EXPECT_EQ(next.service->ActiveColorSkin()->ID(), "GreenSkin");
    EXPECT_TRUE(next.service->ActiveColorSkin()->Bought());
    EXPECT_EQ(next.service->ActiveColorSkin()->AdsWatchCount(), 1);
}

}  // namespace
