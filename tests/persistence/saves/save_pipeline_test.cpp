/*
 * Runs the startup load against prepared files in a temporary folder and checks the records, the
 * log and the files left behind. The first suite feeds a table of intact, damaged, outdated and
 * misshapen save.dat files to a SaveWorld and expects one of four outcomes for each. The recovery
 * tests add the companions save.dat.tmp and save.dat.bak, which are tried when save.dat is missing
 * or does not load. A save that fails or is too old is kept as save.dat.failed, and the post-load
 * signal fires once whether or not anything was loaded.
 */
#include "persistence/saves/save_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/log/log.h"
#include "persistence/saves/encryption_helper.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_value_json.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Matched as the start of the error line; the rest of the line gives the reason and differs by
// case.
constexpr const char* kProcessingError = "Error while processing save by Thornvale::Saves::LocalSaveWorker: ";
constexpr const char* kSetAside =
    "[SavePipeline] The save file could not be read; it is kept as save.dat.failed";
constexpr const char* kStartingFresh = "[SavePipeline] No stored save loads; starting fresh";
constexpr const char* kFallback = "Can not decrypt save. May be, raw data is a text string";

const SavePacker& TestPacker() {
    // Built on first use and then shared, so the key is derived once for this packer and not
    // during static initialisation.
    static const SavePacker packer(SaveTests::TestKeySettings(), Engine::TimeZone::Utc());
    return packer;
}

// The file of a document given as JSON text, packed under the test key.
Bytes Packed(std::string_view json) {
    return TestPacker().Pack(SaveValueJson::Parse(json, Engine::TimeZone::Utc()));
}
// Enciphers arbitrary plaintext, which Pack cannot do because it takes a document. The lengths and
// sizes must agree with what SavePacker uses, or the result would fail as a wrong key and never
// reach the BSON step.
Bytes Enciphered(const Bytes& plain) {
    const auto settings = SaveTests::TestKeySettings();
    const auto key = EncryptionHelper::GenerateKey(*SaveEncryptionSettings::ParseHex(settings.KeyData, 27),
                                                   *SaveEncryptionSettings::ParseHex(settings.Sgs, 8), 16);
    return EncryptionHelper::Encrypt(key, plain, 128);
}
Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// Version 2 equals both the current and the minimum version of the table's world, so this save is
// neither converted away nor newer. 41 coins cannot be confused with the 7 of a fresh start.
constexpr const char* kStoredWallet =
    R"({"header": {"saveDate": "2024-12-31T23:59:00Z", "serializationVersion": 2},
        "Economy": {"Coins": 41, "Gems": 123}, "Heroes": {"Selected": 3}})";

// Takes the bytes by value, so the cached GoodFile stays as it is. The mask picks the bit: 0x01 is
// the lowest, 0x80 the highest.
Bytes WithFlippedBit(Bytes bytes, size_t at, uint8_t mask = 0x01) {
    bytes.at(at) ^= mask;
    return bytes;
}

// BSON whose one text claims far more bytes than the document has.
Bytes HugeLengthBson() {
    // The outer length is filled in correctly as 15, so only the text's own length is wrong: F0 FF
    // FF 7F reads as 0x7FFFFFF0, about 2 GB, where three bytes follow.
    Bytes doc = {0, 0, 0, 0, 0x02, 's', 0, 0xF0, 0xFF, 0xFF, 0x7F, 'h', 'i', 0, 0};
    const int32_t size = static_cast<int32_t>(doc.size());
    std::memcpy(doc.data(), &size, 4);
    return doc;
}

enum class Outcome {
    Loads,          // the stored wallet arrives
    LoadsAsText,    // it arrives through the text fallback
    DroppedAsOld,   // the converter empties it: a fresh start without an error
    FreshRecovery,  // an error, the file kept aside, a fresh start
};

struct DamagedFile {
    // Also becomes the name of the generated test, and gtest accepts only letters, digits and
    // underscores there, without repeats.
    const char* name;
    // A function and not the bytes themselves, because the table is built during static
    // initialisation; the packing then waits until the test runs.
    std::function<Bytes()> bytes;
    Outcome outcome;
    // Read only for FreshRecovery; the other outcomes leave it empty.
    const char* errorFragment = "";
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DamagedFile& c, std::ostream* out) {
    *out << c.name;
}

