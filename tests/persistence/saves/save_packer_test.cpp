/*
 * Checks that SavePacker turns a document into an enciphered file and back. Pack writes the
 * document as BSON, enciphers it under a key made from the hexadecimal settings and puts a fresh
 * 16-byte IV in front. Unpack reverses this; bytes that do not decipher are tried as UTF-16 JSON
 * text after a warning, and SaveError reports bytes that yield no document. A packer built from
 * unusable settings logs one error, is not ready() and throws from Pack.
 */
#include "persistence/saves/save_packer.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_error.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using Bytes = std::vector<uint8_t>;

// Compared as a whole line, so a change of wording in the packer has to be repeated here.
constexpr const char* kFallbackWarning = "Can not decrypt save. May be, raw data is a text string";

SaveValue SmallDocument() {
    SaveValue doc = SaveValue::Object();
    SaveValue header = SaveValue::Object();
    header.Set("serializationVersion", SaveValue::Int32(1));
    doc.Set("header", header);
    SaveValue economy = SaveValue::Object();
    economy.Set("Gold", SaveValue::Int64(12));
    doc.Set("Economy", economy);
    return doc;
}

// A document whose BSON form is exactly `size` bytes (size >= 12).
SaveValue DocumentOfBsonSize(size_t size) {
    // The fixed parts add up to 5 + 1 + 2 + 4 + 1 = 13 bytes, so a size of 32 takes a text of 19
    // characters.
    SaveValue doc = SaveValue::Object();
    // 5 bytes of document, 1 type, 2 name ("s\0"), 4 length, text, 1 zero.
    doc.Set("s", SaveValue::String(std::string(size - 13, 'x')));
    EXPECT_EQ(BsonCodec::Write(doc, Engine::TimeZone::Utc()).size(), size);
    return doc;
}

class SavePackerTest : public ::testing::Test {
protected:
    SavePacker packer_{SaveTests::TestKeySettings(), Engine::TimeZone::Utc()};
};

TEST_F(SavePackerTest, TheSameDocumentPacksToDifferentFilesThatUnpackAlike) {
    ASSERT_TRUE(packer_.ready());
    const Bytes a = packer_.Pack(SmallDocument());
    const Bytes b = packer_.Pack(SmallDocument());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_NE(Bytes(a.begin(), a.begin() + 16), Bytes(b.begin(), b.begin() + 16)) << "the IVs differ";
    // The span is spelled out because Unpack also accepts an optional of bytes.
    EXPECT_EQ(packer_.Unpack(std::span<const uint8_t>(a)), SmallDocument());
    EXPECT_EQ(packer_.Unpack(std::span<const uint8_t>(b)), SmallDocument());
}

TEST_F(SavePackerTest, FileSizeIsIvPlusWholeBlocksOfTheBson) {
    struct Case {
        size_t bson;
        size_t file;
    };
    // Padding adds at least one byte: 47 bytes of BSON fill up to 48, while 32 and 48 already end
    // on a block and gain a whole extra one, giving 48 and 64. The 16 in front is the IV.
    for (const Case c : {Case{32, 16 + 48}, Case{40, 16 + 48}, Case{47, 16 + 48}, Case{48, 16 + 64}}) {
        const Bytes file = packer_.Pack(DocumentOfBsonSize(c.bson));
        EXPECT_EQ(file.size(), c.file) << c.bson;
        EXPECT_EQ(SaveTests::DecryptWithTestKey(file),
                  BsonCodec::Write(DocumentOfBsonSize(c.bson), Engine::TimeZone::Utc()));
    }
}

TEST_F(SavePackerTest, PlainUtf16TextLoadsWithOneWarning) {
    Engine::LogCapture capture;
    const Bytes text = SaveTests::Utf16Le(
        R"({"header":{"saveDate":"2024-03-07T09:05:00.5Z","serializationVersion":1},"Economy":{"Gold":5000000000,"Name":"Größe 🏹"}})");
    const SaveValue doc = packer_.Unpack(std::span<const uint8_t>(text));
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning), std::vector<std::string>{kFallbackWarning});
    const SaveValue* date = doc.Find("header")->Find("saveDate");
    ASSERT_EQ(date->kind(), SaveValue::Kind::Date);
    EXPECT_EQ(date->AsDate(), Engine::DateTime(2024, 3, 7, 9, 5, 0, 500, Engine::DateTimeKind::Utc));
    EXPECT_EQ(doc.Find("Economy")->Find("Gold")->AsInt64(), 5'000'000'000);
    EXPECT_EQ(doc.Find("Economy")->Find("Name")->AsString(), "Größe 🏹");
}

