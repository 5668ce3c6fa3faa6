/*
 * Checks how counters are shortened with K and M and how the number format shapes the digits.
 */
#include "framework/tools/string_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StringUtil, CountersFromTenThousandInThousandsOrMillions) {
    struct Case {
        float num;
        const char* format;
        std::string text;
    };
    // 15500 is 15.5 thousands, which "#" rounds to 16K. "#" shows no zero for 0.3, and negative
    // numbers are not shortened.
    const std::vector<Case> cases = {
        {0, "#", "0"},        {9999, "#", "9999"},      {15000, "#", "15K"},
        {15500, "#", "16K"},  {999999, "#", "1000K"},   {9999999, "#", "10M"},
        {5e9f, "#", "5000M"}, {15500, "#.##", "15.5K"}, {1234.5f, "#.##", "1234.5"},
        {10000, "#", "10K"},  {0.3f, "#", ""},          {-20000, "#", "-20000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bowfolk::StringUtil::FormatNum(c.num, c.format), c.text) << c.num << " as " << c.format;
}

}  // namespace
