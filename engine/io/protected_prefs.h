#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Prefs;

// The few preferences that must not be readable by whoever opens prefs.json (a server-issued secret,
// the install's identifier): kept in the same store as text, but sealed with AES-256-GCM through
// OpenSSL's EVP interface. Each value gets a fresh 12-byte nonce; the preference key is the
// associated data, so a sealed value copied under another key does not open. The 256-bit key is
// random, made on first use in a file of its own (0600, in a 0700 folder of the data directory), so
// the preferences file alone gives nothing away. Main thread only, as the store is.
class ProtectedPrefs {
public:
    // A sealed value is this prefix followed by Base64 of nonce, ciphertext and tag.
    static constexpr std::string_view kSealedPrefix = "aes256gcm:";
    // Where the key lives inside the data directory.
    static constexpr std::string_view kKeyFile = "private/prefs.key";
    static constexpr size_t kKeyBytes = 32;
    static constexpr size_t kNonceBytes = 12;
    static constexpr size_t kTagBytes = 16;
    using Key = std::array<std::uint8_t, kKeyBytes>;

    ProtectedPrefs(Prefs& prefs, std::filesystem::path keyFile);

    // The clear value under `key`. Absent when the store has nothing there, or (after one warning)
    // when the sealed value does not authenticate. A clear value left by an older store is sealed in
    // place once and given back.
    std::optional<std::string> Get(std::string_view key);
    // Seals the value under `key`; the store's owner writes the file, as for every preference.
    void Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);

    // The sealed form of a value, and the clear value of a sealed form (none when it does not
    // authenticate under this key and preference key): the parts above, exposed for their tests.
    static std::string Seal(const Key& key, std::string_view name, std::string_view value);
    static std::optional<std::string> Open(const Key& key, std::string_view name, std::string_view sealed);
    static bool IsSealed(std::string_view stored) { return stored.starts_with(kSealedPrefix); }

    const std::filesystem::path& keyFile() const { return keyFile_; }

private:
    // Reads the key file, or makes it when it is missing or damaged (one warning: values sealed
    // with the lost key then count as absent). Falls back to a key for this run only when the file
    // cannot be written.
    const Key& KeyOnce();

    Prefs& prefs_;
    std::filesystem::path keyFile_;
    std::optional<Key> key_;
};

}  // namespace Engine
