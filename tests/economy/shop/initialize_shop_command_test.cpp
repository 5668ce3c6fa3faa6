// The start-up load takes each catalogue asset alone, so one broken asset never stops it.
#include "economy/shop/initialize_shop_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "economy/shop/buyer.h"
#include "economy/shop/resources_searcher.h"
#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "tests/economy/shop/shop_test_support.h"

namespace {

using namespace Thornvale::Shop;

// Takes no payment and reports success at once. The load test needs it only as a buyer typed on
// the Gems currency; no test here makes a purchase.
class GemsBuyer final : public Buyer<ShopTesting::Gems, TransactionInfo> {
public:
    bool CanBuy(const ResolvedPricing&) override { return true; }

protected:
    void Buy(const std::shared_ptr<ResolvedPurchase>& p,
             const std::shared_ptr<const TransactionInfo>&) override {
        OnItemBoughtSucceeded(p);
    }
};

// The parent folders come first because an ofstream does not create them. The temporary stream
// closes at the end of its statement, so the text is on disk before the asset store looks for it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Six item files and two currency files go in; Pack, Zeta and Gems must come out. The command
// still has to end as completed.
TEST(InitializeShopCommandTest, BrokenAssetsAreSkippedOneByOneAndTheStepAlwaysGoesOn) {
    ShopTesting::ShopFixture fixture;
    Engine::Testing::TempDirectory data;
    const auto items = data.path() / "Shop/Items";
    const auto currencies = data.path() / "Shop/Currencies";
    Write(items / "Pack.json",
          R"({"$type": "CountingItem", "id": "pack", "Pricings": [{"Currency": "Gems", "Price": 5}]})");
    Write(items / "Stray.json", R"({"$type": "Gems", "Name": "G"})");          // a currency among items
    Write(items / "Unnamed.json", R"({"$type": "CountingItem", "id": ""})");   // no id
    // Shares its id with Pack. The checks below expect the entry under "pack" to be the asset
    // named Pack, so the later name loses and does not overwrite the first.
    Write(items / "Twin.json", R"({"$type": "CountingItem", "id": "pack"})");  // repeated id
    // Sorts by name after each of the broken items, so finding it loaded shows that the load went
    // on past them.
    Write(items / "Zeta.json", R"({"$type": "CountingItem", "id": "zeta"})");
    Write(items / "Torn.json", R"({"$type": "CountingItem", "id": )");  // unreadable
    Write(currencies / "Gems.json", R"({"$type": "Gems", "Name": "G"})");
    Write(currencies / "MoreGems.json", R"({"$type": "Gems", "Name": "G2"})");  // second of one class

    auto types = std::make_shared<ShopAssetTypeRegistry>();
    // The strings given here are the ones the files carry in "$type"; each links that text to the
    // class to create.
    types->RegisterItem<ShopTesting::CountingItem>("CountingItem")
        .RegisterCurrency<ShopTesting::Gems>("Gems");
    Engine::AssetStore store(data.path());

    auto command = std::make_shared<InitializeShopCommand>();
    command->ScriptableObjectSearcher = std::make_shared<ResourcesSearcher>(store, types);
    command->CurrenciesStorage = std::make_shared<ShopCurrenciesStorage>();
    command->ItemsStorage = std::make_shared<ShopItemsStorage>();
    auto buyer = std::make_shared<GemsBuyer>();
    // The buyer must look at the same storage that the command fills. With a storage of its own it
    // would not see the loaded Gems asset, which AcceptCurrency is asked about below.
    buyer->CurrenciesStorage = command->CurrenciesStorage;
    command->Buyers = {buyer};
    // The fixture owns the preferences and the clock, so both pointers get a deleter that does
    // nothing; the default one would delete objects that are not theirs. The fixture is declared
    // before the command and so outlives it.
    command->Preferences = std::shared_ptr<Engine::Prefs>(fixture.prefs.get(), [](Engine::Prefs*) {});
    command->TimeService = std::shared_ptr<const Thornvale::Time::ITimeService>(&fixture.clock, [](auto*) {});

    Engine::LogCapture log;
    auto run = command->ExecuteAsync();
    // No frame is run here, so the command has to finish within the call itself. The storages are
    // read straight after.
    ASSERT_TRUE(run.IsCompletedSuccessfully());

    const auto& loaded = command->ItemsStorage->ShopItems();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at("pack")->assetName, "Pack");
    EXPECT_TRUE(command->ItemsStorage->initialized());
    ASSERT_EQ(command->CurrenciesStorage->Currencies().size(), 1u);
    auto gems = command->CurrenciesStorage->CurrencyFor<ShopTesting::Gems>();
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->Name, "G");
    // Compares pointers: the price must hold the very object in the currency storage. "Gems" in
    // Pack.json is not the currency's Name, which is "G".
    EXPECT_EQ(loaded.at("pack")->Pricings.at(0).Currency, gems) << "prices name their currency asset";
    EXPECT_TRUE(buyer->AcceptCurrency(gems.get()));
    // Two items are loaded, but Zeta has no Pricings, so only Pack is sold for gems.
    EXPECT_EQ(command->ItemsStorage->ItemsFor(*gems).size(), 1u);

    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Shop/Items/Stray' (class Gems)"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Unnamed' has no id"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Twin' repeats the id 'pack'"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "('G2') is skipped"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[InitializeShopCommand] Loaded 2 shop items and 1 currencies; 1 buyers ready"));
}

TEST(InitializeShopCommandTest, WithoutTheShopModuleTheStepLogsAndGoesOn) {
    // None of the command's dependencies is set. It must report that and still return a completed
    // result, so that the start-up steps after it can run.
    auto command = std::make_shared<InitializeShopCommand>();
    Engine::LogCapture log;
    EXPECT_TRUE(command->ExecuteAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "not installed"));
}

// Ticking and disposing must both cope with a storage that was not given any items, and neither
// may mark it as initialized.
TEST(ShopItemsStorageTest, TickBeforeTheLoadChangesNothing) {
    ShopItemsStorage storage;
    storage.Tick();
    storage.Dispose();
    EXPECT_FALSE(storage.initialized());
    EXPECT_TRUE(storage.ShopItems().empty());
}

}  // namespace
