// Chests are rolled, credited in one transaction and announced before any card is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "economy/chests/chest_loot_provider.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/chest_setup_loader.h"
#include "economy/contracts/currencies.h"
#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Bowfolk;
using Thornvale::Wallet::CurrencyInstance;
using Thornvale::Wallet::Gem;
using Thornvale::Wallet::Gold;

// Chest loot is followed here from the authored asset to the wallet. The loader turns JSON into a
// chest setup, the provider rolls a count for each loot entry, and the coordinator credits the
// roll and then sends its signal. The tests use ranges one wide wherever an exact amount matters,
// because the upper bound is excluded. Loader tests run both on the shipped chests and on small
// folders written for the purpose, where bad entries must cost an error and not the whole chest.
ChestSetup Chest(LootSetup entry) {
    return ChestSetup{"Test", ChestType::Big, "", {entry}};
}

TEST(ChestLootProviderTest, RollsCutToTheRoundValueAndScaleByTheLand) {
    struct Case {
        const char* name;
        int32_t min, max, round;
        bool scaled;
        int32_t land;
        std::set<int32_t> allowed;
    };
    // A roll is cut down to a multiple of the round value: 7 by 5 gives 5, and 7 by 10 gives 0.
    // The land counts from zero, so land 2 multiplies by three (40 becomes 120) and land 1
    // doubles; 2000000000 doubled would overflow and stops at 2147483647.
    const Case cases[] = {
        {"multiples of 5, upper bound excluded", 10, 50, 5, false, 0, {10, 15, 20, 25, 30, 35, 40, 45}},
        {"(7, 8) by 5", 7, 8, 5, false, 0, {5}},
        {"(7, 8) by 10", 7, 8, 10, false, 0, {0}},
        {"round 0", 10, 50, 0, false, 3, {0}},
        {"negative round cuts like its size", 7, 8, -5, false, 0, {5}},
        {"third land triples", 40, 41, 10, true, 2, {120}},
        {"scaling stops at the largest int", 2000000000, 2000000001, 1, true, 1, {2147483647}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChestLootProvider provider(
            std::make_shared<Engine::Random>(7), [&] { return c.land; }, nullptr);
        const auto chest = Chest({&CurrencyInstance<Gold>(), c.min, c.max, c.round, c.scaled});
        std::set<int32_t> seen;
        // The sets are compared whole, so a value that never comes up fails as surely as one that
        // should not. With a fixed seed and 400 rolls over at most eight values, the outcome is
        // the same on every run.
        for (int i = 0; i < 400; ++i) seen.insert(provider.CalculateLootResult(chest).Loots.at(0).Count);
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST(ChestLootProviderTest,
     IslandRollAsksTheBalanceSkipsLootWithoutCurrencyAndReversedRangesUseTheLowerBound) {
    // The balance function turns 10 into 27, which is cut by 5 to 25. Land 5 would multiply by six
    // in an ordinary roll, so 25 also shows that the island roll leaves the land out.
    ChestLootProvider provider(
        std::make_shared<Engine::Random>(3), [] { return 5; },
        [](const Thornvale::Wallet::ICurrencyType&, int32_t d) { return d * 2.7f; });
    ChestSetup chest{"Island",
                     ChestType::Regular,
                     "",
                     {{nullptr, 1, 2, 1, true}, {&CurrencyInstance<Gold>(), 10, 11, 5, true}}};
    const auto island = provider.CalculateIslandChestResult(chest);
    ASSERT_EQ(island.Loots.size(), 1u);
    EXPECT_EQ(island.Loots[0].Count, 25) << "27 cut to 25, not scaled by the land";
    EXPECT_EQ(provider.CalculateLootResult(chest).Loots.size(), 2u) << "the ordinary roll keeps every entry";

    Engine::LogCapture log;
    // With the lower bound above the upper one there is no range to roll in, so the count is the
    // lower bound, 30, and an error names the chest and both numbers.
    const auto reversed = provider.CalculateLootResult(Chest({&CurrencyInstance<Gem>(), 30, 10, 1, false}));
    EXPECT_EQ(reversed.Loots.at(0).Count, 30);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Test' has the reversed range (30, 10)"));
}

TEST(ChestOpeningCoordinatorTest, TheLootIsCreditedAndAnnouncedWithinTheOpeningCall) {
    WalletTesting::WalletFixture wallet;
    auto bus = std::make_shared<Engine::SignalBus>();
    // The signal has to be declared on the bus before it is subscribed to or sent.
    bus->DeclareSignal<ChestOpened>();
    // No entry of this chest is scaled and no island roll is made, so the provider gets by without
    // a land or a balance function.
    auto provider =
        std::make_shared<ChestLootProvider>(std::make_shared<Engine::Random>(1), nullptr, nullptr);
    ChestOpeningCoordinator coordinator(provider, wallet.wallet, bus);
    ChestSetup chest{"Shop",
                     ChestType::Mega,
                     "",
                     {{&CurrencyInstance<Gold>(), 100, 101, 1, false},
                      {&CurrencyInstance<Gem>(), 7, 8, 1, false},
                      {nullptr, 3, 4, 1, false}}};
    // Starts at a value no wallet holds, so a signal that never came can not pass for one that saw
    // the credit.
    int goldAtSignal = -1;
    int screensAsked = 0;
    auto opened = bus->Subscribe<ChestOpened>([&](const ChestOpened& s) {
        EXPECT_EQ(s.Type, ChestType::Mega);
        EXPECT_EQ(s.Source, ChestOpenSource::Shop);
        // The wallet is read inside the handler, which fixes the order: the credit must be done by
        // the time the signal arrives.
        goldAtSignal = wallet.wallet->GetAmountOf<Gold>().Value();
    });
    auto screen = coordinator.StartOpenEvent().Subscribe(
        [&](ChestType, const LootResult& loot, ChestOpenSource) { screensAsked += loot.Loots.size() == 3; });
    // Writes made before the opening are taken off the counter, so the count below is the chest's
    // alone.
    wallet.writes.Take();
    const LootResult loot = coordinator.StartOpen(chest, ChestOpenSource::Shop);
    EXPECT_EQ(screensAsked, 1);
    EXPECT_EQ(goldAtSignal, 300) << "the signal comes after the credit";
    // The fixture's wallet starts with 200 gold and 20 gems; the chest adds exactly 100 and 7.
    EXPECT_EQ(wallet.wallet->GetAmountOf<Gold>().Value(), 300);
    EXPECT_EQ(wallet.wallet->GetAmountOf<Gem>().Value(), 27);
    EXPECT_EQ(wallet.writes.Take(), 1) << "one preferences write for the whole chest";
    EXPECT_EQ(loot.Loots.at(2).Count, 3) << "loot without a currency is shown, not credited";
}

}  // namespace

namespace {

// The environment variable names the data folder; without it, "data" is taken relative to the
// working directory of the test run.
std::filesystem::path DataDirectory() {
    const char* source = std::getenv("BOWFOLK_DATA_SOURCE");
    return source ? std::filesystem::path(source) : std::filesystem::path("data");
}

TEST(ChestSetupLoaderTest, TheThreeAuthoredChestsGiveGoldAndGemsAndTheLargerOnesMore) {
    Engine::AssetStore store(DataDirectory());
    auto currencies = WalletTesting::GameCurrencies();
    struct Case {
        const char* name;
        ChestType type;
        size_t entries;
        bool davizer;
    };
    const Case cases[] = {{"Settings/Chests/Regular", ChestType::Regular, 2, false},
                          {"Settings/Chests/Big", ChestType::Big, 3, true},
                          {"Settings/Chests/Mega", ChestType::Mega, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        auto chest = LoadChestSetup(store, c.name, *currencies);
        ASSERT_TRUE(chest);
        EXPECT_EQ(chest->chestType, c.type);
        ASSERT_EQ(chest->Loot.size(), c.entries);
        // Currencies are compared by address, so the loader and the test must use the same
        // factory.
        EXPECT_EQ(chest->Loot[0].Currency, &currencies->TypeOf<Gold>());
        EXPECT_EQ(chest->Loot[1].Currency, &currencies->TypeOf<Gem>());
        for (const auto& entry : chest->Loot) {
            EXPECT_TRUE(entry.Currency);
            EXPECT_LT(entry.CountMin, entry.CountMax);
        }
        // The size is checked first, so the regular chest with its two entries is never read at
        // index 2.
        EXPECT_EQ(c.davizer, c.entries > 2 && chest->Loot[2].Currency ==
                                                  &currencies->TypeOf<Thornvale::Wallet::Davizer>());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    }
}

// A data folder holding one chest asset, "Settings/Chests/Test", with these loot entries.
struct ChestFolder {
    // The entries are pasted in as raw JSON between the brackets, so a test can write entries that
    // are malformed on purpose.
    explicit ChestFolder(const std::string& loot) {
        std::filesystem::create_directories(dir.path() / "Settings/Chests");
        Engine::Testing::WriteFile(dir.path() / "Settings/Chests/Test.json",
                                   R"({"chestType": "Big", "Loot": [)" + loot + "]}");
    }
    // Each load opens a new store on the folder, but the currencies belong to the folder object,
    // which has to stay alive while the chest's currency pointers are compared.
    std::optional<ChestSetup> Load() {
        Engine::AssetStore store(dir.path());
        return LoadChestSetup(store, "Settings/Chests/Test", *currencies);
    }
    Engine::Testing::TempDirectory dir;
    std::shared_ptr<Thornvale::Wallet::CurrencyFactory> currencies = WalletTesting::GameCurrencies();
};

TEST(ChestSetupLoaderTest, AnEntryWithACountOutOfRangeIsOneErrorNamingItAndTheChestGivesItsOtherEntries) {
    struct Case {
        const char* entry;
        const char* field;
    };
    // Each entry breaks one rule: a negative count, a count above the 32-bit range, a number given
    // as a string, a count that is no object, or a round value whose size, 2147483648, does not
    // fit in 32 bits. The second text is what the error must quote, with 1e10 printed as a
    // floating-point number.
    const Case cases[] = {
        {R"({"Currency": "Gold", "Count": {"x": -500, "y": -100}})", "Loot[0].Count.x -500"},
        {R"({"Currency": "Gold", "Count": {"x": 1, "y": 3000000000}})", "Loot[0].Count.y 3000000000"},
        {R"({"Currency": "Gold", "Count": {"x": 1e10, "y": 2e10}})", "Loot[0].Count.x 10000000000.0"},
        {R"({"Currency": "Gold", "Count": {"x": "100", "y": 200}})", "Loot[0].Count.x \"100\""},
        {R"({"Currency": "Gold", "Count": 100})", "Loot[0].Count 100"},
        {R"({"Currency": "Gold", "Count": {"x": 1, "y": 2}, "RoundValue": -2147483648})",
         "Loot[0].RoundValue -2147483648"},
        {"5", "Loot[0], which is not an object"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        // A good gem entry follows the bad one, to show that reading goes on after the error.
        ChestFolder folder(std::string(k.entry) +
                           R"(, {"Currency": "Gem", "Count": {"x": 7, "y": 8}, "RoundValue": 1})");
        Engine::LogCapture log;
        Engine::Log::SetConsoleEnabled(false);
        const std::optional<ChestSetup> chest = folder.Load();
        // The console comes back on before the assertions: a failed ASSERT leaves the test at once
        // and would keep it silent for later tests.
        Engine::Log::SetConsoleEnabled(true);
        ASSERT_TRUE(chest);
        ASSERT_EQ(chest->Loot.size(), 1u);
        EXPECT_EQ(chest->Loot[0].Currency, &folder.currencies->TypeOf<Gem>());
        EXPECT_EQ(chest->Loot[0].CountMin, 7);
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        const std::string line = log.Lines(Engine::LogLevel::Error).front();
        EXPECT_NE(line.find("[ChestSetup] The chest asset Settings/Chests/Test"), std::string::npos) << line;
        EXPECT_NE(line.find(k.field), std::string::npos) << line;
    }
}

TEST(ChestSetupLoaderTest, AChestListingMoreEntriesThanAnyChestNeedsUsesTheFirst256WithOneError) {
    std::string loot;
    // Entry i has the range (i, i + 1), so its lower bound tells which entry it is. The 257
    // entries run from 0 to 256, and the last one kept must be 255.
    for (int i = 0; i < 257; ++i)
        loot += std::string(i ? ", " : "") + R"({"Currency": "Gold", "Count": {"x": )" + std::to_string(i) +
                ", \"y\": " + std::to_string(i + 1) + "}}";
    ChestFolder folder(loot);
    Engine::LogCapture log;
    Engine::Log::SetConsoleEnabled(false);
    const std::optional<ChestSetup> chest = folder.Load();
    Engine::Log::SetConsoleEnabled(true);
    ASSERT_TRUE(chest);
    ASSERT_EQ(chest->Loot.size(), 256u);
    EXPECT_EQ(chest->Loot.back().CountMin, 255) << "the entries in their order, the last one left out";
    // One error stands for the whole surplus, however many entries are dropped.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "lists 257 loot entries; only the first 256"));
}

}  // namespace
