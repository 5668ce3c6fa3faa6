/*
 * Checks how a save document is brought up to date before it is parsed. A SaveConverter runs its
 * converters over one document in place, in ascending order of goal version, and the version in
 * the header decides whether one applies. One converter empties a document that is too old,
 * another cuts one that is too new down to its header, and a small test converter leaves a trail
 * that shows the order. Some results go on to SaveParser, to show what model comes out of a
 * stripped document.
 */
#include "persistence/saves/save_converter.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_parser.h"
#include "persistence/saves/save_value_json.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using Converter::DropOlderSavesConverter;
using Converter::IncrementalSaveConverter;
using Converter::SaveFromNewVersionConverter;

SaveValue Doc(std::string_view json) {
    return SaveValueJson::Parse(json, Engine::TimeZone::Utc());
}

// Records the order converters ran in.
class Tagging final : public IncrementalSaveConverter {
public:
    Tagging(int32_t goal, std::string tag) : goal_(goal), tag_(std::move(tag)) {}
    int32_t GoalVersion() const override { return goal_; }

protected:
    // Appends the tag to what earlier converters left, so a run of a and then b reads "ab"; a
    // missing trail counts as empty. The old text is copied out before Set replaces it.
    void ConvertInternal(SaveValue& json) const override {
        SaveValue* trail = json.Find("trail");
        const std::string before = trail ? trail->AsString() : "";
        json.Set("trail", SaveValue::String(before + tag_));
    }
    // Accepts every starting version, so two converters with the same goal can both run on one
    // document, as the order test needs.
    bool CanConvertFromVersion(int32_t) const override { return true; }

private:
    int32_t goal_;
    std::string tag_;
};

TEST(SaveConverter, DropsDocumentsOlderThanTheMinimumVersion) {
    SaveConverter converter;
    converter.AddConverter(std::make_shared<DropOlderSavesConverter>(3));
    Engine::LogCapture capture;

    SaveValue old = Doc(R"({"header": {"serializationVersion": 2}, "Economy": {"Coins": 5}})");
    // Conversion changes the caller's document and returns the same pointer; a null pointer comes
    // back as null, as checked at the end of this test.
    EXPECT_EQ(converter.ConvertToLatest(&old), &old);
    EXPECT_TRUE(old.members().empty());
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Info),
              std::vector<std::string>{
                  "Using <color=yellow>Thornvale::Saves::Converter::"
                  "DropOlderSavesConverter</color> to convert save into <color=green>3</color> version"});

    // As a model it has a fresh header and no records.
    auto clock = std::make_shared<Engine::VirtualClock>();
    SerializationVersion versions;
    // 4 differs from both the document's 2 and the converter's 3, so the version read below comes
    // from the parser's own settings.
    versions.currentVersion = 4;
    const SaveParser parser(SaveTests::TestCatalogue(), versions, clock, Engine::TimeZone::Utc());
    const auto model = parser.FromJson(&old);
    EXPECT_TRUE(model->ComponentsList().empty());
    EXPECT_EQ(model->Header().Version(), 4);
    EXPECT_EQ(model->Header().SaveTimestamp().Ticks(), clock->UtcNowTicks());

    capture.Clear();
    // None of these is too old: 3 equals the minimum, the text "7" is above it, and the last has
    // no header to read a version from.
    for (const char* json :
         {R"({"header": {"serializationVersion": 3}, "Economy": {}})",
          R"({"header": {"serializationVersion": "7"}, "Economy": {}})", R"({"Economy": {}})"}) {
        SaveValue kept = Doc(json);
        // Taken before the call because conversion works in place; without this copy there would
        // be nothing to compare with.
        const SaveValue before = kept;
        converter.ConvertToLatest(&kept);
        EXPECT_EQ(kept, before) << json;
    }
    // A converter that applies logs a line, so a count of zero shows that none did.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Info), 0u);
    EXPECT_EQ(converter.ConvertToLatest(nullptr), nullptr);
}

