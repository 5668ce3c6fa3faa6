#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/io_result.h"

namespace Engine {

// The player's preferences: small int, float and string entries under text keys, kept across runs in
// one JSON file (prefs.json in the data directory). An entry keeps the kind it was last set with, and
// reading it as another kind gives the caller's default. Changes live in memory until Save(), which
// replaces the file atomically; the owner saves on quit. Main thread only: there is no locking.
//
// In the running game the writes are deferred: Save() then leaves the changes to the one commit
// that takes them, with the save document, at the end of the frame (see DeferSaves).
class Prefs {
public:
    // Far more than the game stores; a larger file is damaged and is read no further.
    static constexpr std::uint64_t kMaxFileBytes = 32u * 1024u * 1024u;

    // Loads the file. A missing file is a fresh start; a corrupt one, or one of more than
    // kMaxFileBytes, is logged, moved aside as "<file>.corrupt" and the store starts empty, as it does
    // after one error line when the path holds no regular file (a pipe, a device).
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
    // and the changes stay pending for the next Save. While saves are deferred it writes nothing and
    // answers true: the changes stay pending for the commit that takes them.
    bool Save();
    // Writes the file now, deferred or not (the store's owner, at quit).
    bool WriteNow();

    // While deferred, Save() leaves the writing to whoever takes the changes with TakeChanges.
    void DeferSaves(bool deferred) { deferred_ = deferred; }
    bool savesDeferred() const { return deferred_; }
    // The file's whole new text, when something changed since the last write or take (and clears
    // that); nothing otherwise. The taker writes it with WriteText, and writes it again after a
    // failure.
    std::optional<std::string> TakeChanges();
    // Replaces the file with the text, refusing (with the reason) a text a start would not read
    // back because it is over kMaxFileBytes. Safe on any thread.
    static IoResult WriteText(const std::filesystem::path& file, std::string_view text);

    const std::filesystem::path& file() const { return file_; }
    bool hasUnsavedChanges() const { return dirty_; }

private:
    using Entry = std::variant<std::int32_t, float, std::string>;
    void Load();
    std::string Text() const;

    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool dirty_ = false;
    bool deferred_ = false;
};

}  // namespace Engine
