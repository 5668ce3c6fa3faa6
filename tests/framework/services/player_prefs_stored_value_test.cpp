/*
 * Checks a typed value kept as text in a preferences store: how defaults are written, how each
 * type is parsed and formatted, and what happens to text that cannot be read. Construction reads
 * the key, or writes the default if the key is missing, and then calls the handler. After that the
 * object answers from its own copy, while each SetValue writes to the store and notifies. The
 * store reaches the disk only through Save, so the restart test calls it before opening the file
 * again.
 */
#include "framework/services/player_prefs_stored_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace Thornvale::Utils {

// An enumeration with a name table, stored by name.
enum class Difficulty : int32_t { Easy = 1, Hard = 2, Brutal = 4 };
// The numbers must match the enumerators above, since text is turned into a value, and back,
// through this table.
inline constexpr Engine::EnumEntry kDifficultyNames[] = {{"Easy", 1}, {"Hard", 2}, {"Brutal", 4}};
// Declared after the header's templates, so they can reach it only by argument-dependent lookup.
// It therefore has to stay in Difficulty's own namespace and outside the unnamed one.
constexpr Engine::EnumNames FieldEnumNames(Difficulty) {
    return {"Difficulty", kDifficultyNames, INT32_MIN, INT32_MAX};
}

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Prefs;

struct StoredValueTest : ::testing::Test {
    Engine::Testing::TempDirectory dir;
    // Declared after the directory because its path is built from it, and so also destroyed before
    // it.
    Prefs prefs{dir / "prefs.json"};
};

TEST_F(StoredValueTest, FreshInstallWritesTheDefaultAndNotifiesOnce) {
    std::vector<bool> seen;
    PlayerPrefsStoredValue<bool> flag(
        prefs, "IsFirstLaunch", [&](const bool& v) { seen.push_back(v); }, true);
    EXPECT_EQ(flag.FullKey(), "local:IsFirstLaunch");
    // The key carries the "local:" prefix and the boolean is written with a capital letter.
    EXPECT_EQ(prefs.GetString("local:IsFirstLaunch"), "True");
    EXPECT_TRUE(flag.Value());
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    // The default stays in memory only: creation does not flush the store to disk.
    EXPECT_TRUE(prefs.hasUnsavedChanges());
}

TEST_F(StoredValueTest, EverySetWritesAndNotifiesEvenWhenUnchanged) {
    int calls = 0;
    PlayerPrefsStoredValue<int32_t> count(
        prefs, "Count", [&](const int32_t&) { ++calls; }, 5);
    // Changes the store behind the object's back. Its copy is still 5, so the next SetValue(5)
    // would leave this text in place if equal values were skipped.
    prefs.SetString("local:Count", "overwritten elsewhere");
    count.SetValue(5);
    EXPECT_EQ(prefs.GetString("local:Count"), "5");
    // One call came from construction and one from setting the same value.
    EXPECT_EQ(calls, 2);
    count.SetValue(-12);
    EXPECT_EQ(prefs.GetString("local:Count"), "-12");
    EXPECT_EQ(count.Value(), -12);
    EXPECT_EQ(calls, 3);
}