TEST_F(SavePackerTest, InputThatIsNeitherCipherNorTextFails) {
    Engine::LogCapture capture;
    EXPECT_FALSE(packer_.Unpack(std::optional<Bytes>()).has_value()) << "no input, no document";
    EXPECT_THROW(packer_.Unpack(std::span<const uint8_t>()), SaveError);
    // The count covers both calls above, so a missing input and an empty one together log a single
    // warning.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    // These 13 bytes are too few for an IV, so they go to the text reading, where the first pair,
    // 0x7B 0x22, becomes the one character U+227B instead of an opening brace.
    const std::string utf8 = R"({"header":{}})";
    EXPECT_THROW(packer_.Unpack(std::span(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size())),
                 SaveError)
        << "UTF-8 JSON read as UTF-16 is no JSON";
}

TEST_F(SavePackerTest, AFileFromAnotherKeyDoesNotLoad) {
    auto other = SaveTests::TestKeySettings();
    // Only the salt differs, which is enough to change the key. Whether the padding happens to
    // survive the wrong key varies with the random IV, so the test asks for SaveError and not for
    // a particular message.
    other.Sgs = "b0b1b2b3b4b5b6b7";
    const SavePacker otherPacker(other, Engine::TimeZone::Utc());
    Engine::LogCapture capture;
    EXPECT_THROW(otherPacker.Unpack(std::span<const uint8_t>(packer_.Pack(SmallDocument()))), SaveError);
}

TEST(SavePacker, UnusableKeySettingsRefuseWorkWithoutShowingThem) {
    struct Case {
        const char* name;
        std::string keyData;
        std::string salt;
    };
    const auto good = SaveTests::TestKeySettings();
    const Case cases[] = {
        {"missing", "", ""},
        {"short key", good.KeyData.substr(2), good.Sgs},
        {"not hexadecimal", "zz" + good.KeyData.substr(2), good.Sgs},
        {"long salt", good.KeyData, good.Sgs + "00"},
    };
    for (const Case& c : cases) {
        // Opened before the packer, whose constructor logs the error, and anew for each case so
        // that the count starts at zero.
        Engine::LogCapture capture;
        SaveEncryptionSettings settings;
        settings.KeyData = c.keyData;
        settings.Sgs = c.salt;
        const SavePacker packer(settings, Engine::TimeZone::Utc());
        EXPECT_FALSE(packer.ready()) << c.name;
        ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u) << c.name;
        const std::string line = capture.Lines(Engine::LogLevel::Error).front();
        EXPECT_EQ(line.find(good.KeyData), std::string::npos) << "key material never reaches the log";
        EXPECT_THROW(packer.Pack(SmallDocument()), SaveError) << c.name;
    }
    SaveEncryptionSettings upper = SaveTests::TestKeySettings();
    for (char& ch : upper.KeyData) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(SavePacker(upper, Engine::TimeZone::Utc()).ready()) << "either letter case reads";
}

TEST(SavePacker, DecodesUtf16LittleEndian) {
    EXPECT_EQ(SavePacker::DecodeUtf16Le(SaveTests::Utf16Le("aé€🏹")), "aé€🏹");
    const Bytes bom = {0xFF, 0xFE, 'x', 0};
    EXPECT_EQ(SavePacker::DecodeUtf16Le(bom), "x");
    // 0xD800 is a high surrogate with no partner, and 'z' is half a code unit. Each turns into
    // U+FFFD (EF BF BD), and the 'y' after the surrogate is not swallowed.
    const Bytes loneSurrogateAndOddByte = {0x00, 0xD8, 'y', 0, 'z'};
    EXPECT_EQ(SavePacker::DecodeUtf16Le(loneSurrogateAndOddByte), "\xEF\xBF\xBDy\xEF\xBF\xBD");
}

}  // namespace
