/*
 * Feeds JSON to objects through their Visit methods and checks both what is stored and what is
 * logged. Reading is forgiving: a value that does not fit is reported and skipped while the read
 * still succeeds, whereas malformed text makes it fail. Wrong values are logged under [Fields],
 * members that no field reads under [JsonReader]. The options decide whether such members are
 * reported, whether letter case matters in names and whether messages quote the values they
 * complain about.
 */
#include "engine/serialization/json_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/serialization/json_text.h"
#include "engine/serialization/json_writer.h"
#include "tests/engine/serialization/sample_fields.h"

namespace {

using Engine::LogLevel;
using Samples::Color;
using Samples::Everything;

TEST(JsonReader, IgnoresUnknownMembersAndKeepsDefaultsOfMissingOnes) {
    Everything e;
    // Set to something other than the defaults, so that a field left alone can be told from one
    // that was reset.
    e.numbers = {5};
    e.maybe = 4;
    Engine::LogCapture capture;
    Engine::JsonReaderOptions quiet;
    quiet.warnUnknownMembers = false;
    ASSERT_TRUE(Engine::ReadJsonText(R"({"unknown": {"deep": [1, 2]}, "count": 8, "nested": {"y": 6, "z": 1},
                                        "color": 1, "alsoUnknown": null})",
                                     e, quiet));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u) << "the check is off";
    EXPECT_EQ(e.count, 8);
    // nested is read member by member: x is missing and keeps its value, y becomes 6, and the
    // extra z does no harm.
    EXPECT_EQ(e.nested.x, 0);
    EXPECT_EQ(e.nested.y, 6);
    EXPECT_EQ(e.color, Color::Green) << "numbers are accepted for enums";
    EXPECT_EQ(e.title, "untitled");
    EXPECT_EQ(e.ratio, 0.5f);
    EXPECT_EQ(e.numbers, std::vector<int32_t>{5});
    EXPECT_EQ(e.maybe, 4) << "a missing optional keeps its value";
}