class SavePipelineDamagedFiles : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(SavePipelineDamagedFiles, GiveTheirOutcomeAndNeverCrash) {
    const DamagedFile& c = GetParam();
    // Declared before the world and so removed after it, once nothing uses the folder any more.
    SaveTests::TempDir data;
    // Called once and kept: packing again would draw another IV, and the comparison with
    // save.dat.failed would then fail.
    const Bytes stored = c.bytes();
    SaveTests::WriteFile(data / "save.dat", stored);
    Engine::LogCapture capture;
    // With the minimum at 2, a version 1 save is too old to load, which is what the DroppedAsOld
    // case relies on.
    SaveTests::SaveWorld world({.dataDir = data.path(), .currentVersion = 2, .minimumVersion = 2});
    world.RunStartupSaveSteps();

    const auto errors = capture.Lines(Engine::LogLevel::Error);
    const auto warnings = capture.Lines(Engine::LogLevel::Warning);
    EXPECT_EQ(world.onPostLoadSignals(), 1);
    switch (c.outcome) {
        case Outcome::Loads:
        case Outcome::LoadsAsText:
            // errors.front() is evaluated only when the check fails, that is, when there is a line
            // to show.
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_EQ(world.wallet().coins(), 41);
            EXPECT_EQ(world.wallet().state().Gems, 123);
            EXPECT_EQ(world.heroes().state.Selected, 3);
            EXPECT_EQ(world.wallet().trace.deserialized, 1);
            // The text form must load the same values as the enciphered one; the fallback warning
            // is the only difference allowed.
            EXPECT_EQ(warnings, c.outcome == Outcome::LoadsAsText ? std::vector<std::string>{kFallback}
                                                                  : std::vector<std::string>{});
            break;
        case Outcome::DroppedAsOld:
            EXPECT_TRUE(errors.empty());
            EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, "DropOlderSavesConverter"));
            // The converter emptied the model, so the wallet is prepared as on a first run even
            // though the file itself was readable.
            EXPECT_EQ(world.wallet().trace.prepared, 1);
            EXPECT_EQ(SaveTests::ReadFile(data / "save.dat.failed"), stored) << "kept aside, though dropped";
            EXPECT_EQ(warnings,
                      std::vector<std::string>{"[SavePipeline] The save is older than this build loads "
                                               "and starts fresh; it is kept as save.dat.failed"});
            break;
        // Not limited to damaged bytes: files that decipher and parse also end here, for example
        // one whose header has no version. SaveParser alone would take the current version for
        // that.
        case Outcome::FreshRecovery:
            ASSERT_EQ(errors.size(), 1u);
            // With a start position of 0, rfind can match only at the beginning, so this is a test
            // for the prefix.
            EXPECT_EQ(errors[0].rfind(kProcessingError, 0), 0u) << errors[0];
            EXPECT_NE(errors[0].find(c.errorFragment), std::string::npos) << errors[0];
            // The file's own bytes never reach the console, whatever they decode to.
            EXPECT_TRUE(std::all_of(errors[0].begin(), errors[0].end(), [](char ch) {
                // Admits printable ASCII only. Where char is signed, bytes from 0x80 up are
                // negative and fail the first comparison; where it is unsigned, they fail the
                // second.
                return ch >= 0x20 && ch < 0x7F;
            })) << c.name;
            // These are the opening words of the plaintext in the cipherOverNoBson case, which
            // would appear here if the error quoted what it deciphered.
            EXPECT_EQ(errors[0].find("these bytes"), std::string::npos) << errors[0];
            EXPECT_NE(std::find(warnings.begin(), warnings.end(), kSetAside), warnings.end());
            // The fresh start must be the last warning. The notice about the kept file is searched
            // for instead, because the fallback warning may come before it.
            EXPECT_EQ(warnings.back(), kStartingFresh);
            EXPECT_EQ(world.wallet().trace.prepared, 1);
            EXPECT_EQ(world.heroes().trace.prepared, 1);
            EXPECT_EQ(world.wallet().coins(), 7);
            EXPECT_FALSE(fs::exists(data / "save.dat"));
            EXPECT_EQ(SaveTests::ReadFile(data / "save.dat.failed"), stored) << "kept as it was";
            break;
    }
    // Holds for every outcome: the wallet gets its post-load step once, after a load and after a
    // fresh start alike.
    EXPECT_EQ(world.wallet().trace.postLoads, 1);
}

// Returned by reference to one cached file. The table takes begin() and end() from separate calls,
// which is valid only because both refer to the same vector.
const Bytes& GoodFile() {
    static const Bytes file = Packed(kStoredWallet);
    return file;
}