// Stored texts as other code or older runs left them, and what each type reads from them.
TEST_F(StoredValueTest, ReadsStoredTextsOfEveryType) {
    prefs.SetString("local:b1", "false");
    // Booleans are read without regard to case or surrounding spaces, unlike enumeration names,
    // which must match exactly.
    prefs.SetString("local:b2", " TRUE ");
    prefs.SetString("local:i", " -42 ");
    // This is 2^53 + 1, which a double cannot hold. A parse that went through floating point would
    // come out as 9007199254740992.
    prefs.SetString("local:l", "9007199254740993");
    // The comma is read as a thousands separator and the point as the decimal mark, giving 1234.5.
    prefs.SetString("local:f", "1,234.5");
    prefs.SetString("local:d", "2.5E-3");
    prefs.SetString("local:s", "");
    prefs.SetString("local:e1", "Hard");
    // Names in a list are combined by their bits: Easy is 1 and Brutal is 4, giving 5, a value
    // that has no name of its own.
    prefs.SetString("local:e2", "Easy, Brutal");
    // Digits are accepted in place of a name, and 2 is Hard.
    prefs.SetString("local:e3", "2");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefsStoredValue<bool>(prefs, "b1", true).Value());
    EXPECT_TRUE(PlayerPrefsStoredValue<bool>(prefs, "b2", false).Value());
    EXPECT_EQ(PlayerPrefsStoredValue<int32_t>(prefs, "i", 0).Value(), -42);
    EXPECT_EQ(PlayerPrefsStoredValue<int64_t>(prefs, "l", 0).Value(), 9007199254740993LL);
    EXPECT_EQ(PlayerPrefsStoredValue<float>(prefs, "f", 0.0f).Value(), 1234.5f);
    EXPECT_EQ(PlayerPrefsStoredValue<double>(prefs, "d", 0.0).Value(), 0.0025);
    EXPECT_EQ(PlayerPrefsStoredValue<std::string>(prefs, "s", "x").Value(), "");
    EXPECT_EQ(PlayerPrefsStoredValue<Difficulty>(prefs, "e1", Difficulty::Easy).Value(), Difficulty::Hard);
    EXPECT_EQ(static_cast<int>(PlayerPrefsStoredValue<Difficulty>(prefs, "e2", Difficulty::Hard).Value()), 5);
    EXPECT_EQ(PlayerPrefsStoredValue<Difficulty>(prefs, "e3", Difficulty::Easy).Value(), Difficulty::Hard);
    // Reading these texts, odd as some are, logs nothing at any level.
    EXPECT_EQ(log.Entries().size(), 0u);
}

// The texts written are the invariant ones whatever the process locale says.
TEST_F(StoredValueTest, WritesInvariantTexts) {
    // As a double this sum is 0.30000000000000004. The text is rounded to fewer than the 17 digits
    // an exact round trip can need, so the stored value is not bit for bit the one passed in.
    PlayerPrefsStoredValue<double> sum(prefs, "sum", 0.1 + 0.2);
    EXPECT_EQ(prefs.GetString("local:sum"), "0.3");
    PlayerPrefsStoredValue<double> big(prefs, "big", -1234.5);
    EXPECT_EQ(prefs.GetString("local:big"), "-1234.5");
    // A float is written with seven significant digits.
    PlayerPrefsStoredValue<float> third(prefs, "third", 1.0f / 3.0f);
    EXPECT_EQ(prefs.GetString("local:third"), "0.3333333");
    PlayerPrefsStoredValue<float> huge(prefs, "huge", 1e20f);
    EXPECT_EQ(prefs.GetString("local:huge"), "1E+20");
    PlayerPrefsStoredValue<int64_t> ticks(prefs, "ticks", INT64_MIN);
    EXPECT_EQ(prefs.GetString("local:ticks"), "-9223372036854775808");
    PlayerPrefsStoredValue<std::string> shot(prefs, "shot", "player_shot");
    EXPECT_EQ(prefs.GetString("local:shot"), "player_shot");
    PlayerPrefsStoredValue<Difficulty> level(prefs, "level", Difficulty::Brutal);
    EXPECT_EQ(prefs.GetString("local:level"), "Brutal");
    // 3 equals Easy | Hard, but it is written as a number and not as "Easy, Hard": lists of names
    // are understood when reading and not produced when writing.
    level.SetValue(static_cast<Difficulty>(3));
    EXPECT_EQ(prefs.GetString("local:level"), "3");

    // And they read back: 0.1 + 0.2 comes back as 0.3.
    EXPECT_EQ(PlayerPrefsStoredValue<double>(prefs, "sum", 0.0).Value(), 0.3);
    EXPECT_EQ(PlayerPrefsStoredValue<float>(prefs, "huge", 0.0f).Value(), 1e20f);
    EXPECT_EQ(PlayerPrefsStoredValue<int64_t>(prefs, "ticks", 0).Value(), INT64_MIN);
    EXPECT_EQ(static_cast<int>(PlayerPrefsStoredValue<Difficulty>(prefs, "level", Difficulty::Easy).Value()),
              3);
}

