/*
 * Writes the Samples::Everything object as JSON text, reads it back and compares both the text and
 * the values. A round trip alone would still pass if writer and reader shared the same wrong
 * convention, so a second test looks for literal fragments of the text. The last test covers
 * values that have no ordinary JSON form. LogCapture objects are created before the call they
 * watch, so that its warnings are counted.
 */
#include "engine/serialization/json_writer.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "tests/engine/serialization/sample_fields.h"

namespace {

using Samples::Everything;

TEST(JsonWriter, RoundTripIsByteForByteStable) {
    Everything original = Samples::MakeFull();
    const std::string first = Engine::WriteJsonText(original);

    // Starts from the defaults, so a field the reader skipped would normally keep a value that
    // differs from the one in `original`.
    Everything copy;
    Engine::LogCapture capture;
    ASSERT_TRUE(Engine::ReadJsonText(first, copy));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u) << first;
    const std::string second = Engine::WriteJsonText(copy);
    EXPECT_EQ(first, second);

    // The values themselves came back, not only their text.
    EXPECT_EQ(copy.big, original.big);
    // Above 2147483647, so a detour through a signed 32-bit integer would change it.
    EXPECT_EQ(copy.mask, 4000000000u);
    // Exact comparison is intended: the text written for a float has to read back as the same
    // float.
    EXPECT_EQ(copy.ratio, 0.1f);
    EXPECT_EQ(copy.precise, 1.0 / 3.0);
    EXPECT_EQ(copy.title, original.title);
    EXPECT_EQ(copy.color, Samples::Color::Blue);
    EXPECT_EQ(copy.rotation, original.rotation);
    EXPECT_EQ(copy.byColor, original.byColor);
    EXPECT_EQ(copy.sparse, original.sparse);
    // Shows that the "$type" marker chose the right class, and stops the test before the cast
    // below could follow a null pointer.
    ASSERT_NE(dynamic_cast<Samples::Square*>(copy.shape.get()), nullptr);
    EXPECT_EQ(static_cast<Samples::Square*>(copy.shape.get())->side, 5);
    // Checked before the lookups because operator[] adds a null entry for a missing key, which
    // would make a lost "none" look correct.
    ASSERT_EQ(copy.shapes.size(), 2u);
    EXPECT_EQ(copy.shapes["none"], nullptr);
    EXPECT_NE(dynamic_cast<Samples::Circle*>(copy.shapes["round"].get()), nullptr);
    EXPECT_EQ(copy.stamp.ticks, original.stamp.ticks);
}

TEST(JsonWriter, WritesTheDocumentConventions) {
    Everything e = Samples::MakeFull();
    e.maybe.reset();
    e.maybePoint.reset();
    e.shape.reset();
    // An indent of -1 puts everything on one line without spaces, which the fragments below depend
    // on.
    const std::string text = Engine::WriteJsonText(e, -1);

    // Members in visit order.
    EXPECT_EQ(text.find("{\"flag\":true,\"count\":-42,\"big\":637134336000000000,\"small\":200,"), 0u)
        << text;
    // Enums by name, map keys as text (numbers in decimal, enums by name), in key order.
    EXPECT_NE(text.find("\"color\":\"Blue\""), std::string::npos);
    EXPECT_NE(text.find("\"byNumber\":{\"-1\":\"minus one\",\"10\":\"ten\"}"), std::string::npos) << text;
    // The map is ordered by the enum's number, Green 1 before Blue 7, not by name.
    EXPECT_NE(text.find("\"byColor\":{\"Green\":0.25,\"Blue\":2.0}"), std::string::npos) << text;
    // Floats as their shortest decimal.
    EXPECT_NE(text.find("\"ratio\":0.1,"), std::string::npos) << text;
    // Null members left out; null entries of lists and maps kept.
    EXPECT_EQ(text.find("\"maybe\""), std::string::npos);
    EXPECT_EQ(text.find("\"maybePoint\""), std::string::npos);
    // The quote that closes the name matters: "shapes" is still in the text and must not count as
    // a match.
    EXPECT_EQ(text.find("\"shape\":"), std::string::npos);
    EXPECT_NE(text.find("\"sparse\":[1,null,3]"), std::string::npos);
    EXPECT_NE(
        text.find(
            "\"shapes\":{\"none\":null,\"round\":{\"$type\":\"Samples.Circle, Tests\",\"radius\":1.0}}"),
        std::string::npos)
        << text;
    // A tagged value is a plain number to JSON.
    EXPECT_NE(text.find("\"stamp\":638000000000000000}"), std::string::npos) << text;
}

TEST(JsonWriter, UnnamedEnumValueAndNonFiniteNumbers) {
    struct Odd {
        // No entry of kColorNames has the number 99, so the writer has no name to use and falls
        // back to the number.
        Samples::Color color = static_cast<Samples::Color>(99);
        float broken = std::numeric_limits<float>::infinity();
        void Visit(Engine::FieldVisitor& v) {
            v.Field("color", color);
            v.Field("broken", broken);
        }
    } odd;
    Engine::LogCapture capture;
    EXPECT_EQ(Engine::WriteJsonText(odd, -1), "{\"color\":99}");
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Warning, "[Fields] 'broken' is not a finite number; left out"));
}

}  // namespace
