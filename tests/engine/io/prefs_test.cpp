/*
 * Takes Prefs through whole lifetimes: one instance sets values and saves, and a second one on the
 * same file shows what really reached the disk. The constructor loads the file, sets and deletes
 * change memory only, and Save or WriteNow writes the store out; while saves are deferred,
 * TakeChanges hands over the text for WriteText instead. Files damaged on purpose check that
 * loading logs the reason, sets the file aside as .corrupt and starts empty. Where log lines are
 * checked, the LogCapture is created just before the step that may log.
 */
#include "engine/io/prefs.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace Engine {
namespace {

using Testing::ReadFile;
using Testing::TempDirectory;
using Testing::WriteFile;

// Floats are compared by their bits because == would not do: -0.0f equals 0.0f, and a NaN does not
// even equal itself.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST(PrefsRoundTrip, EveryKindSurvivesANewInstance) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    // These are values that decimal text easily loses: the sign of zero, the smallest denormal,
    // and the infinities and NaN, for which JSON has no number at all.
    const float floats[] = {
        0.1f,
        -0.0f,
        1.0f / 3.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(std::uint32_t{0x7fc01234}),  // a NaN with a payload
    };
    // Quotes, backslashes and line breaks need escaping in JSON; the last text has characters of
    // several bytes in UTF-8.
    const std::string texts[] = {"", "player_shot", "quote \" back\\slash\nnew line", "Bogenschütze 弓"};
    {
        Prefs prefs(file);
        prefs.SetInt("int.min", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("int.max", std::numeric_limits<std::int32_t>::max());
        prefs.SetInt("int.zero", 0);
        for (size_t i = 0; i < std::size(floats); ++i)
            prefs.SetFloat("float." + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(texts); ++i) prefs.SetString("text." + std::to_string(i), texts[i]);
        prefs.SetString("", "empty key");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.hasUnsavedChanges());
    }
    LogCapture log;
    Prefs prefs(file);
    // The default of 7 differs from every stored number, so a lost entry cannot pass for a good
    // one. A default of 0 would hide the loss of int.zero.
    EXPECT_EQ(prefs.GetInt("int.min", 7), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.GetInt("int.max", 7), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.GetInt("int.zero", 7), 0);
    for (size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(prefs.GetFloat("float." + std::to_string(i), 7.0f)), Bits(floats[i]));
    }
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(prefs.GetString("text." + std::to_string(i)), texts[i]);
    EXPECT_EQ(prefs.GetString(""), "empty key");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(PrefsRoundTrip, SavingWhatWasLoadedGivesTheSameBytes) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    {
        Prefs prefs(file);
        prefs.SetFloat("volume", 0.7f);
        prefs.SetInt("launches", 3);
        prefs.SetString("name", "Pat");
        ASSERT_TRUE(prefs.Save());
    }
    const std::string first = ReadFile(file);
    {
        Prefs prefs(file);
        // Whether this counts as a change is left open; either way the file must come out byte for
        // byte the same, which needs a stable order of entries and a stable way of writing floats.
        prefs.SetInt("launches", prefs.GetInt("launches"));  // a change that changes nothing
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(ReadFile(file), first);
}

TEST(PrefsKinds, ReadingAnotherKindGivesTheDefault) {
    TempDirectory dir;
    Prefs prefs(dir / "prefs.json");
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "12");

    EXPECT_EQ(prefs.GetInt("i", -1), 5);
    // Even an int is not widened: 5 does not come back as 5.0f, nor is 2.5f cut to 2 below. An
    // entry can be read only as the kind it was set as.
    EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetFloat("f", -1.0f), 2.5f);
    EXPECT_EQ(prefs.GetString("f", "d"), "d");
    EXPECT_EQ(prefs.GetInt("s", -1), -1);  // no conversion from text either
    EXPECT_EQ(prefs.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("s", "d"), "12");
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    EXPECT_EQ(prefs.GetString("missing"), "");

    // Setting another kind replaces the entry, kind and all.
    prefs.SetString("i", "now text");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST(PrefsKeys, DeletionsAreSavedLikeSets) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    {
        Prefs prefs(file);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("z"));
        // This save puts b into the file, so the next one has to take it out again. Without it the
        // test would show only that a deleted key is not added.
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("b");
        // Deleting a key that was never set is allowed and does nothing.
        prefs.DeleteKey("z");
        EXPECT_FALSE(prefs.HasKey("b"));
        ASSERT_TRUE(prefs.Save());
    }
    {
        Prefs prefs(file);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_TRUE(prefs.HasKey("c"));
        // Clearing the store is a change like any other. If it did not count as one, Save would
        // leave the file alone and a and c would be back at the next start.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_TRUE(prefs.Save());
    }
    Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
}

