/*
 * Checks that a wallet balance is always usable, whatever the preferences file or the settings
 * hold. The first test writes a raw prefs.json, starts the wallet module over it, reads the
 * balance twice, adds 1 and reopens the file to see what was stored. The second builds an Account
 * directly with a negative start balance. Both compare the complete list of warnings, so a
 * repeated or additional warning fails them as well.
 */
#include "economy/wallet/account.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_currency_balances.h"
#include "economy/contracts/i_wallet.h"
#include "economy/wallet/currencies_installer.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/wallet_installer.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/project_context.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/boot/app_installer.h"
#include "framework/boot/asset_resource_loader.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/di/lambda_installer.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Thornvale::Wallet;

// The wallet module started the way the game starts it: the preferences read from the file the
// player's device holds, the wallet and currency modules installed in order in the application
// container over the shipped data (whose start balances are Gold 200, Gem 20, the rest 0).
class StartedWallet {
public:
    explicit StartedWallet(const std::filesystem::path& prefsFile) {
        // The data root is set before the modules are installed, since they take the start
        // balances from there.
        world_.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        prefs = std::make_shared<Engine::Prefs>(prefsFile);
        context_ = std::make_unique<Engine::ProjectContext>(world_);
        // The lambda reads `prefs` and the installer members through `this`, so they have to be
        // ready before Run.
        context_->AddInstaller<DiTesting::LambdaInstaller>([this](Engine::DiContainer& c) {
            c.Bind<Engine::IResourceLoader>().FromInstance(std::make_shared<Bowfolk::AssetResourceLoader>(
                world_.GetOrCreateSystem<Engine::AssetStore>()));
            c.Bind<Engine::Prefs>().FromInstance(prefs);
            Thornvale::Core::AppInstaller::InstallModules(c, {&wallet_, &currencies_});
        });
        context_->Run();
        // These are resolved after Run, once the modules have added their bindings to the
        // container.
        wallet = context_->container().Resolve<IWallet>();
        currencies = context_->container().Resolve<CurrencyFactory>();
        counters = context_->container().Resolve<Thornvale::UI::ICurrencyBalances>();
    }

    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<IWallet> wallet;
    std::shared_ptr<CurrencyFactory> currencies;
    std::shared_ptr<Thornvale::UI::ICurrencyBalances> counters;

private:
    WalletInstaller wallet_;
    CurrenciesInstaller currencies_;
    Engine::World world_;
    // Declared last and so destroyed before the world it was built on and the installers it ran.
    std::unique_ptr<Engine::ProjectContext> context_;
};

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the line ends exactly as given, which the later comparison of the whole
    // file relies on. The temporary stream closes at the end of the statement, so the file is
    // complete before anything reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stored balance no player can hold, as the entry of prefs.json shows it, is one warning on the
