#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/io/prefs.h"
#include "framework/services/stored_value_text.h"

namespace Thornvale::Utils {

namespace Detail {
// The log lines of a stored text that does not read back (shared by every T).
void LogUnreadableStoredValue(std::string_view typeName, std::string_view fullKey, std::string_view error);
void LogUnsupportedStoredValue(std::string_view typeName);
}  // namespace Detail

// One typed setting kept in the preferences store as text under "local:" + key, mirrored in
// memory: survives restarts without belonging in the save file. Reading never touches the store;
// every set writes the store at once (the store flushes on its own schedule) and notifies, even
// when the value is unchanged. A stored text that does not read back is logged and replaced by the
// default, which is written over it. The store must outlive the value. Main thread only.
template <typename T>
class PlayerPrefsStoredValue {
public:
    using Text = StoredValueText<T>;
    using ChangedCallback = std::function<void(const T&)>;

    static constexpr std::string_view kKeyPrefix = "local:";

    PlayerPrefsStoredValue(Engine::Prefs& prefs, std::string key, T defaultValue)
        : PlayerPrefsStoredValue(prefs, std::move(key), ChangedCallback{}, std::move(defaultValue)) {}

    // Reads (or, on a fresh install, writes) the stored value, then calls onValueChanged with it.
    PlayerPrefsStoredValue(Engine::Prefs& prefs, std::string key, ChangedCallback onValueChanged,
                           T defaultValue)
        : prefs_(&prefs),
          key_(std::move(key)),
          onValueChanged_(onValueChanged ? std::move(onValueChanged) : ChangedCallback([](const T&) {})),
          value_(Restore(std::move(defaultValue))) {
        onValueChanged_(value_);
    }

    PlayerPrefsStoredValue(const PlayerPrefsStoredValue&) = delete;
    PlayerPrefsStoredValue& operator=(const PlayerPrefsStoredValue&) = delete;

    // The in-memory copy.
    const T& Value() const { return value_; }
    void SetValue(T newValue) {
        value_ = std::move(newValue);
        Save(value_);
        onValueChanged_(value_);
    }

    const std::string& key() const { return key_; }
    std::string FullKey() const { return std::string(kKeyPrefix) + key_; }

    // Writes the text of `value` under FullKey().
    void Save(const T& value) { prefs_->SetString(FullKey(), Text::Write(value)); }

    // Reads a stored text; on failure logs why, leaves `result` at T's zero value and returns false.
    static bool TryParseString(std::string_view text, T& result, std::string_view fullKey = {}) {
        std::string error;
        if (auto parsed = Text::Read(text, error)) {
            result = std::move(*parsed);
            return true;
        }
        Detail::LogUnreadableStoredValue(Text::TypeName(), fullKey, error);
        result = T{};
        return false;
    }

private:
    T Restore(T defaultValue) {
        const std::string fullKey = FullKey();
        if (!prefs_->HasKey(fullKey)) {
            Save(defaultValue);
            return defaultValue;
        }
        T parsed{};
        if (TryParseString(prefs_->GetString(fullKey), parsed, fullKey)) return parsed;
        Detail::LogUnsupportedStoredValue(Text::TypeName());
        Save(defaultValue);
        return defaultValue;
    }

    Engine::Prefs* prefs_;
    std::string key_;
    ChangedCallback onValueChanged_;
    T value_;
};

}  // namespace Thornvale::Utils
