/*
 * Checks the short texts for doubles: rounding, the thousands suffixes and what happens beyond the
 * last suffix. The common rows come from a table that the float test reads too, and the cases here
 * need the range or precision of a double.
 */
#include "framework/tools/double_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/framework/tools/short_number_cases.h"

namespace {

using Thornvale::Bowfolk::Utilities::DoubleExtensions;

TEST(DoubleExtensions, ShortTextsWithThousandsSuffixes) {
    for (const auto& c : ShortNumberTest::Cases())
        EXPECT_EQ(DoubleExtensions::ToStringFormatted(c.value, c.decimals, c.round), c.text)
            << c.value << " with " << c.decimals << " decimals, round " << c.round;
    EXPECT_EQ(DoubleExtensions::ToStringFormatted(5.25), "5.3") << "one decimal and rounding by default";
}

TEST(DoubleExtensions, TheLastSuffixCarriesEveryLargerNumber) {
    EXPECT_EQ(DoubleExtensions::Postfixes.size(), 16u);
    EXPECT_EQ(DoubleExtensions::ToStringFormatted(2 * std::pow(1000.0, 15)), "2Gg");
    EXPECT_EQ(DoubleExtensions::ToStringFormatted(std::pow(1000.0, 16)), "1000Gg");
    EXPECT_EQ(DoubleExtensions::ToStringFormatted(2.5 * std::pow(1000.0, 17)), "2500000Gg");
    EXPECT_EQ(DoubleExtensions::ToStringFormatted(std::numeric_limits<double>::infinity()), "Infinity");
}

TEST(DoubleExtensions, RoundsTheFifteenDigitValueHalfAwayFromZero) {
    // 1.005 is stored as 1.00499999999999989...; its 15 digits end in 5 and round up.
    EXPECT_EQ(DoubleExtensions::ToStringFormatted(1.005, 2), "1.01");
    // 10050 is 10.05 thousands, and the half goes up to 10.1.
    EXPECT_EQ(DoubleExtensions::ToStringFormatted(10.05 * 1000), "10.1k");
}

}  // namespace
