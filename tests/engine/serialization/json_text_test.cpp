/*
 * Holds ParseJson to two promises: it gives the same document as nlohmann's Json::parse, down to
 * member order and the kind of each number, and it refuses a document past its JsonLimits with a
 * fixed message. The comparison tests call the library on the same text and use its answer as the
 * expected one, while the limit and error tests compare written-out messages. Most tests walk a
 * table, with SCOPED_TRACE naming the row that failed. DeepObject and DeepArray build the nested
 * inputs, and SameKinds covers what a comparison of dumped text cannot show.
 */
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
    // Built in three flat loops, so making 100,000 levels needs no recursion here. DeepObject(2)
    // is {"a":{"a":1,"b":2},"b":2}.
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"a":)";
    text += "1";
    for (int i = 0; i < levels; ++i) text += R"(,"b":2})";
    return text;
}

std::string DeepArray(int levels) {
    // The innermost array is empty, so the nesting is exactly `levels`: DeepArray(3) is [[[]]].
    // That exactness lets the table below test 256 against 257.
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonText, DocumentsBeyondTheLimitsAreRefusedWithOneReason) {
    // The two limits are tight enough to be hit one at a time: the ten-number array is only 22
    // bytes long, well under 64, and the 66-byte text holds a single value.
    JsonLimits small;
    small.maxBytes = 64;
    small.maxValues = 10;
    struct Case {
        const char* name;
        std::string text;
        JsonLimits limits;
        const char* reason;  // empty: the document parses
    };
    // The enclosing array counts as a value too, so nine numbers make 10 values and pass, while
    // ten numbers make 11 and are refused. Leading spaces count as bytes: 65 of them plus the
    // digit give 66.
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
        // A value that no row contains, so a parser that cleared or half filled the output before
        // refusing would be noticed.
        Json out = "kept";
        std::string error;
        const bool parsed = ParseJson(c.text, out, error, c.limits);
        EXPECT_EQ(parsed, std::string(c.reason).empty());
        // Also checked for the rows that parse, where the error must stay empty.
        EXPECT_EQ(error, c.reason);
        if (!parsed) {
            EXPECT_EQ(out, "kept") << "a refused document leaves the output alone";
        }
    }
}

TEST(JsonText, ParsesAsTheLibraryDoesAndKeepsMemberOrder) {
    // Wide enough that repeated names are found through the builder's index.
    std::string wide = "{";
    // Each round leaves a trailing comma, so the text is valid only once the next line adds the
    // last members and the closing brace.
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // Repeats k3 and k0 with values of other types than the numbers they had, so the dump shows
    // which value survived and at which place.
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

// The same kinds of value as well as the same text: an unsigned 3 and a signed 3 dump alike.
bool SameKinds(const Json& a, const Json& b) {
    // The type tells signed, unsigned and floating numbers apart, which the library's own == does
    // not: it finds 3 and 3u equal.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        // Both iterators advance together and only the first is tested against its end, so the
        // sizes must match before the walk starts.
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !SameKinds(i.value(), j.value())) return false;
    }
    if (a.is_array())
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameKinds(a[i], b[i])) return false;
    // Scalars get here as soon as their types match. Their values are not compared; the caller
    // checks those through dump().
    return true;
}

// Texts at the edges of what a reader may read differently: each gives the library's document
// with the library's kinds of number, or the library's error.
TEST(JsonText, NumbersStringsAndErrorsComeOutAsTheLibrarySaysWhicheverReaderTakesThem) {
    // The integers sit on both sides of the 64-bit ranges. 9223372036854775807 is the largest
    // signed value, 18446744073709551615 the largest unsigned one, and the next integer after that
    // fits neither, so the library keeps it as a floating-point number.
    const std::string texts[] = {
        "0", "-0", "[-0, 0, -0.0, -0e1]", "-1", "3", "[1, -1, 1.0, 1e2, 1E-2, -2.5e+3]",
        "9223372036854775807", "9223372036854775808", "18446744073709551615", "18446744073709551616",
        "-9223372036854775808", "-9223372036854775809", "[0.1, 0.30000000000000004, 1.7976931348623157e308]",
        "5e-324", R"("\u00e9\ud83d\ude00\n\t\"\\\/")", R"(["a\u0000b"])", "\xEF\xBB\xBF{\"bom\": 1}",
        "  {\"a\" : [ ] , \"b\" : { } }  ", "true", "null",
        // Refused by the library.
        "", "[1,]", "{\"a\" 1}", "[1] 2", "\"\xFF\"", "01", "[1e999]", "{\"a\": tru}", "\"\x01\"",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Json expected;
        std::string expectedError;
        try {
            expected = Json::parse(text);
        } catch (const std::exception&) {
            // Only a marker that the library threw. The wording of the two errors is not compared
            // here, just whether both readers refuse.
            expectedError = "refused";
        }
        Json ours;
        std::string error;
        const bool parsed = ParseJson(text, ours, error);
        ASSERT_EQ(parsed, expectedError.empty()) << error;
        if (parsed) {
            EXPECT_EQ(ours.dump(), expected.dump());
            EXPECT_TRUE(SameKinds(ours, expected));
        }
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
        // With quoting off the message must match exactly, so a fragment of the input added to it
        // would fail the comparison below.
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
    // A 2 with 309 zeros is 2e309, above the largest double of about 1.8e308. It has no point or
    // exponent, but it is far too long for a 64-bit integer and so is read as a double.
    ASSERT_FALSE(ParseJson("{\"x\": 2" + std::string(309, '0') + "}", out, error));
    EXPECT_EQ(error, "number overflow parsing '2000000000000000000000000000000000000...'");
}

}  // namespace
