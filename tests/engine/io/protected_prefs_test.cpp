/*
 * Checks that a value kept through ProtectedPrefs sits sealed in the Prefs store and opens again
 * with the same key file, entry name and bytes. Most tests build a Prefs over a temporary
 * prefs.json and a ProtectedPrefs slot on top of it, with the key in a file of its own, so either
 * side can be reopened or damaged alone. The table of altered values skips both files and calls
 * the static Seal and Open with keys made in place. In each failure case the reader gets nullopt,
 * the same answer as for a name that was never set.
 */
#include "engine/io/protected_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/text/base64.h"
#include "tests/engine/io/temp_directory.h"

namespace Engine {
namespace {

using Testing::ReadFile;
using Testing::TempDirectory;
using Testing::WriteFile;

constexpr const char* kSecret = "s3cr3t-from-the-server";

// Gives just the permission bits, as the mask drops the file type. A path that can't be read gives
// 0, which matches none of the expected modes, so a missing file fails the test too.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

TEST(ProtectedPrefs, AValueComesBackAfterARestartAndNeverStandsInTheClear) {
    TempDirectory dir;
    const auto prefsFile = dir / "prefs.json";
    const auto keyFile = dir.path() / ProtectedPrefs::kKeyFile;
    {
        // The inner scope ends both objects before the file is opened again, so the second pair
        // has to work from what is on disk.
        Prefs prefs(prefsFile);
        ProtectedPrefs slot(prefs, keyFile);
        slot.Set("secret", kSecret);
        // The file is read directly below, so the value must have been written out by then.
        ASSERT_TRUE(prefs.WriteNow());
    }
    EXPECT_EQ(ReadFile(prefsFile).find(kSecret), std::string::npos);
    EXPECT_EQ(ModeOf(keyFile), 0600u);
    EXPECT_EQ(ModeOf(keyFile.parent_path()), 0700u);
    Prefs prefs(prefsFile);
    // Reads past the slot to the raw stored string, which must carry the sealed form and not just
    // lack the clear text.
    EXPECT_TRUE(ProtectedPrefs::IsSealed(prefs.GetString("secret")));
    ProtectedPrefs slot(prefs, keyFile);
    EXPECT_EQ(slot.Get("secret"), std::optional<std::string>(kSecret));
    EXPECT_EQ(slot.Get("missing"), std::nullopt);
}

TEST(ProtectedPrefs, AClearValueFoundIsSealedOnceAndStillRead) {
    TempDirectory dir;
    Prefs prefs(dir / "prefs.json");
    // Written straight through Prefs, so the slot meets a clear value it did not store itself.
    prefs.SetString("secret", kSecret);
    ProtectedPrefs slot(prefs, dir.path() / ProtectedPrefs::kKeyFile);
    // Capturing starts before the first Get, so whatever is logged while the clear value is being
    // sealed is searched for the secret too.
    LogCapture log;
    EXPECT_EQ(slot.Get("secret"), std::optional<std::string>(kSecret));
    const std::string stored = prefs.GetString("secret");
    EXPECT_TRUE(ProtectedPrefs::IsSealed(stored));
    EXPECT_EQ(slot.Get("secret"), std::optional<std::string>(kSecret));
    EXPECT_EQ(prefs.GetString("secret"), stored) << "sealed once, not again on every read";
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.text.find(kSecret), std::string::npos);
}

// Each way a sealed value can stop being the one that was written: none of them opens.
TEST(ProtectedPrefs, AValueThatDoesNotAuthenticateCountsAsAbsent) {
    ProtectedPrefs::Key key{};
    key[0] = 7;
    // The two keys differ in a single bit of byte 31, so the last key byte has to count as much as
    // the first.
    ProtectedPrefs::Key otherKey = key;
    otherKey[31] = 1;
    const std::string sealed = ProtectedPrefs::Seal(key, "secret", kSecret);
    // The untouched value opens, which ties each nullopt below to the one thing its case changes.
    ASSERT_EQ(ProtectedPrefs::Open(key, "secret", sealed), std::optional<std::string>(kSecret));

    // Decodes the part after the prefix, flips the lowest bit of the last byte and encodes it
    // again. The result is still valid Base64 of the same length, so only authentication can
    // reject it.
    auto flipLastByte = [&] {
        auto raw = *Base64::Decode(std::string_view(sealed).substr(ProtectedPrefs::kSealedPrefix.size()));
        raw.back() ^= 0x01;
        return std::string(ProtectedPrefs::kSealedPrefix) + Base64::Encode(raw);
    };
    // The ciphertext starts right after the nonce, so index kNonceBytes is its first byte.
    auto flipFirstCipherByte = [&] {
        auto raw = *Base64::Decode(std::string_view(sealed).substr(ProtectedPrefs::kSealedPrefix.size()));
        raw[ProtectedPrefs::kNonceBytes] ^= 0x80;
        return std::string(ProtectedPrefs::kSealedPrefix) + Base64::Encode(raw);
    };
    struct Case {
        const char* what;
        ProtectedPrefs::Key key;
        std::string name;
        std::string sealed;
    };
    // The third case changes nothing but the name passed to Open, so a sealed value is bound to
    // its entry. The cut one keeps 8 Base64 characters, which decode to just 6 bytes.
    const Case cases[] = {
        {"tampered tag", key, "secret", flipLastByte()},
        {"tampered ciphertext", key, "secret", flipFirstCipherByte()},
        {"copied under another key name", key, "ombrel_backend_id", sealed},
        {"another install's key", otherKey, "secret", sealed},
        {"cut short", key, "secret", sealed.substr(0, ProtectedPrefs::kSealedPrefix.size() + 8)},
        {"not Base64", key, "secret", std::string(ProtectedPrefs::kSealedPrefix) + "%%%%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProtectedPrefs::Open(c.key, c.name, c.sealed), std::nullopt) << c.what;
}

TEST(ProtectedPrefs, ATamperedStoredValueIsOneWarningAndAbsent) {
    TempDirectory dir;
    Prefs prefs(dir / "prefs.json");
    ProtectedPrefs slot(prefs, dir.path() / ProtectedPrefs::kKeyFile);
    slot.Set("secret", kSecret);
    std::string stored = prefs.GetString("secret");
    // The first character of a Base64 group carries six whole bits of the nonce.
    char& nonce = stored[ProtectedPrefs::kSealedPrefix.size()];
    // The replacement must differ from what is there: an 'A' becomes 'B', and anything else
    // becomes 'A'.
    nonce = nonce == 'A' ? 'B' : 'A';
    prefs.SetString("secret", stored);
    LogCapture log;
    EXPECT_EQ(slot.Get("secret"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(ProtectedPrefs, ADamagedKeyFileIsReplacedAndItsValuesCountAsAbsent) {
    TempDirectory dir;
    const auto keyFile = dir.path() / ProtectedPrefs::kKeyFile;
    Prefs prefs(dir / "prefs.json");
    {
        ProtectedPrefs slot(prefs, keyFile);
        slot.Set("secret", kSecret);
    }
    // Five bytes stand where kKeyBytes are expected. The slot is built after this, so it can't
    // still hold the old key in memory.
    WriteFile(keyFile, "short");
    ProtectedPrefs slot(prefs, keyFile);
    LogCapture log;
    EXPECT_EQ(slot.Get("secret"), std::nullopt);
    // After the read the file holds a key of full length again. The old value stays lost, since it
    // was sealed under the key that was overwritten.
    EXPECT_EQ(ReadFile(keyFile).size(), ProtectedPrefs::kKeyBytes);
    slot.Set("secret", "new");
    // A new object has to take the key from the file, which shows that the replacement key was
    // saved and not just held in memory.
    EXPECT_EQ(ProtectedPrefs(prefs, keyFile).Get("secret"), std::optional<std::string>("new"));
}

}  // namespace
}  // namespace Engine
