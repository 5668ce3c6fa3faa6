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
#include "tests/persistence/saves/saves_only_game.h"

namespace {

using namespace SkinsTesting;

// Hands out one catalogue, as the settings step would after loading it.
class OneCatalogue final : public Thornvale::Settings::ISettingsProvider {
public:
    // Keeps a share of the catalogue, so the setups live at least as long as this provider does.
    explicit OneCatalogue(std::shared_ptr<SkinsSettings> settings) : settings_(std::move(settings)) {}
    Engine::Task<void> Load() override { return Engine::Task<void>::CompletedTask(); }
    std::shared_ptr<Thornvale::Settings::Settings> Get(std::type_index type) const override {
        // Matches the exact type only. Asking for any other settings type gives null, not a
        // default object.
        return type == typeid(SkinsSettings) ? settings_ : nullptr;
    }

private:
    std::shared_ptr<SkinsSettings> settings_;
};

// The save machinery and the skins rows of the game, over one data folder.
class SkinsGame final : public SaveTesting::SavesOnlyGame {
public:
    // The lambda captures the settings pointer by value, so the catalogue stays alive for as long
    // as the base class holds on to the lambda.
    SkinsGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
              std::shared_ptr<SkinsSettings> settings)
        : SavesOnlyGame(dataDir, assets, [settings](Engine::DiContainer& c) {
              c.Bind<Thornvale::Settings::ISettingsProvider>().FromInstance(
                  std::make_shared<OneCatalogue>(settings));
              Bowfolk::BindSkins(c);
          }) {
        // Runs after the base constructor has finished. The late step is driven by hand here, and
        // the tests read the service only once it is done.
        for (const auto& late : container().ResolveAll<Thornvale::Core::ILateInitializable>())
            late->LateInitialize();
        service = container().Resolve<SkinsService>();
        // Compares addresses: if the interface and the class were bound to separate instances,
        // this would stay false and the test would stop early.
        interfaceIsTheService = container().Resolve<ISkinsService>().get() == service.get();
    }
    // Waits while the base object is still whole, then lets go of the service before the base
    // destructor runs.
    ~SkinsGame() override {
        WaitForWrites();
        service.reset();
    }

    std::shared_ptr<SkinsService> service;
    bool interfaceIsTheService = false;
};

TEST(SkinsSave, TheCollectionIsSavedAndTakenBackOnTheNextStart) {
    SaveTesting::SaveFolders folders;
    auto& data = folders.data;
    auto& assets = folders.assets;
    auto settings = std::make_shared<SkinsSettings>();
    settings->ColorSkins().push_back(MakeSetup<ColorSkinSetup>({.id = "BlueSkin", .isDefault = true}));
    // With no target given it is unlocked from the start, which ActivateSkin needs.
    settings->ColorSkins().push_back(MakeSetup<ColorSkinSetup>({.id = "GreenSkin", .price = 10}));
    settings->ArmamentSkins().push_back(MakeSetup<ArmamentSkinSetup>({.id = "Archer", .isDefault = true}));
    {
        // The inner scope ends the first game, destructor included, before the second one opens
        // the same folder.
        SkinsGame game(data.path() / "player", assets.path(), settings);
        ASSERT_TRUE(game.started);
        ASSERT_TRUE(game.interfaceIsTheService);
        ASSERT_EQ(game.service->ColorSkins().size(), 2u);
        // A plain pointer into the service's list, valid only while this game lives.
        ISkin* green = game.service->ColorSkins()[1].get();
        // Set on the skin itself, so the record has to pick up the skin's state when it is
        // written.
        green->SetBought(true);
        green->SetAdsWatchCount(1);
        game.service->ActivateSkin(green);
        ASSERT_TRUE(game.WaitForWrites());
    }
    // The catalogue still names BlueSkin as the default, so GreenSkin being worn here can come
    // only from the record.
    SkinsGame next(data.path() / "player", assets.path(), settings);
    ASSERT_TRUE(next.started);
    ASSERT_NE(next.service->ActiveColorSkin(), nullptr);
    EXPECT_EQ(next.service->ActiveColorSkin()->ID(), "GreenSkin");
    EXPECT_TRUE(next.service->ActiveColorSkin()->Bought());
    EXPECT_EQ(next.service->ActiveColorSkin()->AdsWatchCount(), 1);
}

}  // namespace
