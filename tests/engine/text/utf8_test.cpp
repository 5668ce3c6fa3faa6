// Text from outside read as UTF-8: well-formed text stays as it is, each ill-formed part becomes
// one replacement character.
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kR = "\xEF\xBF\xBD";

TEST(Utf8, EachIllFormedPartBecomesOneReplacementCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Head", "Head"},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAF",
         "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAF"},
        {"a\xFF"
         "b",
         std::string("a") + kR + "b"},
        {"\x80\x80", std::string(kR) + kR},                    // stray continuation bytes
        {"\xC0\xAF", std::string(kR) + kR},                    // an overlong slash
        {"\xE0\x80\xAF", std::string(kR) + kR + kR},           // overlong, three bytes
        {"\xED\xA0\x80", std::string(kR) + kR + kR},           // a surrogate
        {"\xF4\x90\x80\x80", std::string(kR) + kR + kR + kR},  // past U+10FFFF
        {"\xE2\x82"
         "A",
         std::string(kR) + "A"},                   // a cut sequence, then more
        {"x\xF0\x9F\x8E", std::string("x") + kR},  // cut at the end
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Engine::Utf8::Sanitize(in), out) << in;
}

}  // namespace
