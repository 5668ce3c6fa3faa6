#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Bowfolk {

// One analytics parameter value. It keeps its kind all the way to the analytics services, which
// render it themselves: a float stays a float, a flag a flag, a count an integer.
using AnalyticsValue = std::variant<std::string, int32_t, float, bool, double>;

// The parameters of one game event: unique keys, kept in the order they were first set.
class GameEventParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    GameEventParameters() = default;
    GameEventParameters(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) Set(entry.first, entry.second);
    }

    // Stores the value under the key, replacing an earlier value of that key in its place.
    GameEventParameters& Set(std::string_view key, AnalyticsValue value) {
        for (Entry& entry : entries_)
            if (entry.first == key) {
                entry.second = std::move(value);
                return *this;
            }
        entries_.emplace_back(std::string(key), std::move(value));
        return *this;
    }
    // Adds the value only when the key is not there yet; true when it was added.
    bool SetIfMissing(std::string_view key, AnalyticsValue value) {
        if (Contains(key)) return false;
        entries_.emplace_back(std::string(key), std::move(value));
        return true;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const AnalyticsValue* Find(std::string_view key) const {
        for (const Entry& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const GameEventParameters&) const = default;

private:
    std::vector<Entry> entries_;
};

// Where the game's analytics events go: the game event tracker adds the player's default
// context to the caller's parameters and hands the event to the analytics facade, which routes it
// to the services whose tags match.
class IAnalyticsGameEventTracker {
public:
    virtual ~IAnalyticsGameEventTracker() = default;
    // `parameters` is extended with the default context.
    virtual void TrackGameEvent(const std::vector<std::string>& tags, const std::string& eventName,
                                GameEventParameters& parameters) = 0;
    void TrackGameEvent(const std::vector<std::string>& tags, const std::string& eventName) {
        GameEventParameters parameters;
        TrackGameEvent(tags, eventName, parameters);
    }
};

}  // namespace Bowfolk