// Cutting 5 bytes leaves a broken block, and cutting 16 removes the block that holds the padding;
// neither deciphers, so the text reading reports the failure. Offset 0 lies in the IV and 16 in
// the first cipher block, so those flips spoil the start of the BSON. Offset size - 17 is the last
// byte of the next-to-last block, and chaining carries that flip into the final padding byte.
INSTANTIATE_TEST_SUITE_P(
    Table, SavePipelineDamagedFiles,
    ::testing::Values(
        DamagedFile{"intact", [] { return GoodFile(); }, Outcome::Loads},
        DamagedFile{"empty", [] { return Bytes{}; }, Outcome::FreshRecovery, "no JSON"},
        DamagedFile{"shorterThanAnIv", [] { return Bytes(15, 0xAB); }, Outcome::FreshRecovery, "no JSON"},
        DamagedFile{"truncatedCiphertext", [] { return Bytes(GoodFile().begin(), GoodFile().end() - 5); },
                    Outcome::FreshRecovery, "no JSON"},
        DamagedFile{"missingLastBlock", [] { return Bytes(GoodFile().begin(), GoodFile().end() - 16); },
                    Outcome::FreshRecovery, "no JSON"},
        // Both decipher (the padding is intact), so it is the BSON step that fails.
        DamagedFile{"flippedIvBit", [] { return WithFlippedBit(GoodFile(), 0); }, Outcome::FreshRecovery,
                    "deciphers, but its plaintext is unreadable"},
        DamagedFile{"flippedCiphertextBit", [] { return WithFlippedBit(GoodFile(), 16, 0x80); },
                    Outcome::FreshRecovery, "deciphers, but its plaintext is unreadable"},
        DamagedFile{"flippedPaddingBit", [] { return WithFlippedBit(GoodFile(), GoodFile().size() - 17); },
                    Outcome::FreshRecovery, "no JSON"},
        DamagedFile{"cipherOverNoBson", [] { return Enciphered(Text("these bytes are no BSON document")); },
                    Outcome::FreshRecovery,
                    "deciphers, but its plaintext is unreadable: The save is no BSON"},
        DamagedFile{"hugeLengthInsideBson", [] { return Enciphered(HugeLengthBson()); },
                    Outcome::FreshRecovery,
                    "deciphers, but its plaintext is unreadable: The save is no BSON"},
        DamagedFile{"utf16Json", [] { return SaveTests::Utf16Le(kStoredWallet); }, Outcome::LoadsAsText},
        DamagedFile{"utf8Json", [] { return Text(kStoredWallet); }, Outcome::FreshRecovery, "no JSON"},
        DamagedFile{
            "recordOfTheWrongShape",
            [] { return Packed(R"({"header": {"serializationVersion": 2}, "Economy": {"Coins": "lots"}})"); },
            Outcome::FreshRecovery, "Economy.Coins: expected int32, found string \"lots\""},
        DamagedFile{"nullRecord",
                    [] { return Packed(R"({"header": {"serializationVersion": 2}, "Heroes": null})"); },
                    Outcome::FreshRecovery, "Type SaveTests::HeroesData is not ISaveComponent!"},
        DamagedFile{"unknownTypeMarker",
                    [] {
                        // Packed under the right key as valid BSON, so the marker is the first
                        // thing that can fail.
                        return Packed(R"({"header": {"serializationVersion": 2},
                            "SlingshotLevel": {"States": {"g": {"$type": "System.IO.File, mscorlib"}}}})");
                    },
                    Outcome::FreshRecovery, "which saves may not create"},
        DamagedFile{"headerWithoutVersion", [] { return Packed(R"({"header": {}, "Economy": {}})"); },
                    Outcome::FreshRecovery, "has no serializationVersion"},
        DamagedFile{
            "olderThanTheMinimum",
            [] { return Packed(R"({"header": {"serializationVersion": 1}, "Economy": {"Coins": 41}})"); },
            Outcome::DroppedAsOld}),
    [](const ::testing::TestParamInfo<DamagedFile>& param) { return std::string(param.param.name); });

// --- recovery from the companions a stop part-way through a commit leaves

class SavePipelineRecovery : public ::testing::Test {
protected:
    // The coins tell the files apart: 2 stands for the temporary file and 1 for the backup. Calls
    // with the same coins still give different bytes, so a test that compares files keeps the
    // result.
    Bytes WalletFile(int coins) {
        return Packed(R"({"header": {"serializationVersion": 1}, "Economy": {"Coins": )" +
                      std::to_string(coins) + "}}");
    }
    SaveTests::TempDir data_;
};