TEST(PrefsSave, ChangesReachTheFileOnlyThroughSave) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    {
        Prefs prefs(file);
        ASSERT_TRUE(prefs.Save());  // nothing to write on a fresh start
        EXPECT_FALSE(std::filesystem::exists(file));
        prefs.SetInt("unsaved", 1);
        EXPECT_TRUE(prefs.hasUnsavedChanges());
    }
    // Destroying the instance does not save: a change still pending at that point is lost.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(Prefs(file).HasKey("unsaved"));
}

TEST(PrefsSave, FailureIsLoggedAndKeepsTheChangesPending) {
    TempDirectory dir;
    // Save does not create the folder, so it fails here until the test creates it further down.
    const auto file = dir / "gone" / "prefs.json";
    Prefs prefs(file);
    prefs.SetInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "[Prefs] Cannot save preferences: Cannot create " +
                                                          FileSystem::TempPathFor(file).string()));
    // The retry below depends on this. With nothing pending, Save returns true without writing, so
    // a flag cleared by the failed attempt would make the second Save look fine and lose the
    // value.
    EXPECT_TRUE(prefs.hasUnsavedChanges());

    std::filesystem::create_directory(dir / "gone");
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs(file).GetInt("a"), 1);
}

TEST(PrefsLoad, CorruptFileIsLoggedMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string contents;
        const char* problem;  // a fragment of the logged reason
    };
    // The cases go from text that is not JSON down to a single bad value, and one bad entry
    // condemns the whole file rather than being skipped. For instance, 2147483648 is one more than
    // a 32-bit int can hold, and "3f80" has four hex digits where eight are needed.
    const Case cases[] = {
        {"empty file", "", "parse error"},
        {"cut short", R"({"format": 1, "entries": {"a": {"type": "int", "val)", "parse error"},
        {"not utf-8", "{\"format\": 1, \"entries\": {\"\xff\": 1}}", "parse error"},
        {"array", "[1, 2]", "the top level is not an object"},
        {"no format", R"({"entries": {}})", "the format is not 1"},
        {"newer format", R"({"format": 2, "entries": {}})", "the format is not 1"},
        {"entries not object", R"({"format": 1, "entries": []})", "\"entries\" is not an object"},
        {"entry not object", R"({"format": 1, "entries": {"a": 5}})", "entry \"a\" is not an object"},
        {"unknown type", R"({"format": 1, "entries": {"a": {"type": "bool", "value": true}}})",
         "entry \"a\" has the unknown type \"bool\""},
        {"int too big", R"({"format": 1, "entries": {"a": {"type": "int", "value": 2147483648}}})",
         "int entry \"a\" has no 32-bit integer value"},
        {"int as text", R"({"format": 1, "entries": {"a": {"type": "int", "value": "5"}}})",
         "int entry \"a\" has no 32-bit integer value"},
        {"bad float bits", R"({"format": 1, "entries": {"a": {"type": "float", "bits": "3f80"}}})",
         "float entry \"a\" has bits that are not 8 hex digits"},
        {"string as number", R"({"format": 1, "entries": {"a": {"type": "string", "value": 5}}})",
         "string entry \"a\" has no text value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const auto file = dir / "prefs.json";
        const auto aside = dir / "prefs.json.corrupt";
        // An earlier .corrupt file is in the way, so the move has to replace it: only the latest
        // broken file is kept.
        WriteFile(aside, "an older corrupt file");
        WriteFile(file, c.contents);

        LogCapture log;
        Prefs prefs(file);
        ASSERT_EQ(log.Entries().size(), 1u);
        // The one entry must be an error; at any other level this list would be empty and at(0)
        // would throw.
        const std::string line = log.Lines(LogLevel::Error).at(0);
        // Searching backwards from position 0 can match only at the very start, so this checks a
        // prefix.
        EXPECT_EQ(line.rfind("[Prefs] " + file.string() + " is corrupt (", 0), 0u) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find("moved it to " + aside.string()), std::string::npos) << line;

        EXPECT_EQ(ReadFile(aside), c.contents);
        // The file was moved, not copied; left in place, it would be found corrupt again at the
        // next start.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(prefs.HasKey("a"));

        // The next save starts a clean file and leaves the broken one for inspection.
        prefs.SetInt("b", 2);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Prefs(file).GetInt("b"), 2);
        EXPECT_EQ(ReadFile(aside), c.contents);
    }
}

TEST(PrefsLoad, FloatWithoutBitsReadsItsNumber) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    // With no bits given, the decimal number counts, and it must round to the same float as the
    // literal 0.1f.
    WriteFile(file, R"({"format": 1, "entries": {"volume": {"type": "float", "value": 0.1}}})");
    LogCapture log;
    EXPECT_EQ(Bits(Prefs(file).GetFloat("volume")), Bits(0.1f));
    EXPECT_EQ(log.Entries().size(), 0u);

    // The number the game writes beside the bits is the shortest one that reads back the same.
    {
        Prefs prefs(file);
        prefs.SetFloat("volume", 0.7f);
        ASSERT_TRUE(prefs.Save());
    }
    // Widened to double, 0.7f is about 0.699999988, yet the file must say 0.7. The closing brace
    // in the fragment rules out further digits.
    EXPECT_NE(ReadFile(file).find("\"value\":0.7}"), std::string::npos) << ReadFile(file);
}

