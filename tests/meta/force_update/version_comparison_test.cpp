#include "meta/force_update/version_comparison.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using Thornvale::ForceUpdate::IsVersionGreaterOrEqual;
using Thornvale::ForceUpdate::IsVersionLower;
using Thornvale::ForceUpdate::NormalizeVersion;

struct VersionCase {
    std::optional<std::string> current;
    std::optional<std::string> required;
    bool lower;
};

// Readable case names: each text in brackets so blanks show, tabs and line ends escaped (a line
// end would split the test's name); "unset" for no text.
[[maybe_unused]] void PrintTo(const VersionCase& c, std::ostream* os) {
    const auto text = [](const std::optional<std::string>& v) {
        if (!v) return std::string("unset");
        std::string shown = "[";
        for (char ch : *v)
            shown += ch == '\t' ? std::string("\\t") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
        return shown + "]";
    };
    *os << text(c.current) << (c.lower ? " below " : " reaches ") << text(c.required);
}

class VersionTable : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTable, LowerAndReachedAreExactOpposites) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(IsVersionLower(c.current, c.required), c.lower);
    EXPECT_EQ(IsVersionGreaterOrEqual(c.current, c.required), !c.lower);
}

INSTANTIATE_TEST_SUITE_P(
    ForceUpdateVersions, VersionTable,
    testing::Values(
        // A missing number counts as 0, so the shorter form is the same version.
        VersionCase{"1.2", "1.2.0", false}, VersionCase{"1.2.0", "1.2", false},
        // Numbers, not texts: 10 is more than 9.
        VersionCase{"v1.10", "1.9", false}, VersionCase{"1.9.9", "1.10", true},
        VersionCase{"1.10", "1.9.9", false},
        // A pre-release tail and a leading V with blanks around are not part of the version.
        VersionCase{"1.4.0-beta", "1.4.0", false}, VersionCase{"1.4.0-beta", "1.4.1", true},
        VersionCase{"1.3", "1.4.0-beta", true}, VersionCase{"V1.2 ", "1.2", false},
        VersionCase{"  V1.2  ", "1.3", true}, VersionCase{"1.2", "\tv1.2.1\n", true},
        // A piece that is not a number counts as 0 there.
        VersionCase{"1.x.3", "1.0.4", true}, VersionCase{"1..3", "1.0.3", false},
        VersionCase{"garbage", "0.0.1", true}, VersionCase{"1.0", "garbage", false},
        VersionCase{"1.99999999999", "1.1", true},
        // Blank, empty or unset texts are "0": nothing is lower than them.
        VersionCase{"0.0.1", "", false}, VersionCase{"0.0.0", "   ", false},
        VersionCase{"garbage", std::nullopt, false}, VersionCase{std::nullopt, "0.1", true},
        VersionCase{"", "", false},
        // Signs and blanks inside a piece are read as a number is.
        VersionCase{"1.+2", "1.2", false}, VersionCase{"1. 2 .0", "1.2", false},
        // Only the first dash cuts, wherever it stands.
        VersionCase{"2-rc.9", "2.0.1", true}));

TEST(ForceUpdateVersions, NormalizingTrimsOneLeadingVAndCutsAtTheFirstDash) {
    EXPECT_EQ(NormalizeVersion(std::nullopt), "0");
    EXPECT_EQ(NormalizeVersion(""), "0");
    EXPECT_EQ(NormalizeVersion(" \t "), "0");
    EXPECT_EQ(NormalizeVersion(" V1.2 "), "1.2");
    EXPECT_EQ(NormalizeVersion("vv1"), "v1");
    EXPECT_EQ(NormalizeVersion("1.4.0-beta-2"), "1.4.0");
    EXPECT_EQ(NormalizeVersion("garbage"), "garbage");
}

}  // namespace
