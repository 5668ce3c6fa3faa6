#include "framework/tools/float_extensions.h"

#include <gtest/gtest.h>

#include "tests/framework/tools/short_number_cases.h"

namespace {

using Thornvale::Bowfolk::Utilities::FloatExtensions;

TEST(FloatExtensions, GivesTheSameTextsAsTheDoubleVariant) {
    for (const auto& c : ShortNumberTest::Cases())
        EXPECT_EQ(FloatExtensions::ToStringFormatted(static_cast<float>(c.value), c.decimals, c.round),
                  c.text)
            << c.value << " with " << c.decimals << " decimals, round " << c.round;
}

TEST(FloatExtensions, WorksFromSevenSignificantDigits) {
    // 16777217 is no float: it is stored as 16777216, 16.777216M, shown as 16.8M.
    EXPECT_EQ(FloatExtensions::ToStringFormatted(16777217.0f), "16.8M");
    // 0.015f is 0.0149999997...; seven digits make it 0.01500000 and two decimals round up.
    EXPECT_EQ(FloatExtensions::ToStringFormatted(0.015f, 2), "0.02");
}

}  // namespace