// Null is not the same as missing: a missing maybe keeps its 4, null empties it. Lists and maps
// are replaced and not merged, so the four nines give way to two numbers and the entry "old" is
// gone.
TEST(JsonReader, NullEmptiesOptionalsAndListsAreReplaced) {
    Everything e;
    e.maybe = 4;
    e.numbers = {9, 9, 9, 9};
    e.byName = {{"old", 1}};
    ASSERT_TRUE(Engine::ReadJsonText(R"({"maybe": null, "numbers": [1, 2], "byName": {"new": 2}})", e));
    EXPECT_FALSE(e.maybe.has_value());
    EXPECT_EQ(e.numbers, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(e.byName, (std::map<std::string, int32_t>{{"new", 2}}));
}

struct MismatchCase {
    const char* json;
    // The complete line; a case also fails if a second warning comes with it.
    const char* warning;
    // Containers are replaced by the document's, so only scalar cases leave everything as it was.
    bool unchanged = true;
};
// Names the case by its document in test listings.
[[maybe_unused]] void PrintTo(const MismatchCase& c, std::ostream* os) {
    *os << c.json;
}

class JsonReaderMismatch : public testing::TestWithParam<MismatchCase> {};

// The object starts out full and is written as text before and after the read, so equal texts show
// that no written field moved, not only the one in the warning. A wrong value never makes
// ReadJsonText return false here.
TEST_P(JsonReaderMismatch, WarnsNamingTheFieldAndKeepsTheValue) {
    Everything e = Samples::MakeFull();
    const std::string before = Engine::WriteJsonText(e);
    Engine::LogCapture capture;
    Engine::JsonReaderOptions options;
    options.context = "Configs/Sample.json";
    ASSERT_TRUE(Engine::ReadJsonText(GetParam().json, e, options));
    EXPECT_EQ(capture.Lines(LogLevel::Warning), std::vector<std::string>{GetParam().warning});
    if (GetParam().unchanged) {
        EXPECT_EQ(Engine::WriteJsonText(e), before);
    }
}

// Numbers out of range are refused and not wrapped or cut: 3000000000 is above the int32 limit of
// 2147483647, -1 is below what uint8 holds, and 1e300 is far above the largest float, about
// 3.4e38. Kinds are not converted either: 1 is no bool and null is no string. Paths count list
// elements from 0, so the second point's y is 'points[1].y'. A map entry with a bad key is
// dropped, but the map is still replaced, which is why that case does not count as unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderMismatch,
    testing::Values(
        MismatchCase{
            R"({"count": "many"})",
            "[Fields] Configs/Sample.json: 'count' expects int32, found string \"many\"; the value is kept"},
        MismatchCase{R"({"count": 3000000000})",
                     "[Fields] Configs/Sample.json: 'count' expects int32, found number 3000000000; the "
                     "value is kept"},
        MismatchCase{
            R"({"small": -1})",
            "[Fields] Configs/Sample.json: 'small' expects uint8, found number -1; the value is kept"},
        MismatchCase{
            R"({"big": 1.5})",
            "[Fields] Configs/Sample.json: 'big' expects int64, found number 1.5; the value is kept"},
        MismatchCase{R"({"flag": 1})",
                     "[Fields] Configs/Sample.json: 'flag' expects bool, found number 1; the value is kept"},
        MismatchCase{
            R"({"title": null})",
            "[Fields] Configs/Sample.json: 'title' expects string, found null null; the value is kept"},
        MismatchCase{
            R"({"ratio": 1e300})",
            "[Fields] Configs/Sample.json: 'ratio' expects float, found number 1e+300; the value is kept"},
        MismatchCase{
            R"({"color": "Purple"})",
            "[Fields] Configs/Sample.json: 'color' has no Color value named 'Purple'; the value is kept"},
        MismatchCase{
            R"({"color": 5000000000})",
            "[Fields] Configs/Sample.json: 'color' expects Color name or number, found number 5000000000; "
            "the value is kept"},
        MismatchCase{
            R"({"nested": [1, 2]})",
            "[Fields] Configs/Sample.json: 'nested' expects an object, found array; the value is kept"},
        MismatchCase{R"({"points": [{"x": 1}, {"y": "up"}]})",
                     "[Fields] Configs/Sample.json: 'points[1].y' expects int32, found string \"up\"; the "
                     "value is kept",
                     false},
        MismatchCase{
            R"({"numbers": {"a": 1}})",
            "[Fields] Configs/Sample.json: 'numbers' expects a list, found object; the value is kept"},
        MismatchCase{R"({"byNumber": {"ten": "x"}})",
                     "[Fields] Configs/Sample.json: 'byNumber.ten' is not a valid key; the entry is skipped",
                     false},
        MismatchCase{R"({"shape": {"$type": "Samples.Hexagon, Tests"}})",
                     "[Fields] Configs/Sample.json: 'shape' names an unknown type in \"$type\" "
                     "(Samples.Hexagon, Tests); the value is kept"},
        // The object's fields were never visited, so its members are not called unknown.
        MismatchCase{R"({"shape": {"$type": "Samples.Hexagon, Tests", "corners": 6}})",
                     "[Fields] Configs/Sample.json: 'shape' names an unknown type in \"$type\" "
                     "(Samples.Hexagon, Tests); the value is kept"}));

// The bad element keeps its place with the value 0, so the ones after it do not move up: [1,
// "two", 3] gives 1, 0, 3.
TEST(JsonReader, ListMismatchReadsTheOtherElements) {
    Everything e;
    Engine::LogCapture capture;
    ASSERT_TRUE(Engine::ReadJsonText(R"({"numbers": [1, "two", 3]})", e));
    EXPECT_EQ(e.numbers, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_TRUE(capture.ContainsFragment(LogLevel::Warning, "'numbers[1]' expects int32"));
}

TEST(JsonReader, MatchesNamesIgnoringCaseOnlyWhenAsked) {
    Everything exact;
    ASSERT_TRUE(Engine::ReadJsonText(R"({"Count": 11})", exact));
    // Still the default, because "Count" is not the name count unless loose matching is on.
    EXPECT_EQ(exact.count, 3);

    Everything loose;
    Engine::JsonReaderOptions options;
    options.caseInsensitiveNames = true;
    // COUNT stands first in the document but loses to the exact spelling. In the next read it
    // stands alone, so it is taken and 12 becomes 11.
    ASSERT_TRUE(Engine::ReadJsonText(R"({"COUNT": 11, "count": 12})", loose, options));
    EXPECT_EQ(loose.count, 12) << "an exact match wins";
    ASSERT_TRUE(Engine::ReadJsonText(R"({"COUNT": 11})", loose, options));
    EXPECT_EQ(loose.count, 11);
}

// Two kinds of unusable input are told apart. Text that is no JSON is an error, returns false and
// leaves the object as it was; valid JSON that is a list instead of an object is only a warning
// and returns true.
TEST(JsonReader, BrokenDocuments) {
    Everything e;
    Engine::LogCapture capture;
    // The braced string becomes the options' context, the name that the message starts with.
    EXPECT_FALSE(Engine::ReadJsonText(R"({"count": )", e, {"Configs/Broken.json"}));
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.ContainsFragment(LogLevel::Error,
                                         "[Fields] Configs/Broken.json: malformed JSON: parse error"));
    EXPECT_EQ(e.count, 3);

    capture.Clear();
    // No context is given this time, so the message speaks of "the document".
    EXPECT_TRUE(Engine::ReadJsonText("[1, 2]", e));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "[Fields] the document is not an object; nothing is read"));
}

