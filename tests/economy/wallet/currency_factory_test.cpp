/*
 * Checks how a currency registry resolves an instance, a class or a name to one registered object,
 * and how it answers when it holds no match. Most lookups run against the eight currencies that
 * GameCurrencies registers, while a factory holding only Gold provokes the misses. The last test
 * builds no factory and asks the static CurrencyTypeID functions instead.
 */
#include "economy/wallet/currency_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/wallet/currency_type_id.h"
#include "engine/log/log.h"
#include "tests/economy/wallet/wallet_test_support.h"

namespace {

using namespace Thornvale::Wallet;
using Thornvale::Tools::CurrencyTypeID;

constexpr const char* kNotFound =
    "No such currency found. Try these: \"Gold\", \"Gem\", \"Davizer\", \"Zeus\", \"Ares\", \"Ymir\", "
    "\"SlingshotTicket\", \"SlingshotCoin\", or add new currency using Register method.";

TEST(CurrencyFactory, MapsAnyInstanceOrNameToTheRegisteredOneAndNamesTheRegistryWhenItCannot) {
    const auto factory = WalletTesting::GameCurrencies();
    // This Gem was never registered, and the addresses are compared, so an equal but separate
    // object would fail.
    const Gem another;
    EXPECT_EQ(&factory->TypeOf(another), &factory->TypeOf<Gem>())
        << "a second instance maps to the registered one";
    EXPECT_EQ(&factory->TypeOf("Zeus"), &factory->TypeOf<ZeusToken>());
    EXPECT_EQ(factory->TypeOf<ZeusToken>().SaveName(), "ZeusTokens");

    std::vector<std::string> tokens;
    for (const GodToken* token : factory->TypesOf<GodToken>()) tokens.emplace_back(token->Name());
    EXPECT_EQ(tokens, (std::vector<std::string>{"Zeus", "Ares", "Ymir"}));

    // The unary plus turns each captureless lambda into a function pointer; two closures have
    // different types, and the braced list could not be deduced from them. "gold" must miss
    // although "Gold" is registered, so names are matched with their case.
    for (auto lookup : {+[](const CurrencyFactory& f) { f.TypeOf("gold"); },
                        +[](const CurrencyFactory& f) { f.TypeOf(""); }}) {
        try {
            lookup(*factory);
            ADD_FAILURE() << "an unknown name is not found";
        } catch (const CurrencyNotFound& e) {
            EXPECT_STREQ(e.what(), kNotFound);
        }
    }
    CurrencyFactory goldOnly;
    goldOnly.Register<Gold>();
    // TryTypeOf answers a miss with null, where TypeOf and TypesOf throw.
    EXPECT_EQ(goldOnly.TryTypeOf(Gem{}), nullptr);
    EXPECT_THROW(goldOnly.TypeOf<Gem>(), CurrencyNotFound);
    EXPECT_THROW(goldOnly.TypesOf<GodToken>(), CurrencyNotFound);
    EXPECT_EQ(goldOnly.NotFoundMessage(),
              "No such currency found. Try these: \"Gold\", or add new currency using Register method.");
}

TEST(CurrencyFactory, ASecondRegistrationOfAClassIsRefusedAndReplacesNothing) {
    Engine::LogCapture capture;
    const auto factory = WalletTesting::GameCurrencies();
    EXPECT_FALSE(factory->Register<Gold>());
    // Still eight, so the refused call added no second Gold.
    EXPECT_EQ(factory->Currencies().size(), 8u);
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "(\"Gold\") is registered already"));
}

TEST(CurrencyTypeID, KnowsEveryCurrencyClassWithoutARegistry) {
    EXPECT_EQ(CurrencyTypeID::GetAll<GodToken>(), (std::vector<std::string>{"Zeus", "Ares", "Ymir"}));
    EXPECT_EQ(CurrencyTypeID::GetAll<ICurrencyType>().size(), 8u);
    EXPECT_EQ(CurrencyTypeID::GetAll<DefaultCurrency>().front(), "Gold");
    ASSERT_NE(CurrencyTypeID::Find("SlingshotCoin"), nullptr);
    EXPECT_EQ(CurrencyTypeID::Find("SlingshotCoin")->SaveName(), "G_SlingshotCoin");
    EXPECT_EQ(CurrencyTypeID::Find("Coin"), nullptr);
}

}  // namespace
