#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/fwd.h"
#include "engine/serialization/json.h"
#include "persistence/configs/ab_group_change.h"

namespace Engine {
class Prefs;
}

namespace Bowfolk::Firebase {

// The player's remote test groups ("experiment:variant"), kept in the preferences entry
// "FirebaseAbGroups" joined with "/". A remote value (text or JSON) becomes a normalised list
// of groups, and applying it reports which groups were removed and which added.
class FirebaseAbGroupService {
public:
    static constexpr std::string_view PrefsKey = "FirebaseAbGroups";

    explicit FirebaseAbGroupService(Engine::Injector& injector);
    explicit FirebaseAbGroupService(std::shared_ptr<Engine::Prefs> prefs);

    const std::vector<std::string>& currentGroups() const { return currentGroups_; }
    // The current groups joined with "/"; empty when there are none.
    std::string CurrentAbGroup() const { return JoinGroups(currentGroups_); }

    // Brings the groups to those of the value, saving after each change: first the removals
    // in the current order, then the additions in the value's order. Same groups in another
    // order change the order only, with no changes reported.
    std::vector<AbGroupChange> ApplyRemoteConfigValue(const std::string& rawValue);

    static std::vector<std::string> ParseGroups(const std::string& rawValue);
    // The groups of a value that starts with "{" or "["; false when it is not JSON.
    static bool TryParseJsonGroups(const std::string& rawValue, std::vector<std::string>& groups);
    // Members or elements holding an object or an array are dropped with a warning.
    static std::vector<std::string> ExtractGroups(const Engine::Json& token);
    // Each group normalised; empty results and repeats (the first counts) dropped.
    static std::vector<std::string> NormalizeGroups(const std::vector<std::string>& groups);
    // "name:value" trimmed, or the empty string unless the text holds exactly one inner ":".
    static std::string NormalizeGroup(const std::string& group);
    static std::string JoinGroups(const std::vector<std::string>& groups);
    // Writes the groups and asks the preferences to reach the disk at once.
    void SaveCurrentGroups();

private:
    std::shared_ptr<Engine::Prefs> prefs_;
    std::vector<std::string> currentGroups_;
};

}  // namespace Bowfolk::Firebase