// The "$type" marker tells the reader which class to create for shape. Without one there is
// nothing to create, so side is not read and the pointer stays null.
TEST(JsonReader, AbstractMemberWithoutMarkerIsKept) {
    Everything e;
    Engine::LogCapture capture;
    ASSERT_TRUE(Engine::ReadJsonText(R"({"shape": {"side": 3}})", e));
    EXPECT_EQ(e.shape, nullptr);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "[Fields] 'shape' has no \"$type\" marker; the value is kept"));
}

// A plain read has nothing to look up the path "Child" with. The reference is skipped with a
// warning, and the read as a whole still succeeds.
TEST(JsonReader, ReferencesNeedAResolver) {
    struct Holder {
        Engine::Ref<Engine::GameObject> target;
        void Visit(Engine::FieldVisitor& v) { v.Field("target", target); }
    } holder;
    Engine::LogCapture capture;
    ASSERT_TRUE(Engine::ReadJsonText(R"({"target": "Child"})", holder));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "[Fields] 'target' is a reference, which can not be read here; skipped"));
}

// --- members no field reads

struct UnknownCase {
    const char* json;
    const char* warning;
};
[[maybe_unused]] void PrintTo(const UnknownCase& c, std::ostream* os) {
    *os << c.json;
}

class JsonReaderUnknownMember : public testing::TestWithParam<UnknownCase> {};

// Comparing the full list also shows that an unknown member is reported once and not opened: the
// object w brings one line, with none for the member inside it.
TEST_P(JsonReaderUnknownMember, IsOneWarningNamingTheAssetAndTheMember) {
    Everything e;
    Engine::LogCapture capture;
    Engine::JsonReaderOptions options;
    options.context = "Configs/Sample.json";
    // Set explicitly, because the default depends on the kind of build.
    options.warnUnknownMembers = true;
    ASSERT_TRUE(Engine::ReadJsonText(GetParam().json, e, options));
    EXPECT_EQ(capture.Lines(LogLevel::Warning), std::vector<std::string>{GetParam().warning});
}

// The path in the message leads to the object holding the stray member: the file alone for the top
// level, 'points[1]' for the second list element, 'shapes.round' for a map entry. "X" next to "x"
// is unknown because letter case counts by default. "$type" is no field but is not reported, since
// the reader uses it itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderUnknownMember,
    testing::Values(
        UnknownCase{R"({"count": 1, "cuont": 2})",
                    "[JsonReader] Configs/Sample.json has no field 'cuont'; it is ignored"},
        UnknownCase{R"({"nested": {"x": 1, "w": {"deep": 2}}})",
                    "[JsonReader] Configs/Sample.json: 'nested' has no field 'w'; it is ignored"},
        UnknownCase{R"({"position": {"x": 1, "y": 2, "z": 3, "w": 4}})",
                    "[JsonReader] Configs/Sample.json: 'position' has no field 'w'; it is ignored"},
        UnknownCase{R"({"points": [{"x": 1}, {"y": 2, "z": 3}]})",
                    "[JsonReader] Configs/Sample.json: 'points[1]' has no field 'z'; it is ignored"},
        UnknownCase{R"({"maybePoint": {"x": 1, "X": 2}})",
                    "[JsonReader] Configs/Sample.json: 'maybePoint' has no field 'X'; it is ignored"},
        UnknownCase{R"({"shapes": {"round": {"$type": "Samples.Circle, Tests", "radius": 2, "radus": 3}}})",
                    "[JsonReader] Configs/Sample.json: 'shapes.round' has no field 'radus'; it is ignored"}));

