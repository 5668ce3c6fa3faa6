/*
 * Checks that identifiers survive the trip between bytes and text, and that parsing is strict
 * about form. Generated identifiers are tested for shape and distinctness, fixed bytes show
 * exactly which bits get overwritten, and a table of texts separates accepted spellings from
 * refused ones. Whatever spelling is accepted, printing it again must give the lower-case
 * hyphenated form.
 */
#include "engine/random/uuid.h"

#include <gtest/gtest.h>

#include <set>

using Engine::Uuid;

namespace {

// Upper-case digits fail here on purpose: Parse accepts them, but ToString must not produce them.
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

TEST(Uuid, NewOnesAreLowerCaseVersion4Texts) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const Uuid id = Uuid::NewV4();
        const std::string s = id.ToString();
        ASSERT_EQ(s.size(), 36u);
        for (size_t k = 0; k < s.size(); ++k) {
            // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at these indices, 36 characters
            // in total.
            const bool hyphen = k == 8 || k == 13 || k == 18 || k == 23;
            ASSERT_TRUE(hyphen ? s[k] == '-' : IsLowerHex(s[k])) << s;
        }
        EXPECT_EQ(s[14], '4') << s;
        // The variant fixes the top two bits of this digit to 10, leaving 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(s[19]), std::string::npos) << s;
        EXPECT_EQ(id.version(), 4);
        EXPECT_TRUE(id.isRfc4122Variant());
        EXPECT_EQ(Uuid::Parse(s), id);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(Uuid::NewText().size(), 36u);
}

TEST(Uuid, VersionAndVariantBitsAreStampedOverAnyBytes) {
    Uuid::Bytes ones;
    ones.fill(0xFF);
    // All-one bytes show which bits are cleared: the version byte goes from ff to 4f and the
    // variant byte from ff to bf. The zero bytes below show which are set: 40 and 80.
    EXPECT_EQ(Uuid::FromRandomBytes(ones).ToString(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_EQ(Uuid::FromRandomBytes({}).ToString(), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(Uuid::FromRandomBytes({}).ToCompactString(), "00000000000040008000000000000000");
    EXPECT_TRUE(Uuid().isNil());
}

TEST(Uuid, ParseAcceptsTheCommonFormsOnly) {
    const std::string canonical = "3f2b8c1e-9d4a-4f6b-8e2d-1a7c5b9e0f34";
    // Both bracket pairs are allowed but must match. The refused rows each break one thing, such
    // as a digit too few or too many, a hyphen one place late, or a sign where a hyphen belongs.
    const std::pair<std::string, bool> cases[] = {
        {canonical, true},
        {"3F2B8C1E-9D4A-4F6B-8E2D-1A7C5B9E0F34", true},
        {"3f2b8c1e9d4a4f6b8e2d1a7c5b9e0f34", true},
        {"{3f2b8c1e-9d4a-4f6b-8e2d-1a7c5b9e0f34}", true},
        {"(3f2b8c1e-9d4a-4f6b-8e2d-1a7c5b9e0f34)", true},
        {"{3f2b8c1e-9d4a-4f6b-8e2d-1a7c5b9e0f34)", false},
        {"3f2b8c1e-9d4a-4f6b-8e2d-1a7c5b9e0f3", false},
        {"3f2b8c1e-9d4a-4f6b-8e2d-1a7c5b9e0f345", false},
        {"3f2b8c1e-9d4a4-f6b-8e2d-1a7c5b9e0f34", false},
        {"3f2b8c1e-9d4a-4f6b-8e2d-1a7c5b9e0g34", false},
        {"3f2b8c1e-9d4a-4f6b-8e2d+1a7c5b9e0f34", false},
        {"", false},
    };
    for (const auto& [text, ok] : cases) {
        const auto parsed = Uuid::Parse(text);
        EXPECT_EQ(parsed.has_value(), ok) << text;
        EXPECT_EQ(Uuid::IsValid(text), ok) << text;
        if (ok) {
            EXPECT_EQ(parsed->ToString(), canonical) << text;
        }
    }
}

}  // namespace