// first read and a balance the player can use; the file is left as it was until the first change,
// which stores the sound balance as a whole number.
TEST(Account, AStoredBalanceNoPlayerCanHoldIsOneWarningAndASoundBalance) {
    // `entry` is the raw JSON of one preferences entry, `reads` the balance expected from it and
    // `warning` the full text of the single log line.
    struct Case {
        const char* currency;
        const char* key;
        const char* entry;
        int32_t reads;
        const char* warning;
    };
    // Fractions are cut off and the result is kept within 0 and the int32 maximum: 12.75 reads 12,
    // -3.5 reads 0 and 1e30 reads 2147483647. Infinity does not follow 1e30 to the maximum but
    // reads 0, as NaN does. Those two are given as bit patterns because JSON has no number for
    // them. A text reads 0 even when it spells a number.
    const Case cases[] = {
        {"Gem", "G_PlayerGems", R"({"type": "int", "value": -1})", 0,
         "[Account] The stored Gem balance \"G_PlayerGems\" is -1; a balance is never below 0, so it reads "
         "0"},
        {"Zeus", "ZeusTokens", R"({"type": "int", "value": -2147483648})", 0,
         "[Account] The stored Zeus balance \"ZeusTokens\" is -2147483648; a balance is never below 0, so it "
         "reads 0"},
        {"Gold", "G_PlayerMoney", R"({"type": "float", "value": 1e30})", 2147483647,
         "[Account] The stored Gold balance \"G_PlayerMoney\" is the float 1e+30, not a whole number; it "
         "reads "
         "2147483647"},
        {"Gold", "G_PlayerMoney", R"({"type": "float", "value": 12.75})", 12,
         "[Account] The stored Gold balance \"G_PlayerMoney\" is the float 12.75, not a whole number; it "
         "reads "
         "12"},
        {"Gold", "G_PlayerMoney", R"({"type": "float", "value": -3.5})", 0,
         "[Account] The stored Gold balance \"G_PlayerMoney\" is the float -3.5, not a whole number; it "
         "reads "
         "0"},
        {"Ares", "AresTokens", R"({"type": "float", "bits": "7fc00000"})", 0,
         "[Account] The stored Ares balance \"AresTokens\" is the float nan, not a whole number; it reads 0"},
        {"Gem", "G_PlayerGems", R"({"type": "float", "bits": "7f800000"})", 0,
         "[Account] The stored Gem balance \"G_PlayerGems\" is the float inf, not a whole number; it reads "
         "0"},
        {"Gold", "G_PlayerMoney", R"({"type": "string", "value": "5000"})", 0,
         "[Account] The stored Gold balance \"G_PlayerMoney\" is a text, not a number; it reads 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.entry);
        Engine::Testing::TempDirectory data;
        const std::filesystem::path file = data / "prefs.json";
        // Builds a file with a single entry, for example {"format": 1, "entries": {"G_PlayerGems":
        // {"type": "int", "value": -1}}} and a line end.
        const std::string stored =
            std::string(R"({"format": 1, "entries": {")") + c.key + "\": " + c.entry + "}}\n";
        WriteText(file, stored);

        // Capturing begins before the start, so a warning logged while the modules install would
        // be counted too.
        Engine::LogCapture capture;
        StartedWallet started(file);
        // Without this check, a file rejected as a whole could pass for a corrected entry in the
        // rows that read 0.
        ASSERT_TRUE(started.prefs->HasKey(c.key)) << "the file loads";
        EXPECT_EQ(started.counters->GetAmountOf(c.currency), c.reads) << "what the counter shows";
        // The second read must give the same balance without logging again, which the exact list
        // below confirms.
        EXPECT_EQ(started.counters->GetAmountOf(c.currency), c.reads) << "read once, judged once";
        EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning), std::vector<std::string>{c.warning});
        EXPECT_TRUE(capture.Lines(Engine::LogLevel::Error).empty());
        // Reading corrects the balance in memory only. The bytes on disk stay the same until the
        // balance changes.
        EXPECT_EQ(ReadText(file), stored) << "nothing written yet";

        const ICurrencyType* currency = started.currencies->TryTypeOf(c.currency);
        ASSERT_NE(currency, nullptr);
        started.wallet->Add(Money(*currency, 1));
        // Adding 1 to the maximum would overflow, so the balance stays at 2147483647. The other
        // rows go up by one, as from 12 to 13.
        const int32_t after = c.reads == kMax ? kMax : c.reads + 1;
        EXPECT_EQ(started.wallet->GetAmountOf(*currency), Amount(after));
        // A second preferences object reads the file afresh, which shows that Add has already
        // saved the balance.
        const Engine::Prefs next(file);
        EXPECT_EQ(next.GetInt(c.key, -1), after) << "the next start reads a whole number";
        // Asking again with another fallback shows that the value comes from the file: a missing
        // entry would give -1 above and -2 here.
        EXPECT_EQ(next.GetInt(c.key, -2), after);
    }
}

// A start balance below 0 in the wallet's settings would hand a fresh install a debt.
TEST(Account, ANegativeStartBalanceStartsAtZeroWithAWarning) {
    Engine::Testing::TempDirectory data;
    Engine::Prefs prefs(data / "prefs.json");
    Engine::LogCapture capture;
    // The preferences are empty, so the account falls back to its start balance of -5, which is
    // raised to 0.
    const Account account(CurrencyInstance<Gem>(), prefs, -5);
    EXPECT_EQ(account.Balance(), Amount(0));
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{
                  "[Account] The start balance of Gem is -5; a balance is never below 0, so it starts at 0"});
    // The start balance is not written, so the key appears no earlier than the first change.
    EXPECT_FALSE(prefs.HasKey("G_PlayerGems"));
}

}  // namespace