// Two documents are read with the check on. The first is what the writer makes of a full object,
// so the reader has to know everything the writer puts out. The second uses made-up map keys; only
// "ten" is reported, because byNumber needs numbers as keys, and that line comes from [Fields] and
// not from the check for unknown members.
TEST(JsonReader, EveryMemberAFieldReadsIsKnown) {
    Everything full = Samples::MakeFull();
    const std::string written = Engine::WriteJsonText(full);
    Engine::LogCapture capture;
    Engine::JsonReaderOptions options;
    options.warnUnknownMembers = true;
    Everything e;
    ASSERT_TRUE(Engine::ReadJsonText(written, e, options)) << "markers, maps, nulls and lists included";
    ASSERT_TRUE(Engine::ReadJsonText(R"({"byName": {"any": 1, "key": 2}, "byColor": {"Blue": 1.0},
                                        "byNumber": {"ten": "x"}, "sparse": [1, null]})",
                                     e, options));
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              std::vector<std::string>{"[Fields] 'byNumber.ten' is not a valid key; the entry is skipped"})
        << "map keys are entries, never unknown members";
}

// Peek only asks whether a member is present, but that is enough to make it known. The x inside it
// draws no warning either, although nothing ever visits that object.
TEST(JsonReader, AMemberAFieldPeeksAtIsKnown) {
    struct Legacy {
        bool hadOldName = false;
        void Visit(Engine::FieldVisitor& v) {
            hadOldName = v.Peek("oldName") != Engine::FieldPresence::Missing;
        }
    } legacy;
    Engine::LogCapture capture;
    Engine::JsonReaderOptions options;
    options.warnUnknownMembers = true;
    ASSERT_TRUE(Engine::ReadJsonText(R"({"oldName": {"x": 1}})", legacy, options));
    EXPECT_TRUE(legacy.hadOldName);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

// The default is tested under the same macro that decides it. The rest sets the option itself, so
// it runs alike in both builds, with a stray member at the top, in a nested object and in a list
// element.
TEST(JsonReader, UnknownMembersAreQuietWhenTheCheckIsOff) {
#ifdef BOWFOLK_DEVELOPMENT
    EXPECT_TRUE(Engine::JsonReaderOptions{}.warnUnknownMembers) << "development builds check by default";
#else
    EXPECT_FALSE(Engine::JsonReaderOptions{}.warnUnknownMembers) << "release builds keep quiet";
#endif
    Everything e;
    Engine::LogCapture capture;
    Engine::JsonReaderOptions options;
    options.warnUnknownMembers = false;
    ASSERT_TRUE(
        Engine::ReadJsonText(R"({"cuont": 1, "nested": {"w": 2}, "points": [{"z": 3}]})", e, options));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

TEST(JsonReader, CaseInsensitiveNamesKnowTheirMembersInAnySpelling) {
    Engine::LogCapture capture;
    Engine::JsonReaderOptions options;
    options.caseInsensitiveNames = true;
    options.warnUnknownMembers = true;
    options.context = "Configs/Loose.json";
    Everything e;
    // A member counts as known under whatever spelling it was found by, and the looser matching
    // reaches into nested objects as well.
    ASSERT_TRUE(Engine::ReadJsonText(R"({"COUNT": 11, "Nested": {"X": 1, "y": 2}})", e, options));
    EXPECT_EQ(e.nested.x, 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);

    ASSERT_TRUE(Engine::ReadJsonText(R"({"COUNT": 11, "count": 12})", e, options));
    EXPECT_EQ(e.count, 12);
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              std::vector<std::string>{"[JsonReader] Configs/Loose.json has no field 'COUNT'; it is ignored"})
        << "the exact match is read, the other spelling is left over";
}

// callerMembers lists names that the caller deals with itself, so the reader must not report them.
// The list holds for the outermost object only; deeper down the same name is a stray member like
// any other.
TEST(JsonReader, TheCallersOwnMembersAreKnownOnlyAtTheTop) {
    static constexpr std::string_view kTree[] = {"children", "nested"};
    Engine::LogCapture capture;
    Engine::JsonReaderOptions options;
    options.warnUnknownMembers = true;
    options.callerMembers = kTree;
    // Point has neither member, so without the list both would be reported. Since no field reads
    // "nested", nothing looks inside it and its own "children" stays unmentioned.
    Samples::Point point;
    ASSERT_TRUE(
        Engine::ReadJsonText(R"({"x": 1, "children": [], "nested": {"children": 1}})", point, options));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);

    // This object does have a field called nested, so the reader goes into it, and there
    // "children" is no longer covered by the list.
    Everything e;
    ASSERT_TRUE(Engine::ReadJsonText(R"({"children": [], "nested": {"children": 1}})", e, options));
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              std::vector<std::string>{"[JsonReader] 'nested' has no field 'children'; it is ignored"});
}

