// Base64 with padding: the RFC 4648 vectors both ways, and text that is not Base64 refused.
#include "engine/text/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    // Braces still pick the iterator-range constructor, since string iterators cannot convert to
    // uint8_t elements.
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // One byte fills two symbols and needs "==", two bytes fill three and need "=", and three
    // bytes fill four exactly.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Engine::Base64::Encode(Bytes(plain)), encoded);
        // An empty result from Decode never equals a vector, not even the empty one in the first
        // row.
        EXPECT_EQ(Engine::Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
    // The bits split into 62, 63 and 60, which reaches the last two symbols of the alphabet, + and
    // /.
    EXPECT_EQ(Engine::Base64::Encode({0xfb, 0xff}), "+/8=");
}

TEST(Base64, TextThatIsNotPaddedBase64IsRefused) {
    // The rows cover missing padding, a lone symbol with too few bits for a byte, a foreign
    // character, padding before the end and a trailing newline.
    for (const char* text : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm=v", "Zm9v\n"})
        EXPECT_FALSE(Engine::Base64::Decode(text).has_value()) << text;
}

}  // namespace
