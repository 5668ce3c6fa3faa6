/*
 * Keeps a map from source id to the scopes that source blocks, and mirrors the whole map to the
 * preferences as one JSON object. Construction fills it from the stored text or, when the current
 * key is absent, from the older keys. From then on SetDisabled makes the changes, writing out each
 * real one, while IsDisabled answers from memory alone. LateInitialize depends on the restored
 * map, since it compares that with the purchase flag in the save. Without preferences the sources
 * still work, but last only for the run.
 */
#include "services/ads_analytics/ads/ad_disabler.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {

// An empty id counts as blank too, because all_of is true for an empty range.
bool IsBlank(std::string_view id) {
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Zero is refused along with anything beyond AllScopes, so a stored source blocks at least one
// scope.
bool IsValidScope(uint32_t scope) {
    return scope >= 1 && scope <= IAdDisabler::AllScopes;
}

// The stored form of a boolean kept under "local:": "True" or "False"; any other text is false.
bool ReadLegacyFlag(const Engine::Prefs& prefs, std::string_view key) {
    if (!prefs.HasKey(key)) return false;
    std::string text = prefs.GetString(key);
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace is false; past this point " TRUE\n" is trimmed and
    // lower-cased to "true", while "1" stays false.
    if (first == std::string::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

// The valid members of a stored object; anything else in it is dropped without a word.
std::map<std::string, uint32_t> ValidSources(const Engine::Json& stored) {
    std::map<std::string, uint32_t> sources;
    for (const auto& [id, scope] : stored.items()) {
        if (IsBlank(id) || !scope.is_number_integer()) continue;
        // Read as 64 bits so the range check sees the real number: 4294967297 is dropped here,
        // whereas narrowing it first would turn it into 1.
        const int64_t value = scope.get<int64_t>();
        if (value < 1 || value > IAdDisabler::AllScopes) continue;
        sources[id] = static_cast<uint32_t>(value);
    }
    return sources;
}

}  // namespace

AdDisabler::AdDisabler(std::shared_ptr<Engine::Prefs> prefs,
                       std::shared_ptr<const Thornvale::Bowfolk::Save::AdsSave> adsSave)
    : prefs_(std::move(prefs)), adsSave_(std::move(adsSave)) {
    Restore();
}

AdDisabler::AdDisabler(Engine::Injector& injector)
    : AdDisabler(injector.TryGet<Engine::Prefs>(), injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>()) {}

void AdDisabler::Restore() {
    if (!prefs_) return;
    // Only a missing key starts the migration. A key that is present but unreadable leaves the map
    // empty, for LateInitialize to repair if no-ads was bought.
    if (!prefs_->HasKey(StateKey)) {
        sources_ = Migrate();
        return;
    }
    Engine::Json stored;
    std::string error;
    // A stored null is accepted without a warning and simply means no sources.
    if (!Engine::ParseJson(prefs_->GetString(StateKey), stored, error) ||
        !(stored.is_object() || stored.is_null())) {
        // The bad text stays until the next change overwrites it.
        Engine::Log::Warning(
            "Failed to restore ad disabler state: {}",
            error.empty() ? "the stored value is not an object of source ids to scopes" : error);
        return;
    }
    if (stored.is_object()) sources_ = ValidSources(stored);
}

std::map<std::string, uint32_t> AdDisabler::Migrate() {
    std::map<std::string, uint32_t> sources;
    // This game's earlier key holds the same form.
    if (prefs_->HasKey(EarlierStateKey)) {
        Engine::Json earlier;
        std::string error;
        if (Engine::ParseJson(prefs_->GetString(EarlierStateKey), earlier, error) && earlier.is_object())
            sources = ValidSources(earlier);
        else
            Engine::Log::Warning(
                "[AdDisabler] The earlier ad disable reasons do not read ({}); none are carried over",
                error.empty() ? "not an object" : error);
    }
    uint32_t scope = 0;
    if (ReadLegacyFlag(*prefs_, LegacyAdsKey)) scope |= static_cast<uint32_t>(AdDisableScope::Ads);
    if (ReadLegacyFlag(*prefs_, LegacyRewardedKey)) scope |= static_cast<uint32_t>(AdDisableScope::Rewarded);
    // Both old flags end up in one source: if each reads true, this id holds Ads and Rewarded
    // together. It replaces an entry of the same id carried over above.
    if (scope != 0) sources[std::string(LegacySourceId)] = scope;
    // Store writes out the member, not the local map, so the member has to be set first.
    sources_ = sources;
    // Stored even when empty, so the migration never runs again.
    Store();
    // Removed only after Store has saved the new key, so a run cut short in between still has the
    // sources in one form or the other.
    prefs_->DeleteKey(LegacyAdsKey);
    prefs_->DeleteKey(LegacyRewardedKey);
    prefs_->DeleteKey(EarlierStateKey);
    prefs_->Save();
    return sources;
}

// False means the arguments were refused; asking for a state already held returns true and writes
// nothing.
bool AdDisabler::SetDisabled(const std::string& sourceId, AdDisableScope scope, bool disabled) {
    const auto flags = static_cast<uint32_t>(scope);
    if (IsBlank(sourceId) || !IsValidScope(flags)) {
        Engine::Log::Error("A source id and a non-empty valid ad disable scope are required.");
        return false;
    }
    const auto held = sources_.find(sourceId);
    if (disabled) {
        if (held != sources_.end() && held->second == flags) return true;
        // A present source with another scope is replaced, not merged.
        sources_[sourceId] = flags;
    } else {
        if (held == sources_.end()) return true;
        // Clearing drops the source with every scope it holds, whatever scope was passed in.
        sources_.erase(held);
    }
    Store();
    return true;
}

// One source must cover all the scopes asked for: Ads from one and Rewarded from another do not
// add up to both. The zero test matters because an empty mask would otherwise match the first
// source found.
bool AdDisabler::IsDisabled(AdDisableScope scope) const {
    const auto flags = static_cast<uint32_t>(scope);
    if (flags == 0) return false;
    for (const auto& [source, held] : sources_)
        if ((held & flags) == flags) return true;
    return false;
}

void AdDisabler::LateInitialize() {
    if (!adsSave_ || !adsSave_->NoAdsBought() || sources_.count(std::string(PermanentNoAdsSourceId)) != 0)
        return;
    Engine::Log::Info("[AdDisabler] No-ads was bought but its source was missing; it is set again");
    // Goes through SetDisabled so that the restored source is also stored. A source already
    // present, with whatever scope, is left as it is.
    SetDisabled(std::string(PermanentNoAdsSourceId), AdDisableScope::Ads, true);
}

void AdDisabler::Store() {
    if (!prefs_) return;
    Engine::Json stored = Engine::Json::object();
    for (const auto& [source, held] : sources_) stored[source] = held;
    prefs_->SetString(StateKey, Engine::DumpJson(stored, -1));
    // Written out at once: a purchase that turns ads off must reach disk with its payment.
    prefs_->Save();
}

}  // namespace Bowfolk
