/*
 * Checks the save format at the byte level: what the codec writes, what it reads back and which
 * damaged input it refuses. The small builders put together BSON by hand, so expected bytes and
 * broken documents do not depend on the writer under test. PutName starts an element, a value
 * follows it, and Doc closes the run into a document with its length and final zero. For documents
 * that name something twice, ElementsOf unwraps what the codec wrote, and Joined and Named wrap it
 * again. One test carries such documents on through encryption and a start-up load, to see which
 * copy the game's components get.
 */
#include "persistence/saves/bson_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/log/log.h"
#include "persistence/saves/encryption_helper.h"
#include "persistence/saves/save_error.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using Thornvale::Saves::BsonCodec;
using Thornvale::Saves::SaveError;
using Thornvale::Saves::SaveValue;
using Bytes = std::vector<uint8_t>;

// A tick is 100 nanoseconds, while a BSON date counts whole milliseconds, so a date on disk is the
// ticks since 1970 divided by this.
constexpr int64_t kTicksPerMs = 10'000;
const Engine::TimeZone kUtc = Engine::TimeZone::Utc();

// Copies the value in the machine's own byte order, which gives BSON's little-endian numbers on a
// little-endian host. Lengths and values go through here alike.
void PutInt32(Bytes& out, int32_t v) {
    uint8_t raw[4];
    std::memcpy(raw, &v, 4);
    out.insert(out.end(), raw, raw + 4);
}
void PutInt64(Bytes& out, int64_t v) {
    uint8_t raw[8];
    std::memcpy(raw, &v, 8);
    out.insert(out.end(), raw, raw + 8);
}
// Every element opens this way: a type byte, then the name ended by a zero instead of a length.
// The caller must append a value that fits the type straight after.
void PutName(Bytes& out, uint8_t type, std::string_view name) {
    out.push_back(type);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
}
// A document from its element bytes.
Bytes Doc(const Bytes& elements) {
    Bytes out;
    // The length counts itself (4 bytes) and the closing zero (1), hence the 5: no elements give
    // 5, 0, 0, 0, 0, and the 7 bytes of an int32 named "i" give a length of 12.
    PutInt32(out, static_cast<int32_t>(elements.size() + 5));
    out.insert(out.end(), elements.begin(), elements.end());
    out.push_back(0);
    return out;
}

TEST(BsonCodec, WritesTheExactBytesOfEachElementKind) {
    SaveValue doc = SaveValue::Object();
    doc.Set("i", SaveValue::Int32(7));
    doc.Set("l", SaveValue::Int64(7));  // small, still an int64 element
    doc.Set("b", SaveValue::Bool(true));
    doc.Set("n", SaveValue::Null());
    doc.Set("s", SaveValue::String("hi"));
    // The epoch is added because DateTime counts from year 1; the codec has to take it off again,
    // leaving 1234 in the file.
    doc.Set("d", SaveValue::Date(Engine::DateTime(Engine::kUnixEpochTicks + 1234 * kTicksPerMs,
                                                  Engine::DateTimeKind::Utc)));

    Bytes expected;
    PutName(expected, 0x10, "i");
    PutInt32(expected, 7);
    PutName(expected, 0x12, "l");
    PutInt64(expected, 7);
    PutName(expected, 0x08, "b");
    expected.push_back(1);
    PutName(expected, 0x0A, "n");
    PutName(expected, 0x02, "s");
    // A text's length includes its final zero, so "hi" is stored as 3 and not 2.
    PutInt32(expected, 3);
    expected.insert(expected.end(), {'h', 'i', 0});
    PutName(expected, 0x09, "d");
    PutInt64(expected, 1234);
    // Comparing whole byte strings also pins the order: elements come out in the order they were
    // Set.
    EXPECT_EQ(BsonCodec::Write(doc, kUtc), Doc(expected));
}