TEST(SaveConverter, AVersionInTextReadsLikeTheNumber) {
    SaveConverter converter;
    converter.AddConverter(std::make_shared<DropOlderSavesConverter>(3));
    // The text "2" has to count as the number 2, below the minimum of 3, or the document would be
    // kept.
    SaveValue text = Doc(R"({"header": {"serializationVersion": "2"}, "Economy": {}})");
    Engine::LogCapture capture;
    converter.ConvertToLatest(&text);
    EXPECT_TRUE(text.members().empty());
}

TEST(SaveConverter, ADocumentFromANewerBuildKeepsOnlyItsMarkedHeader) {
    SaveConverter converter;
    // The document's 5 is above the 2 given here, so Economy goes and the version becomes 3, one
    // above 2. The header thus still looks newer than the parser's currentVersion of 2, and the
    // model reports a new build. The second converter, with a minimum of 1, leaves the document
    // alone.
    converter.AddConverter(std::make_shared<SaveFromNewVersionConverter>(2));
    converter.AddConverter(std::make_shared<DropOlderSavesConverter>(1));
    Engine::LogCapture capture;
    SaveValue doc =
        Doc(R"({"Economy": {}, "header": {"serializationVersion": 5, "saveDate": "2020-01-01T00:00:00Z"}})");
    converter.ConvertToLatest(&doc);
    ASSERT_EQ(doc.members().size(), 1u);
    // The converter writes the version back as text, though it was read as a number.
    EXPECT_EQ(*doc.Find("header")->Find("serializationVersion"), SaveValue::String("3"));
    EXPECT_TRUE(doc.Find("header")->Find("saveDate"));

    SerializationVersion versions;
    versions.currentVersion = 2;
    const SaveParser parser(SaveTests::TestCatalogue(), versions, std::make_shared<Engine::VirtualClock>(),
                            Engine::TimeZone::Utc());
    EXPECT_TRUE(parser.FromJson(&doc)->CameFromNewBuild());
}

TEST(SaveConverter, RunsByGoalThenInTheOrderAdded) {
    SaveConverter converter;
    // The goals are added as 5, 2, 5, 2. Sorting by goal puts a and b before c and d, and keeping
    // the order of adding within a goal gives "abcd".
    converter.AddConverter(std::make_shared<Tagging>(5, "c"));
    converter.AddConverter(std::make_shared<Tagging>(2, "a"));
    converter.AddConverter(std::make_shared<Tagging>(5, "d"));
    converter.AddConverter(std::make_shared<Tagging>(2, "b"));
    Engine::LogCapture capture;
    SaveValue doc = Doc(R"({"header": {"serializationVersion": 1}})");
    converter.ConvertToLatest(&doc);
    EXPECT_EQ(doc.Find("trail")->AsString(), "abcd");
    EXPECT_EQ(*doc.Find("header")->Find("serializationVersion"), SaveValue::String("5"));

    // Once the drop has emptied a document, nothing later applies.
    SaveConverter dropping;
    dropping.AddConverter(std::make_shared<DropOlderSavesConverter>(3));
    // Goal 4 comes after goal 3, and version 1 is below 3, so the document is already empty at x's
    // turn; a trail would show that x ran anyway.
    dropping.AddConverter(std::make_shared<Tagging>(4, "x"));
    SaveValue old = Doc(R"({"header": {"serializationVersion": 1}})");
    dropping.ConvertToLatest(&old);
    EXPECT_TRUE(old.members().empty());
}

TEST(SaveConverter, AHeaderItCannotReadIsAnError) {
    SaveConverter converter;
    converter.AddConverter(std::make_shared<DropOlderSavesConverter>(3));
    converter.AddConverter(std::make_shared<Tagging>(4, "x"));
    // The version is missing, the header is not an object, the text is not a number, or the value
    // is a boolean. A document with no header at all is no error: the first test keeps one.
    for (const char* json :
         {R"({"header": {}})", R"({"header": 5})", R"({"header": {"serializationVersion": "two"}})",
          R"({"header": {"serializationVersion": true}})"}) {
        SaveValue doc = Doc(json);
        EXPECT_THROW(converter.ConvertToLatest(&doc), SaveError) << json;
        EXPECT_FALSE(doc.Find("trail")) << "no converter runs after the failing one";
    }
}

}  // namespace