// A large store is written back as compactly as it was read, never past what a start reads back;
// a file over that size is the player's data all the same and goes aside, never overwritten.
TEST(PrefsSize, ALargeStoreStaysReadableAndAFileTooLargeIsSetAsideNotOverwritten) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    {
        std::string text = R"({"format":1,"entries":{)";
        // Doubled braces are how fmt writes a single one. For i = 3 this adds
        // ,"k3":{"type":"int","value":3}, with the comma left out for the first entry only.
        for (int i = 0; i < 20'000; ++i)
            text += (i ? "," : "") + fmt::format(R"("k{}":{{"type":"int","value":{}}})", i, i);
        WriteFile(file, text + "}}\n");
        const auto size = std::filesystem::file_size(file);
        Prefs prefs(file);
        prefs.SetInt("k1", 7);
        ASSERT_TRUE(prefs.WriteNow());
        // Going from 1 to 7 does not change the length, so the size may grow by 16 bytes at most;
        // a single extra space per entry would already add 20,000.
        EXPECT_LE(std::filesystem::file_size(file), size + 16) << "written back no larger than it was read";
        EXPECT_EQ(Prefs(file).GetInt("k19999"), 19999);
    }
    {
        // One text too long to read back: the write is refused and the file stays as it was.
        Prefs prefs(file);
        // The text alone is as long as the limit, so the JSON around it takes the file over.
        prefs.SetString("huge", std::string(Prefs::kMaxFileBytes, 'x'));
        LogCapture log;
        EXPECT_FALSE(prefs.WriteNow());
        EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "more than the 33554432 a start reads"));
        // A new instance still reads the 7 saved earlier, so the refused write did not touch the
        // file.
        EXPECT_EQ(Prefs(file).GetInt("k1"), 7);
    }
    {
        // One byte over the limit is enough for the file to be set aside. Its size is checked
        // again after the next write, to show that it was moved whole and then left alone.
        WriteFile(file, std::string(Prefs::kMaxFileBytes + 1, ' '));
        LogCapture log;
        Prefs prefs(file);
        EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "moved it to " + file.string() + ".corrupt"));
        EXPECT_EQ(std::filesystem::file_size(file.string() + ".corrupt"), Prefs::kMaxFileBytes + 1);
        prefs.SetInt("fresh", 1);
        ASSERT_TRUE(prefs.WriteNow());
        EXPECT_EQ(std::filesystem::file_size(file.string() + ".corrupt"), Prefs::kMaxFileBytes + 1);
    }
}

// While deferred, Save leaves the changes to whoever takes them; taking them clears them.
TEST(PrefsSave, DeferredSavesLeaveTheChangesToTheirTaker) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    Prefs prefs(file);
    prefs.DeferSaves(true);
    prefs.SetInt("gold", 5);
    // While saves are deferred, true does not mean that anything is on disk.
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(std::filesystem::exists(file));
    // The text is a complete preferences file, not a list of differences, so the static WriteText
    // can store it without a Prefs.
    const std::optional<std::string> text = prefs.TakeChanges();
    ASSERT_TRUE(text.has_value());
    // The store no longer holds these changes as pending, so whoever took the text has to see that
    // it gets written.
    EXPECT_FALSE(prefs.TakeChanges().has_value());
    ASSERT_TRUE(Prefs::WriteText(file, *text).ok());
    EXPECT_EQ(Prefs(file).GetInt("gold"), 5);
}

TEST(PrefsLoad, UnreadableFileIsLoggedAndTheStoreStartsEmpty) {
    TempDirectory dir;
    std::filesystem::create_directory(dir / "prefs.json");  // a folder cannot be read as a file
    LogCapture log;
    Prefs prefs(dir / "prefs.json");
    // Unlike a corrupt file, one that cannot be read is not reported as moved aside; the line only
    // says that the store starts empty.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Prefs] Cannot read " + (dir / "prefs.json").string() +
                                                  ": Is a directory; starting with empty preferences"));
    EXPECT_FALSE(prefs.HasKey("a"));
}

TEST(PrefsSave, TextThatIsNotUtf8IsSavedReplaced) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    Prefs prefs(file);
    // The byte 0xff cannot occur in valid UTF-8, and a file containing it is rejected as corrupt
    // on loading, so it must not be written out as it is.
    prefs.SetString("name", "Pat\xff");
    LogCapture log;
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "[Prefs] A key or text is not valid UTF-8"));
    // The bad byte becomes U+FFFD, which is EF BF BD in UTF-8, so four bytes went in and six come
    // back. The save succeeds with a warning, and one bad text does not hold up the rest.
    EXPECT_EQ(Prefs(file).GetString("name"), "Pat\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Engine
