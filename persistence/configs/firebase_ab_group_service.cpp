/*
 * Turns a raw remote value into a list of "name:value" groups and brings the player's current list
 * in line with it. ParseGroups tries JSON first and otherwise splits plain text; both paths end in
 * NormalizeGroups, so currentGroups_ holds distinct, trimmed entries. The constructor restores the
 * stored text through the same parser, and ApplyRemoteConfigValue works out the difference, saving
 * and recording each step.
 */
#include "persistence/configs/firebase_ab_group_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Bowfolk::Firebase {

namespace {

std::string Trim(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal would read past the end of a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A JSON value as the text of one candidate group; nested values have none.
bool TextOf(const Engine::Json& value, std::string& text) {
    // A nested value leaves text untouched; the caller warns and skips the entry.
    if (value.is_object() || value.is_array()) return false;
    if (value.is_string())
        text = value.get<std::string>();
    else if (value.is_null())
        text.clear();
    else if (value.is_boolean())
        text = value.get<bool>() ? "True" : "False";
    else
        text = Engine::DumpJson(value, -1);
    // A null also succeeds, with empty text. As an object member it becomes "exp:", which
    // NormalizeGroup later rejects, so the group vanishes without a warning.
    return true;
}

}  // namespace

FirebaseAbGroupService::FirebaseAbGroupService(Engine::Injector& injector)
    : FirebaseAbGroupService(injector.Get<Engine::Prefs>()) {}

FirebaseAbGroupService::FirebaseAbGroupService(std::shared_ptr<Engine::Prefs> prefs)
    : prefs_(std::move(prefs)) {
    // Without preferences an empty string is parsed, which gives no groups.
    currentGroups_ = ParseGroups(prefs_ ? prefs_->GetString(PrefsKey) : std::string());
}

std::vector<AbGroupChange> FirebaseAbGroupService::ApplyRemoteConfigValue(const std::string& rawValue) {
    const std::vector<std::string> target = ParseGroups(rawValue);
    const std::set<std::string> targetSet(target.begin(), target.end());
    // Taken before the removals, so the second loop can tell which target groups are new.
    const std::set<std::string> before(currentGroups_.begin(), currentGroups_.end());
    std::vector<AbGroupChange> changes;

    // A copy is walked because the loop erases from currentGroups_, which would invalidate its
    // iterators.
    const std::vector<std::string> current = currentGroups_;
    for (const std::string& group : current) {
        if (targetSet.count(group)) continue;
        currentGroups_.erase(std::find(currentGroups_.begin(), currentGroups_.end(), group));
        SaveCurrentGroups();
        // The third value is the joined list after this step. Going from "a:1/b:2" to "b:2/c:3"
        // records the removal of a:1 with "b:2", then the addition of c:3 with "b:2/c:3".
        changes.push_back({"remove", group, CurrentAbGroup()});
    }
    for (const std::string& group : target) {
        if (before.count(group)) continue;
        currentGroups_.push_back(group);
        SaveCurrentGroups();
        changes.push_back({"add", group, CurrentAbGroup()});
    }
    // With no change reported both lists hold the same groups, so a difference can only be their
    // order.
    if (changes.empty() && currentGroups_ != target) {
        currentGroups_ = target;
        SaveCurrentGroups();
    }
    return changes;
}

std::vector<std::string> FirebaseAbGroupService::ParseGroups(const std::string& rawValue) {
    const std::string trimmed = Trim(rawValue);
    if (trimmed.empty()) return {};
    std::vector<std::string> candidates;
    // Text that merely starts like JSON but does not parse falls through to the separator split
    // below.
    if (TryParseJsonGroups(trimmed, candidates)) return NormalizeGroups(candidates);
    std::string piece;
    for (const char c : trimmed) {
        // Any mix of separators works: "a:1/b:2;c:3" gives three pieces. A "\r\n" pair leaves an
        // empty piece between its two characters, which NormalizeGroups drops.
        if (c == '/' || c == ',' || c == ';' || c == '|' || c == '\n' || c == '\r') {
            candidates.push_back(Trim(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no separator after it, so it is added here.
    candidates.push_back(Trim(piece));
    return NormalizeGroups(candidates);
}

bool FirebaseAbGroupService::TryParseJsonGroups(const std::string& rawValue,
                                                std::vector<std::string>& groups) {
    // Cleared up front so that a failed parse hands back an empty list, to which ParseGroups then
    // adds its text pieces.
    groups.clear();
    if (rawValue.empty() || (rawValue.front() != '{' && rawValue.front() != '[')) return false;
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(rawValue, document, error)) return false;
    groups = ExtractGroups(document);
    return true;
}

std::vector<std::string> FirebaseAbGroupService::ExtractGroups(const Engine::Json& token) {
    std::vector<std::string> groups;
    if (token.is_object()) {
        // A "groups" member in any letter case is unwrapped, and its siblings are ignored:
        // {"Groups":{"a":"1"},"x":"2"} gives just "a:1". If its value is neither an object nor an
        // array, the result is empty.
        for (auto it = token.begin(); it != token.end(); ++it)
            if (EqualsIgnoringCase(it.key(), "groups")) return ExtractGroups(it.value());
        for (auto it = token.begin(); it != token.end(); ++it) {
            std::string text;
            if (!TextOf(it.value(), text)) {
                Engine::Log::Warning(
                    "[FirebaseAbGroupService] The test group '{}' holds a nested value; dropped", it.key());
                continue;
            }
            groups.push_back(it.key() + ":" + text);
        }
    } else if (token.is_array()) {
        for (size_t i = 0; i < token.size(); ++i) {
            std::string text;
            if (!TextOf(token[i], text)) {
                Engine::Log::Warning(
                    "[FirebaseAbGroupService] Test group entry {} holds a nested value; dropped", i);
                continue;
            }
            groups.push_back(text);
        }
    }
    return groups;
}

std::vector<std::string> FirebaseAbGroupService::NormalizeGroups(const std::vector<std::string>& groups) {
    std::vector<std::string> normalized;
    std::set<std::string> seen;
    for (const std::string& group : groups) {
        std::string one = NormalizeGroup(group);
        // insert reports false in second for a group already seen, so the first occurrence keeps
        // its place.
        if (one.empty() || !seen.insert(one).second) continue;
        normalized.push_back(std::move(one));
    }
    return normalized;
}

std::string FirebaseAbGroupService::NormalizeGroup(const std::string& group) {
    const std::string trimmed = Trim(group);
    if (trimmed.empty()) return {};
    const size_t colon = trimmed.find(':');
    // Rejects text with no colon, a leading one (":1"), a trailing one ("a:") or more than one
    // ("a:1:2").
    if (colon == std::string::npos || colon == 0 || colon == trimmed.size() - 1 ||
        trimmed.find(':', colon + 1) != std::string::npos)
        return {};
    // Both sides are trimmed again, so "a : 1" and "a:1" become the same group and count as
    // repeats.
    const std::string name = Trim(std::string_view(trimmed).substr(0, colon));
    const std::string value = Trim(std::string_view(trimmed).substr(colon + 1));
    if (name.empty() || value.empty()) return {};
    return name + ":" + value;
}

std::string FirebaseAbGroupService::JoinGroups(const std::vector<std::string>& groups) {
    std::string joined;
    for (const std::string& group : groups) {
        // "/" is one of the separators ParseGroups splits on, which lets the constructor read the
        // saved text back.
        if (!joined.empty()) joined += "/";
        joined += group;
    }
    return joined;
}

void FirebaseAbGroupService::SaveCurrentGroups() {
    // Without preferences the groups live in memory only.
    if (!prefs_) return;
    prefs_->SetString(PrefsKey, CurrentAbGroup());
    prefs_->Save();
}

}  // namespace Bowfolk::Firebase
