#pragma once
// The screen framework's test world with the economy's and the game screens' components and
// the shipped currency display data bound, so the game's screens open from their real templates.
#include <memory>

#include "economy/economy_registration.h"
#include "economy/wallet/currency_data_collection.h"
#include "engine/assets/asset_store.h"
#include "engine/serialization/json_reader.h"
#include "framework/boot/world_template_instantiator.h"
#include "meta/features/screen_access/hero_screen_access.h"
#include "meta/features/screen_access/screen_access.h"
#include "screens/screens_registration.h"
#include "tests/framework/ui/screen_test_world.h"

namespace GameScreenTest {

struct GameScreenWorld : ScreenTest::ScreenWorld {
    GameScreenWorld() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        // The tab bar links each tab to its screen access.
        registry.Register<Thornvale::Bowfolk::UI::BattleScreenAccess>();
        registry.Register<Thornvale::Bowfolk::UI::ShopScreenAccess>();
        registry.Register<Thornvale::Bowfolk::UI::HeroScreenAccess>();
        registry.Register<Thornvale::Bowfolk::UI::GodsScreenAccess>();
        registry.Register<Thornvale::Bowfolk::UI::SkinsScreenAccess>();
        const std::filesystem::path source = TestSupport::DataSource();
        std::filesystem::create_directories(assets.path() / "Settings");
        std::filesystem::copy(source / "Settings" / "Wallet", assets.path() / "Settings" / "Wallet",
                              std::filesystem::copy_options::recursive);
        auto document = world.GetOrCreateSystem<Engine::AssetStore>().LoadJson(
            Thornvale::Wallet::CurrencyDataCollection::kAssetName);
        EXPECT_TRUE(document);
        if (document) {
            Engine::JsonReader reader(*document);
            currenciesData->Visit(reader);
        }
        container.Bind<Thornvale::Wallet::CurrencyDataCollection>().FromInstance(currenciesData);
        // The chest screen makes its chest model and cards from templates through the container.
        container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
    }

    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currenciesData =
        std::make_shared<Thornvale::Wallet::CurrencyDataCollection>();
};

}  // namespace GameScreenTest
