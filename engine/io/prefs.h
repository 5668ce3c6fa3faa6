#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The player's preferences: small int, float and string entries under text keys, kept across runs in
// one JSON file (prefs.json in the data directory). An entry keeps the kind it was last set with, and
// reading it as another kind gives the caller's default. Changes live in memory until Save(), which
// replaces the file atomically; the owner saves on quit. Main thread only: there is no locking.
class Prefs {
public:
    // Far more than the game stores; a larger file is damaged and is read no further.
    static constexpr std::uint64_t kMaxFileBytes = 32u * 1024u * 1024u;

    // Loads the file. A missing file is a fresh start; a corrupt one is logged, moved aside as
    // "<file>.corrupt" and the store starts empty, as it does after one error line when the path holds
    // no regular file (a pipe, a device) or more than kMaxFileBytes.
    explicit Prefs(std::filesystem::path file);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // Gives back exactly the bits that were set, NaN payloads and negative zero included.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since it was loaded or last saved. A failure is logged
    // and the changes stay pending for the next Save.
    bool Save();

    const std::filesystem::path& file() const { return file_; }
    bool hasUnsavedChanges() const { return dirty_; }

private:
    using Entry = std::variant<std::int32_t, float, std::string>;
    void Load();

    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool dirty_ = false;
};

}  // namespace Engine
