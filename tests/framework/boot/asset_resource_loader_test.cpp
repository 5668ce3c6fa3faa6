/*
 * Checks that settings bound with FromResourceSettings are read from JSON files through the asset
 * loader, over the defaults in the struct. The fixture binds the loader in the container, and each
 * test then binds and resolves the settings.
 */
#include "framework/boot/asset_resource_loader.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/binder_extensions.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace AssetResourceLoaderTest {

struct WalletSettings {
    int StartGold = 10;
    std::string Currency = "Gold";
    void Visit(Engine::FieldVisitor& v) {
        // The names are the keys in the JSON. A key that is absent leaves the member's initial
        // value, as Currency does in the first test.
        v.Field("StartGold", StartGold);
        v.Field("Currency", Currency);
    }
};

class AssetResourceLoaderFixture : public testing::Test {
protected:
    AssetResourceLoaderFixture() : store(dir.path()) {
        container.Bind<Engine::IResourceLoader>().FromInstance(
            std::make_shared<Bowfolk::AssetResourceLoader>(store));
    }
    // Declared before the store, which is built from its path.
    TestSupport::TempAssetDir dir;
    Engine::AssetStore store;
    Engine::DiContainer container;
    Engine::LogCapture capture;
};

TEST_F(AssetResourceLoaderFixture, ReadsTheAssetsFieldsOverTheDefaults) {
    // The store already exists here; the file only has to be in place before the settings are
    // resolved.
    dir.Write("Settings/WalletSettings.json", R"({"StartGold": 25})");
    Thornvale::Core::FromResourceSettings(container.Bind<WalletSettings>());
    const auto settings = container.Resolve<WalletSettings>();
    EXPECT_EQ(settings->StartGold, 25);
    EXPECT_EQ(settings->Currency, "Gold");
}

TEST_F(AssetResourceLoaderFixture, AMissingAssetIsAnErrorNamingTheFileAndDefaultsAreUsed) {
    Engine::Log::SetConsoleEnabled(false);
    // The second argument is a folder, to which the type's name is added: the file looked for is
    // Settings/Wallet/WalletSettings.json.
    Thornvale::Core::FromResourceSettings(container.Bind<WalletSettings>(), "Settings/Wallet");
    const auto settings = container.Resolve<WalletSettings>();
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(settings->StartGold, 10);
    EXPECT_TRUE(
        capture.ContainsFragment(Engine::LogLevel::Error, "[Resources] Settings/Wallet/WalletSettings.json"));
}

}  // namespace AssetResourceLoaderTest