// One reader serves two visitors that each take one member. After the first visit y would look
// unknown, so the top level can only be judged once both are through.
TEST(JsonReader, MembersAnyVisitOfTheReaderTookAreKnownAndTheRestReportedOnce) {
    Engine::Json document;
    std::string error;
    ASSERT_TRUE(Engine::ParseJson(R"({"x": 1, "y": 2, "z": 3})", document, error));
    struct OnlyX {
        int32_t x = 0;
        void Visit(Engine::FieldVisitor& v) { v.Field("x", x); }
    } first;
    struct OnlyY {
        int32_t y = 0;
        void Visit(Engine::FieldVisitor& v) { v.Field("y", y); }
    } second;
    Engine::LogCapture capture;
    {
        Engine::JsonReaderOptions options;
        options.warnUnknownMembers = true;
        Engine::JsonReader reader(document, options);
        first.Visit(reader);
        second.Visit(reader);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0u) << "the top is checked when the reading ends";
        // Finishing twice must not report twice. The block then ends the reader before the lines
        // are compared, so a repeated report from its destructor would be caught too.
        reader.Finish();
        reader.Finish();
        EXPECT_EQ(reader.warningCount(), 1);
    }
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              std::vector<std::string>{"[JsonReader] The document has no field 'z'; it is ignored"});
}

TEST(JsonReader, WideObjectsFindTheirMembersAsNarrowOnesDo) {
    // The same members with fillers around them: few enough to be searched, or many enough to be
    // looked up through an index.
    for (const int fillers : {0, 40}) {
        SCOPED_TRACE(fillers);
        std::string text = "{";
        // The fillers go in front, so the members that matter sit at the end. With 40 of them the
        // outer object has 45 members and byName 41; with none they have 5 and 1.
        for (int i = 0; i < fillers; ++i) text += "\"filler" + std::to_string(i) + "\": 0, ";
        // COUNT stands before count and must lose to it all the same. Neither Title nor TITLE is
        // exact, so the order in the document decides between those two.
        text += R"("COUNT": 1, "count": 2, "Title": "first", "TITLE": "second", "byName": {)";
        for (int i = 0; i < fillers; ++i)
            text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        text += R"("gold": 5}})";
        Engine::JsonReaderOptions options;
        options.warnUnknownMembers = false;
        options.caseInsensitiveNames = true;
        Everything e;
        ASSERT_TRUE(Engine::ReadJsonText(text, e, options));
        EXPECT_EQ(e.count, 2) << "the exact name before another spelling";
        EXPECT_EQ(e.title, "first") << "the first spelling in document order";
        EXPECT_EQ(e.byName.size(), static_cast<size_t>(fillers + 1));
        EXPECT_EQ(e.byName["gold"], 5);
        if (fillers > 0) {
            // The filler keys run from k0 to k39, each with its own number as value, so this is
            // the last one.
            EXPECT_EQ(e.byName["k39"], 39);
        }

        // A new object is needed, because e already holds the title from the loose read.
        Everything exact;
        options.caseInsensitiveNames = false;
        ASSERT_TRUE(Engine::ReadJsonText(text, exact, options));
        EXPECT_EQ(exact.count, 2);
        EXPECT_EQ(exact.title, "untitled") << "no member is spelled exactly so";
    }
}

// The two fields lead to differently worded messages: a number field says which kind it found, and
// an enum field would otherwise name the unknown value. With quoteValues off neither may repeat
// any of the text, and the line for count ends in "found string" without the string itself.
TEST(JsonReader, DocumentsWithSecretsNameTheKindOfAWrongValueNotTheValue) {
    Everything e;
    Engine::LogCapture capture;
    Engine::JsonReaderOptions options;
    options.context = "Settings/Secret.json";
    options.quoteValues = false;
    ASSERT_TRUE(
        Engine::ReadJsonText(R"({"count": "00112233aabbccdd", "color": "00112233aabbccdd"})", e, options));
    const auto warnings = capture.Lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    for (const std::string& line : warnings) EXPECT_EQ(line.find("00112233"), std::string::npos) << line;
    EXPECT_EQ(warnings[0],
              "[Fields] Settings/Secret.json: 'count' expects int32, found string; the value is kept");
}

}  // namespace
