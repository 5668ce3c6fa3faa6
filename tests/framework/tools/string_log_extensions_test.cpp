/*
 * Checks that log texts are wrapped in colour tags with a six-digit hex code, for the named
 * colours and for a free one.
 */
#include "framework/tools/string_log_extensions.h"

#include <gtest/gtest.h>

namespace {

using Thornvale::Tools::StringLogExtensions;

// Channels are scaled by 255 and cut: 0.999 gives 254.7, so FE, and 0.5 gives 127.5, so 7F.
TEST(StringLogExtensions, WrapsTextsInColourTags) {
    EXPECT_EQ(StringLogExtensions::ToYellow("x"), "<color=#FFEB04>x</color>");
    EXPECT_EQ(StringLogExtensions::ToCyan("x"), "<color=#00FFFF>x</color>");
    EXPECT_EQ(StringLogExtensions::ToMagenta("x"), "<color=#FF00FF>x</color>");
    EXPECT_EQ(StringLogExtensions::ToRed("x"), "<color=#FF0000>x</color>");
    EXPECT_EQ(StringLogExtensions::ToGreen("x"), "<color=#00FF00>x</color>");
    EXPECT_EQ(StringLogExtensions::ToBlue("modules"), "<color=#0000FF>modules</color>");
    // Channels are cut, not rounded, and alpha is ignored.
    EXPECT_EQ(StringLogExtensions::ToColor("a", {0.999f, 0.5f, 0.1f, 0.0f}), "<color=#FE7F19>a</color>");
}

}  // namespace