TEST_F(SavePipelineRecovery, AMissingSaveComesBackFromTheCompleteTemporaryFile) {
    const Bytes tmp = WalletFile(2);
    SaveTests::WriteFile(data_ / "save.dat.tmp", tmp);
    SaveTests::WriteFile(data_ / "save.dat.bak", WalletFile(1));
    Engine::LogCapture capture;
    SaveTests::SaveWorld world({.dataDir = data_.path()});
    world.RunStartupSaveSteps();
    // Both companions are complete, and the temporary file wins over the backup.
    EXPECT_EQ(world.wallet().coins(), 2);
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{"[SavePipeline] The save was restored from save.dat.tmp"});
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(SaveTests::ReadFile(data_ / "save.dat"), tmp);
    EXPECT_FALSE(fs::exists(data_ / "save.dat.tmp"));
}

TEST_F(SavePipelineRecovery, APartialTemporaryFileFallsBackToTheBackup) {
    const Bytes partial = WalletFile(2);
    // Twenty bytes are the IV and 4 bytes of a block, too little to decipher.
    SaveTests::WriteFile(data_ / "save.dat.tmp", Bytes(partial.begin(), partial.begin() + 20));
    SaveTests::WriteFile(data_ / "save.dat.bak", WalletFile(1));
    Engine::LogCapture capture;
    SaveTests::SaveWorld world({.dataDir = data_.path()});
    world.RunStartupSaveSteps();
    EXPECT_EQ(world.wallet().coins(), 1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "[SavePipeline] The save was restored from save.dat.bak"));
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Warning, "save.dat.tmp does not load either"));
}

TEST_F(SavePipelineRecovery, ADamagedSaveIsKeptAsideAndTheBackupRestored) {
    const Bytes backup = WalletFile(1);
    // Forty bytes are an IV and one and a half blocks, so this cannot decipher, and as UTF-16 it
    // is the same character twenty times, which is no JSON.
    SaveTests::WriteFile(data_ / "save.dat", Bytes(40, 0x5A));
    SaveTests::WriteFile(data_ / "save.dat.bak", backup);
    Engine::LogCapture capture;
    SaveTests::SaveWorld world({.dataDir = data_.path()});
    world.RunStartupSaveSteps();
    EXPECT_EQ(world.wallet().coins(), 1);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(SaveTests::ReadFile(data_ / "save.dat.failed"), Bytes(40, 0x5A));
    EXPECT_EQ(SaveTests::ReadFile(data_ / "save.dat"), backup);
    EXPECT_FALSE(fs::exists(data_ / "save.dat.bak"));

    // The restored file is the save from now on: the next write keeps it as the backup.
    world.wallet().SetCoins(3);
    world.FrameAndFlush();
    // The backup was gone after the restore, as checked above, so its presence here proves that
    // this write created it.
    EXPECT_TRUE(fs::exists(data_ / "save.dat.bak"));
}

TEST_F(SavePipelineRecovery, ATextSaveNestedTooDeeplyIsKeptAsideAndTheBackupRestored) {
    // The text form, an object nested 100,000 deep with a member after it: the shape that ran the
    // reader out of stack at every start before the backup was ever looked at.
    std::string deep;
    for (int i = 0; i < 100'000; ++i) deep += R"({"a":)";
    deep += "1";
    // Closes every object opened above, so the text is well formed and the depth is the only thing
    // to reject.
    for (int i = 0; i < 100'000; ++i) deep += R"(,"b":2})";
    const Bytes stored = SaveTests::Utf16Le(deep);
    const Bytes backup = WalletFile(1);
    SaveTests::WriteFile(data_ / "save.dat", stored);
    SaveTests::WriteFile(data_ / "save.dat.bak", backup);
    Engine::LogCapture capture;
    SaveTests::SaveWorld world({.dataDir = data_.path()});
    world.RunStartupSaveSteps();
    EXPECT_EQ(world.wallet().coins(), 1);
    // One error, although the backup is read afterwards: a successful restore adds a warning, not
    // another error.
    ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.ContainsFragment(
        Engine::LogLevel::Error, "The save text is no JSON: the document nests deeper than 256 levels"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "[SavePipeline] The save was restored from save.dat.bak"));
    EXPECT_EQ(SaveTests::ReadFile(data_ / "save.dat.failed"), stored);
    EXPECT_EQ(SaveTests::ReadFile(data_ / "save.dat"), backup);
}

TEST_F(SavePipelineRecovery, AFirstRunStartsFreshWithoutAnyLine) {
    Engine::LogCapture capture;
    SaveTests::SaveWorld world({.dataDir = data_.path()});
    world.RunStartupSaveSteps();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    // Having no files at all is the normal first start, so even the line about starting fresh,
    // which ends a failed load, must be absent.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(world.wallet().trace.prepared, 1);
    EXPECT_EQ(world.onPostLoadSignals(), 1);
}

}  // namespace
