/*
 * Checks that each form of Of builds money that points to the registered currency, and that float
 * amounts are brought into the int32_t range. It also follows the MoneyFactory shortcut from
 * construction to Dispose.
 */
#include "economy/wallet/money_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/contracts/currencies.h"
#include "tests/economy/wallet/wallet_test_support.h"

namespace {

using namespace Thornvale::Wallet;

TEST(MoneyExtension, BuildsMoneyOfTheRegisteredCurrencyAndClampsFloatsBeforeTruncating) {
    const auto currencies = WalletTesting::GameCurrencies();
    // Of is given no factory, so this one has to exist before the case table below is built.
    MoneyFactory factory(currencies);
    const Gold unregisteredInstance;
    const Gold& gold = currencies->TypeOf<Gold>();
    struct Case {
        const char* what;
        Money money;
        int32_t amount;
    };
    // Converting NaN or 1e10f straight to int32_t is undefined in C++, so the rows fix the
    // results: 0 for NaN and the nearest limit for values out of range.
    const Case cases[] = {
        {"int of a class", Of<Gold>(100), 100},
        {"float truncates toward zero", Of<Gold>(2.9f), 2},
        {"negative float truncates toward zero", Of<Gold>(-2.9f), -2},
        {"NaN", Of<Gold>(std::numeric_limits<float>::quiet_NaN()), 0},
        {"float past the range", Of<Gold>(1e10f), std::numeric_limits<int32_t>::max()},
        {"float below the range", Of(-1e10f, unregisteredInstance), std::numeric_limits<int32_t>::min()},
        {"an instance maps to the registered one", Of(7, unregisteredInstance), 7},
        {"amount and instance", Of(Amount(8), unregisteredInstance), 8},
        {"name", Of(9, "Gold"), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(&c.money.Type(), &gold);
        EXPECT_EQ(c.money.Amount().Value(), c.amount);
    }
    // A misspelt name throws; it does not yield money of some default currency.
    EXPECT_THROW(Of(1, "Glod"), CurrencyNotFound);
    EXPECT_EQ(MoneyFactory::Instance(), &factory);
    factory.Dispose();
    EXPECT_EQ(MoneyFactory::Instance(), nullptr) << "the container's disposal clears the shortcut";
}

}  // namespace