TEST(BsonCodec, ArraysNumberTheirElementsAndNestedDocumentsRoundTrip) {
    SaveValue doc = SaveValue::Object();
    SaveValue list = SaveValue::Array();
    list.Append(SaveValue::Double(0.5));
    list.Append(SaveValue::Null());
    SaveValue inner = SaveValue::Object();
    // Too large for 32 bits and negative, so a reader that narrowed the value or lost its sign
    // would not give back an equal document.
    inner.Set("x", SaveValue::Int64(-5'000'000'000));
    list.Append(inner);
    doc.Set("list", list);
    // The explicit length keeps the zero in the middle. It survives the round trip because text
    // values carry a length, unlike names.
    doc.Set("text", SaveValue::String(std::string("a\0b", 3)));

    const Bytes bytes = BsonCodec::Write(doc, kUtc);
    // The array's element names are "0", "1", "2".
    const std::string raw(bytes.begin(), bytes.end());
    // The literal is split after \x01 because a hex escape takes in as many hex digits as follow,
    // and the "0" would become part of it. The length of 3 keeps the final zero in the pattern:
    // type byte, name, terminator.
    EXPECT_NE(raw.find(std::string("\x01"
                                   "0\0",
                                   3)),
              std::string::npos);
    EXPECT_NE(raw.find(std::string("\x0A"
                                   "1\0",
                                   3)),
              std::string::npos);
    EXPECT_NE(raw.find(std::string("\x03"
                                   "2\0",
                                   3)),
              std::string::npos);
    // Equality with the source also shows that each number kept its kind and the nested values
    // their order in the list.
    EXPECT_EQ(BsonCodec::Read(bytes), doc);
}

// Each case writes a date in a zone two hours ahead of UTC and compares ticks and kind after
// reading. A stored date carries no zone, so whatever went in comes back marked Utc.
TEST(BsonCodec, DatesAreMadeUtcAndCutToTheMillisecond) {
    // One day after the epoch, on a whole millisecond, so that 9'999 extra ticks are just short of
    // the next one and must be dropped.
    const int64_t base = Engine::kUnixEpochTicks + 86'400'000 * kTicksPerMs;
    struct Case {
        const char* name;
        Engine::DateTime written;
        Engine::DateTime readBack;
    };
    const Engine::TimeZone plusTwo = Engine::TimeZone::Fixed(2 * 3600);
    // The two edge cases in numbers: 01:00 local on the first day of year 1 is an hour before the
    // calendar starts once two hours come off, so it stops at tick 0. And 15'000 ticks before 1970
    // is -1.5 ms, which becomes -1 ms (10'000 ticks before) where rounding down would give -2 ms.
    const Case cases[] = {
        {"utc sub-millisecond", Engine::DateTime(base + 9'999, Engine::DateTimeKind::Utc),
         Engine::DateTime(base, Engine::DateTimeKind::Utc)},
        {"local is converted",
         Engine::DateTime(base + 2 * 3600 * Engine::kTicksPerSecond, Engine::DateTimeKind::Local),
         Engine::DateTime(base, Engine::DateTimeKind::Utc)},
        {"unmarked counts as local", Engine::DateTime(base + 2 * 3600 * Engine::kTicksPerSecond),
         Engine::DateTime(base, Engine::DateTimeKind::Utc)},
        {"earliest date survives", Engine::DateTime(0, Engine::DateTimeKind::Utc),
         Engine::DateTime(0, Engine::DateTimeKind::Utc)},
        {"local before year 1 clamps",
         Engine::DateTime(3600 * Engine::kTicksPerSecond, Engine::DateTimeKind::Local),
         Engine::DateTime(0, Engine::DateTimeKind::Utc)},
        {"before 1970 cuts toward zero",
         Engine::DateTime(Engine::kUnixEpochTicks - 15'000, Engine::DateTimeKind::Utc),
         Engine::DateTime(Engine::kUnixEpochTicks - 10'000, Engine::DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SaveValue doc = SaveValue::Object();
        doc.Set("d", SaveValue::Date(c.written));
        const SaveValue back = BsonCodec::Read(BsonCodec::Write(doc, plusTwo));
        // Stops the test before AsDate is called on a value of another kind.
        ASSERT_EQ(back.Find("d")->kind(), SaveValue::Kind::Date) << c.name;
        EXPECT_EQ(back.Find("d")->AsDate().Ticks(), c.readBack.Ticks()) << c.name;
        EXPECT_EQ(back.Find("d")->AsDate().Kind(), Engine::DateTimeKind::Utc) << c.name;
    }
}

// The elements of a document as the codec writes them, to join into documents that name
// something twice (which a SaveValue cannot hold).
Bytes ElementsOf(const SaveValue& doc) {
    const Bytes bytes = BsonCodec::Write(doc, kUtc);
    // Drops the four length bytes in front and the closing zero behind, leaving bare elements that
    // can be put next to others.
    return Bytes(bytes.begin() + 4, bytes.end() - 1);
}
// Plain concatenation under one new length. Names are not compared, so the same name may appear in
// several parts, and the order of the parts decides which copy is first.
Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes elements;
    for (const Bytes& part : parts) elements.insert(elements.end(), part.begin(), part.end());
    return Doc(elements);
}
// An element holding a document (0x03) or array (0x04) of these bytes.
Bytes Named(uint8_t type, std::string_view name, const Bytes& doc) {
    Bytes out;
    PutName(out, type, name);
    // The document goes in unchanged, since it already brings its own length and closing zero;
    // this is why callers pass the result of Doc or Joined and not bare elements.
    out.insert(out.end(), doc.begin(), doc.end());
    return out;
}
SaveValue Member(std::string name, SaveValue value) {
    SaveValue doc = SaveValue::Object();
    doc.Set(std::move(name), std::move(value));
    return doc;
}
SaveValue Record(int32_t coins) {
    return Member("Coins", SaveValue::Int32(coins));
}

// Checks both the value kept and the exact warnings, at the root, in a record, in a record inside
// a list and with many repeats. The warning gives the path to the place, such as "Heroes.0" for
// the first entry of the list.
TEST(BsonCodec, ARepeatedNameKeepsItsFirstCopyWithAWarningNamingIt) {
    struct Case {
        const char* name;
        Bytes bytes;
        SaveValue read;
        std::vector<std::string> warnings;
    };
    SaveValue twoMembers = SaveValue::Object();
    twoMembers.Set("a", SaveValue::Int32(1));
    twoMembers.Set("b", SaveValue::Int32(2));
    SaveValue inList = SaveValue::Array();
    inList.Append(Record(4));
    // Starts with k0 = 0 and adds i = 1 to 20 under the name k(i % 10). The values 1 to 9 are new
    // names; 10 to 20 are eleven repeats, k0 to k9 and then k0 once more.
    Bytes manyRepeats = ElementsOf(Member("k0", SaveValue::Int32(0)));
    for (int i = 1; i <= 20; ++i) {
        const Bytes again = ElementsOf(Member("k" + std::to_string(i % 10), SaveValue::Int32(i)));
        manyRepeats.insert(manyRepeats.end(), again.begin(), again.end());
    }
    SaveValue tenNames = SaveValue::Object();
    // The first copies are the ones where name and value agree: k0 = 0 up to k9 = 9.
    for (int i = 0; i < 10; ++i) tenNames.Set("k" + std::to_string(i), SaveValue::Int32(i));
    std::vector<std::string> firstEight;
    // Only the first eight repeats (k0 to k7, from i = 10 to 17) get a line each. The other three,
    // k8, k9 and the second repeat of k0, share one closing line, so a badly damaged save cannot
    // flood the log.
    for (int i = 0; i < 8; ++i)
        firstEight.push_back("[BsonCodec] The save holds \"k" + std::to_string((i + 10) % 10) +
                             "\" twice; the first copy is kept");
    firstEight.push_back("[BsonCodec] The save repeats 3 more names; each keeps its first copy");
    const Case cases[] = {
        {"at the top",
         Joined({ElementsOf(Member("a", SaveValue::Int32(1))), ElementsOf(Member("b", SaveValue::Int32(2))),
                 ElementsOf(Member("a", SaveValue::Int32(3)))}),
         twoMembers,
         {"[BsonCodec] The save holds \"a\" twice; the first copy is kept"}},
        {"inside a record",
         Doc(Named(0x03, "Economy", Joined({ElementsOf(Record(5)), ElementsOf(Record(9))}))),
         Member("Economy", Record(5)),
         {"[BsonCodec] \"Economy\" in the save holds \"Coins\" twice; the first copy is kept"}},
        {"inside a record of a list",
         Doc(Named(0x04, "Heroes",
                   Doc(Named(0x03, "0", Joined({ElementsOf(Record(4)), ElementsOf(Record(8))}))))),
         Member("Heroes", inList),
         {"[BsonCodec] \"Heroes.0\" in the save holds \"Coins\" twice; the first copy is kept"}},
        {"many times", Doc(manyRepeats), tenNames, firstEight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made afresh for each case, so the lines compared below come from this one Read.
        Engine::LogCapture capture;
        EXPECT_EQ(BsonCodec::Read(c.bytes), c.read);
        EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning), c.warnings);
    }
}

// A save.dat whose document names something twice, loaded by the start-up's save steps: the
// components take the first copy, with one warning, and load as a whole.
TEST(BsonCodec, ASaveFileNamingSomethingTwiceLoadsTheFirstCopy) {
    const Engine::DateTime savedAt(2025, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc);
    SaveValue header = SaveValue::Object();
    header.Set("saveDate", SaveValue::Date(savedAt));
    header.Set("serializationVersion", SaveValue::Int32(1));
    // Differs from the first header by its date alone, so the last save time the components
    // receive tells which header was used.
    SaveValue later = header;
    later.Set("saveDate", SaveValue::Date(Engine::DateTime(2030, 6, 1, 0, 0, 0, Engine::DateTimeKind::Utc)));
    const Bytes headerElement = ElementsOf(Member("header", header));
    const Bytes heroes = ElementsOf(Member("Heroes", Member("Selected", SaveValue::Int32(2))));
    struct Case {
        const char* name;
        Bytes document;
        std::string warning;
    };
    const Case cases[] = {
        {"a component twice",
         Joined({headerElement, ElementsOf(Member("Economy", Record(5))), heroes,
                 ElementsOf(Member("Economy", Record(9)))}),
         "[BsonCodec] The save holds \"Economy\" twice; the first copy is kept"},
        {"a member of a component twice",
         Joined({headerElement,
                 Named(0x03, "Economy", Joined({ElementsOf(Record(5)), ElementsOf(Record(9))})), heroes}),
         "[BsonCodec] \"Economy\" in the save holds \"Coins\" twice; the first copy is kept"},
        // The time since the save, which the components count their waits from, is the first one's.
        {"the header twice",
         Joined({headerElement, ElementsOf(Member("Economy", Record(5))), heroes,
                 ElementsOf(Member("header", later))}),
         "[BsonCodec] The save holds \"header\" twice; the first copy is kept"},
    };
    const auto settings = SaveTests::TestKeySettings();
    // The file has to be encrypted here because the start-up steps read save.dat in its encrypted
    // form. The key comes from the test settings: 27 bytes of key data and 8 of salt, parsed from
    // hex, give a key of 16 bytes.
    const auto key = Thornvale::Saves::EncryptionHelper::GenerateKey(
        *Thornvale::Saves::SaveEncryptionSettings::ParseHex(settings.KeyData, 27),
        *Thornvale::Saves::SaveEncryptionSettings::ParseHex(settings.Sgs, 8), 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTests::TempDir data;
        SaveTests::WriteFile(data / "save.dat",
                             Thornvale::Saves::EncryptionHelper::Encrypt(key, c.document, 128));
        SaveTests::SaveWorld world({.dataDir = data.path()});
        // Starts after the world is built and before its save steps run, so the warnings compared
        // are those of the load.
        Engine::LogCapture capture;
        world.RunStartupSaveSteps();
        EXPECT_EQ(world.wallet().trace.deserialized, 1) << "loaded, not a fresh start";
        EXPECT_EQ(world.wallet().coins(), 5) << "the first copy's";
        EXPECT_EQ(world.wallet().trace.lastSaveTime, savedAt);
        EXPECT_EQ(world.heroes().state.Selected, 2) << "the rest of the save loads too";
        // An exact match, not a search: a repeat must cost one warning and no other.
        EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning), std::vector<std::string>{c.warning});
        EXPECT_TRUE(capture.Lines(Engine::LogLevel::Error).empty());
    }
}

// Breaks one thing at a time in a small valid document and expects SaveError for each.
TEST(BsonCodec, RefusesDamagedDocumentsWithoutAllocatingForTheirLengths) {
    Bytes good;
    PutName(good, 0x02, "s");
    PutInt32(good, 3);
    good.insert(good.end(), {'h', 'i', 0});
    // The 15 bytes are: length at 0 to 3, type at 4, name "s" and its zero at 5 and 6, text length
    // at 7 to 10, "hi" and its zero at 11 to 13, closing zero at 14. The cases below change bytes
    // by these positions.
    const Bytes valid = Doc(good);

    // Works on a copy, so one case's damage does not reach the next.
    auto with = [&](auto change) {
        Bytes b = valid;
        change(b);
        return b;
    };
    // Well-formed documents nested `levels` deep.
    auto nested = [](int levels) {
        Bytes doc = Doc({});
        // Wraps from the inside out: zero levels is the empty root, and each pass puts the
        // document so far into a new one under "x".
        for (int i = 0; i < levels; ++i) {
            Bytes elements;
            PutName(elements, 0x03, "x");
            elements.insert(elements.end(), doc.begin(), doc.end());
            doc = Doc(elements);
        }
        return doc;
    };
    // The deepest nesting allowed must still read; with the case one level deeper below, this
    // fixes the limit from both sides.
    EXPECT_NO_THROW(BsonCodec::Read(nested(BsonCodec::kMaxDepth)));
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // FF FF FF 7F is the largest positive int32, far past the 15 bytes there are, and 0x80 in the
    // top byte sets the sign. A text length of zero is refused because even empty text has its
    // terminator, making 1 the smallest.
    const Case cases[] = {
        {"empty", {}},
        {"shorter than a length", {5, 0, 0}},
        {"document length beyond the bytes", with([](Bytes& b) {
             b[0] = 0xFF;
             b[1] = 0xFF;
             b[2] = 0xFF;
             b[3] = 0x7F;
         })},
        {"negative document length", with([](Bytes& b) { b[3] = 0x80; })},
        {"text length beyond the bytes", with([](Bytes& b) {
             b[7] = 0xFF;
             b[8] = 0xFF;
             b[9] = 0xFF;
             b[10] = 0x7F;
         })},
        {"text length of zero", with([](Bytes& b) { b[7] = 0; })},
        {"text without its zero", with([](Bytes& b) { b[13] = 'x'; })},
        {"no closing zero", with([](Bytes& b) { b.back() = 1; })},
        {"unknown element type", with([](Bytes& b) { b[4] = 0x07; })},
        {"bytes after the document", with([](Bytes& b) { b.push_back(0); })},
        {"cut short", Bytes(valid.begin(), valid.end() - 3)},
        {"nested too deeply", nested(BsonCodec::kMaxDepth + 1)},
    };
    for (const Case& c : cases) EXPECT_THROW(BsonCodec::Read(c.bytes), SaveError) << c.name;
}

TEST(BsonCodec, RefusesDatesOutsideTheCalendarAndNamesWithNul) {
    Bytes elements;
    PutName(elements, 0x09, "d");
    // This many milliseconds lies far beyond any calendar date, and turning it into ticks would
    // overflow 64 bits, so it must be refused before that.
    PutInt64(elements, INT64_MAX);
    EXPECT_THROW(BsonCodec::Read(Doc(elements)), SaveError);

    SaveValue doc = SaveValue::Object();
    // A name ends at its first zero on disk, so this one would be read back as "a" with the rest
    // taken for its value. The writer refuses it, though the same bytes are fine as a text value.
    doc.Set(std::string("a\0b", 3), SaveValue::Int32(1));
    EXPECT_THROW(BsonCodec::Write(doc, kUtc), SaveError);
    // The root has to be an object; an array can only be stored under a name.
    EXPECT_THROW(BsonCodec::Write(SaveValue::Array(), kUtc), SaveError);
}

TEST(BsonCodec, ANestedLengthIsCheckedAgainstWhatItsParentHasLeft) {
    // {"p": {"n": {}}, "after": 7}, then n's length stretched past p's end into the bytes that
    // follow p, where the root still has room (and a zero byte at the claimed end).
    Bytes inner;
    PutName(inner, 0x03, "n");
    const Bytes empty = Doc({});
    inner.insert(inner.end(), empty.begin(), empty.end());
    Bytes outer;
    PutName(outer, 0x03, "p");
    const Bytes p = Doc(inner);
    outer.insert(outer.end(), p.begin(), p.end());
    PutName(outer, 0x10, "after");
    PutInt32(outer, 7);
    Bytes file = Doc(outer);
    // Shows that the document is sound before the change, so the failure below comes from the
    // stretched length alone.
    ASSERT_NO_THROW(BsonCodec::Read(file));

    constexpr size_t kNAt = 14;  // root length, type, "p", p's length, type, "n"
    // Guards the offset: an empty document has length 5, so any other byte here means the layout
    // above has changed.
    ASSERT_EQ(file[kNAt], 5);
    // From offset 14, a length of 13 ends at 26, on the zero that closes the name "after". A check
    // against the root, or one for a final zero, would let it pass; only p's own end shows the
    // error, with 5 bytes left before its closing zero.
    file[kNAt] = 13;
    try {
        BsonCodec::Read(file);
        // Without this a Read that returned normally would skip the catch and the test would pass.
        ADD_FAILURE() << "a nested document running past its parent was read";
    } catch (const SaveError& e) {
        EXPECT_STREQ(
            e.what(),
            "The save is no BSON document: a document length of 13 at offset 14 does not fit the 5 bytes "
            "left");
    }
}

}  // namespace