TEST_F(StoredValueTest, UnreadableTextLogsAndFallsBackToTheWrittenDefault) {
    prefs.SetString("local:flag", "yes");
    prefs.SetString("local:count", "12,5");  // a culture's decimal comma is no integer
    prefs.SetString("local:ratio", "0,5x");
    prefs.SetString("local:mode", "hard");  // names match case-sensitively
    LogCapture log;
    std::vector<bool> seen;
    PlayerPrefsStoredValue<bool> flag(
        prefs, "flag", [&](const bool& v) { seen.push_back(v); }, true);
    EXPECT_TRUE(flag.Value());
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    // The default replaces the unreadable text in the store, so the next start reads a good value
    // and does not log again.
    EXPECT_EQ(prefs.GetString("local:flag"), "True");
    // One failed read logs three errors in a fixed order: the type, the offending text with its
    // key, and the type again.
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{
                  "Failed to convert type Boolean to string",
                  "[PlayerPrefsStoredValue] 'yes' is not a valid Boolean under local:flag; using the default",
                  "Boolean is not supported in PlayerPrefsStoredValue"}));

    log.Clear();
    EXPECT_EQ(PlayerPrefsStoredValue<int32_t>(prefs, "count", 7).Value(), 7);
    EXPECT_EQ(prefs.GetString("local:count"), "7");
    EXPECT_EQ(PlayerPrefsStoredValue<float>(prefs, "ratio", 0.25f).Value(), 0.25f);
    EXPECT_EQ(prefs.GetString("local:ratio"), "0.25");
    EXPECT_EQ(PlayerPrefsStoredValue<Difficulty>(prefs, "mode", Difficulty::Easy).Value(), Difficulty::Easy);
    EXPECT_EQ(prefs.GetString("local:mode"), "Easy");
    const auto lines = log.Lines(LogLevel::Error);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Failed to convert type Int32 to string");
    EXPECT_EQ(lines[2], "Int32 is not supported in PlayerPrefsStoredValue");
    EXPECT_EQ(lines[3], "Failed to convert type Single to string");
    EXPECT_EQ(lines[6], "Failed to convert type Difficulty to string");
    EXPECT_EQ(
        lines[7],
        "[PlayerPrefsStoredValue] 'hard' is not a value of Difficulty under local:mode; using the default");
}

TEST_F(StoredValueTest, TwoValuesOnOneKeyKeepTheirOwnCopies) {
    PlayerPrefsStoredValue<int32_t> first(prefs, "shared", 1);
    // The key exists by now, so this default of 2 is neither used nor written.
    PlayerPrefsStoredValue<int32_t> second(prefs, "shared", 2);
    EXPECT_EQ(second.Value(), 1);  // the first one wrote its default
    second.SetValue(9);
    // The first object does not look at the store again, so it keeps 1 although the store now
    // holds 9.
    EXPECT_EQ(first.Value(), 1);
    EXPECT_EQ(prefs.GetString("local:shared"), "9");
}

TEST_F(StoredValueTest, SurvivesARestartOnceTheStoreIsSaved) {
    {
        PlayerPrefsStoredValue<double> offset(prefs, "TimeOffsetSeconds", 0.0);
        // Eleven significant digits, few enough to come through the rounding of doubles unchanged.
        offset.SetValue(86400.000004);
        ASSERT_TRUE(prefs.Save());
    }
    Prefs reloaded(dir / "prefs.json");
    PlayerPrefsStoredValue<double> offset(reloaded, "TimeOffsetSeconds", 0.0);
    EXPECT_EQ(offset.Value(), 86400.000004);
}

}  // namespace
}  // namespace Thornvale::Utils
