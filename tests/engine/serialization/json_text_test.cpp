#include "engine/serialization/json_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Engine::Json;
using Engine::JsonLimits;
using Engine::ParseJson;

// An object nested `levels` deep with a sibling member after the deepest one, the shape that made
// the library copy the deep subtree recursively while the object grew.
std::string DeepObject(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"a":)";
    text += "1";
    for (int i = 0; i < levels; ++i) text += R"(,"b":2})";
    return text;
}

std::string DeepArray(int levels) {
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonText, DocumentsBeyondTheLimitsAreRefusedWithOneReason) {
    JsonLimits small;
    small.maxBytes = 64;
    small.maxValues = 10;
    struct Case {
        const char* name;
        std::string text;
        JsonLimits limits;
        const char* reason;  // empty: the document parses
    };
    const Case cases[] = {
        {"deep object", DeepObject(100'000), {}, "the document nests deeper than 256 levels"},
        {"deep array", DeepArray(100'000), {}, "the document nests deeper than 256 levels"},
        {"at the depth limit", DeepArray(256), {}, ""},
        {"one past it", DeepArray(257), {}, "the document nests deeper than 256 levels"},
        {"more bytes", std::string(65, ' ') + "1", small,
         "the document is 66 bytes, more than the 64 allowed"},
        {"more values", "[1,2,3,4,5,6,7,8,9,10]", small, "the document holds more than 10 values"},
        {"values at the limit", "[1,2,3,4,5,6,7,8,9]", small, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json out = "kept";
        std::string error;
        const bool parsed = ParseJson(c.text, out, error, c.limits);
        EXPECT_EQ(parsed, std::string(c.reason).empty());
        EXPECT_EQ(error, c.reason);
        if (!parsed) {
            EXPECT_EQ(out, "kept") << "a refused document leaves the output alone";
        }
    }
}

TEST(JsonText, ParsesAsTheLibraryDoesAndKeepsMemberOrder) {
    // Wide enough that repeated names are found through the builder's index.
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    wide += R"("k3": "again", "k0": [true, null, 2.5, -7, 18446744073709551615, "x", {"z": {}}]})";
    for (const std::string& text :
         {std::string(R"({"b": 1, "a": {"y": [1, {"q": null}], "x": "s"}, "b": 3})"), wide, std::string("[]"),
          std::string("\"text\""), std::string("-0.5")}) {
        SCOPED_TRACE(text);
        Json ours;
        std::string error;
        ASSERT_TRUE(ParseJson(text, ours, error)) << error;
        EXPECT_EQ(ours.dump(), Json::parse(text).dump()) << "same values, same order, same repeats";
    }
}

TEST(JsonText, ErrorsAboutSecretFilesNameThePlaceNotTheText) {
    const std::string secret = "00112233445566778899aabbccddeeff0011223344556677889900";
    struct Case {
        std::string text;
        std::string position;
    };
    const Case cases[] = {
        {R"({"KeyData": ")" + secret + R"(" x})",
         "parse error at line 1, column 70: syntax error while parsing object - invalid literal; expected "
         "'}'"},
        {"{\n  \"KeyData\": \"" + secret + "\n\"}",
         "parse error at line 3, column 0: syntax error while parsing value - invalid string: control "
         "character "
         "U+000A (LF) must be escaped to \\u000A or \\n"},
        {R"({"KeyData": 1e999, "Sgs": ")" + secret + R"("})", "parse error at line 1, column 17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonLimits limits;
        limits.quoteText = false;
        Json out;
        std::string error;
        ASSERT_FALSE(ParseJson(c.text, out, error, limits));
        EXPECT_EQ(error, c.position);

        // Other files quote the place, but never more than a short excerpt of it.
        ASSERT_FALSE(ParseJson(c.text, out, error));
        EXPECT_EQ(error.find(secret), std::string::npos) << error;
        EXPECT_LE(error.size(), 240u) << error;
    }
}

TEST(JsonText, ANumberPastTheLargestDoubleIsQuotedByItsStartOnly) {
    Json out;
    std::string error;
    ASSERT_FALSE(ParseJson("{\"x\": 2" + std::string(309, '0') + "}", out, error));
    EXPECT_EQ(error, "number overflow parsing '2000000000000000000000000000000000000...'");
}

}  // namespace
