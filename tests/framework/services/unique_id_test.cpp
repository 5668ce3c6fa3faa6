/*
 * Checks that each new UniqueID holds a fresh version 4 UUID in lower case, that regenerating
 * replaces it, and that comparison works on the text and not on the UUID's value.
 */
#include "framework/services/unique_id.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/random/uuid.h"

namespace Thornvale::Utils {
namespace {

// A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectVersion4Text(const std::string& text) {
    ASSERT_EQ(text.size(), 36u) << text;
    // The dashes of the 8-4-4-4-12 grouping.
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(text[i], '-') << text;
    EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                             [](char c) { return std::isupper(static_cast<unsigned char>(c)); }));
    const auto parsed = Engine::Uuid::Parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->version(), 4);
}

TEST(UniqueID, NewIdsAreDistinctLowerCaseVersion4Texts) {
    UniqueID first, second;
    ExpectVersion4Text(first.Value());
    ExpectVersion4Text(UniqueID::GetNewGuid());
    EXPECT_NE(first.Value(), second.Value());
    EXPECT_FALSE(first.Equals(second));
    // A copy, because Regenerate changes the text held by the same object.
    const std::string before = first.Value();
    first.Regenerate();
    ExpectVersion4Text(first.Value());
    EXPECT_NE(first.Value(), before);
}

TEST(UniqueID, ComparesTextsExactly) {
    UniqueID id;
    const std::string& text = id;  // converts to its text
    EXPECT_TRUE(id.Equals(text));
    EXPECT_TRUE(id.Equals(id));
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(std::toupper(c)); });
    // Upper case would parse to the same UUID, yet as a text it differs and must not match.
    EXPECT_FALSE(id.Equals(upper));
}

}  // namespace
}  // namespace Thornvale::Utils
