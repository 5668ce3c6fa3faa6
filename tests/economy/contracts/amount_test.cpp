/*
 * Checks the text forms of Amount and its arithmetic, each from a table of inputs and exact
 * results. The texts shorten large values with a suffix, and the table concentrates on the values
 * where rounding or the suffix changes. The arithmetic clamps results to the 32-bit range instead
 * of wrapping, so the cases sit at both ends of that range.
 */
#include "economy/contracts/amount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using Thornvale::Wallet::Amount;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Amount, ShortTextsScaleBySuffixWithRoundedCarries) {
    struct Case {
        int32_t value;
        std::string formatted;
        std::string formattedUp;
    };
    // The first form has two decimals and a small k, the second has one decimal and a capital K.
    // The second drops its decimal only for an exact multiple, so 1000 is "1K" but 1001 is "1.0K".
    // Negative values are not shortened in either form.
    const Case cases[] = {
        {-5000, "-5000", "-5000"},
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1.00k", "1K"},
        {1001, "1.00k", "1.0K"},
        {1234, "1.23k", "1.2K"},
        {1500, "1.50k", "1.5K"},
        {1005, "1.00k", "1.0K"},  // 100.5 hundredths round to the even 100
        {1015, "1.02k", "1.0K"},  // 101.5 hundredths to the even 102; the one decimal digit of 1.015
        {999'499, "999.50k", "999.5K"},
        {999'500, "1.00M", "1.0M"},  // 999.5 rounds to the even 1000, so the suffix moves on
        {999'999, "1.00M", "1.0M"},
        {1'000'000, "1.00M", "1M"},
        {1'234'567, "1.23M", "1.2M"},
        {kMax, "2.15B", "2.1B"},
        {kMin, "-2147483648", "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Amount(c.value).ToStringFormatted(), c.formatted);
        EXPECT_EQ(Amount(c.value).ToStringFormattedUp(), c.formattedUp);
        EXPECT_EQ(Amount(c.value).ToString(), std::to_string(c.value));
    }
}

TEST(Amount, ArithmeticSaturatesAtTheIntRangeAndNeverTraps) {
    struct Case {
        const char* what;
        Amount result;
        int32_t expected;
    };
    // Negative results are allowed, as 3 - 5 shows; only the int range limits them. Dividing kMin
    // by -1 would give 2147483648, one more than kMax, and is clamped to kMax. Dividing by zero
    // gives 0.
    const Case cases[] = {
        {"sum", Amount(2) + Amount(3), 5},
        {"sum past the top", Amount(2'000'000'000) + Amount(2'000'000'000), kMax},
        {"sum past the bottom", Amount(kMin) + Amount(-1), kMin},
        {"difference below zero", Amount(3) - Amount(5), -2},
        {"difference past the bottom", Amount(kMin + 5) - Amount(10), kMin},
        {"difference past the top", Amount(kMax) - Amount(-1), kMax},
        {"product", Amount(7) * 6, 42},
        {"product past the top", Amount(100'000) * 100'000, kMax},
        {"product past the bottom", Amount(-100'000) * 100'000, kMin},
        {"quotient truncates toward zero", Amount(-7) / 2, -3},
        {"division by zero", Amount(5) / 0, 0},
        {"the one quotient past the range", Amount(kMin) / -1, kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.Value(), c.expected) << c.what;
    EXPECT_LT(Amount(-1), Amount(0));
    EXPECT_EQ(Amount(4), 4);
}

}  // namespace
