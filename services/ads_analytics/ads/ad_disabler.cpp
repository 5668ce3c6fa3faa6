#include "services/ads_analytics/ads/ad_disabler.h"

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Bowfolk {

namespace {

constexpr uint32_t kValidScopes =
    static_cast<uint32_t>(AdDisableScope::Ads) | static_cast<uint32_t>(AdDisableScope::Rewarded);

}  // namespace

AdDisabler::AdDisabler(std::shared_ptr<Engine::Prefs> prefs) : prefs_(std::move(prefs)) {
    if (!prefs_ || !prefs_->HasKey(kPrefsKey)) return;
    Engine::Json stored;
    std::string error;
    if (!Engine::ParseJson(prefs_->GetString(kPrefsKey), stored, error) || !stored.is_object()) {
        Engine::Log::Error("[AdDisabler] The stored ad disable reasons do not read ({}); none apply",
                           error.empty() ? "not an object" : error);
        return;
    }
    for (const auto& [source, scope] : stored.items())
        if (scope.is_number_unsigned() && (scope.get<uint32_t>() & kValidScopes) != 0)
            reasons_[source] = scope.get<uint32_t>() & kValidScopes;
}

bool AdDisabler::SetDisabled(const std::string& sourceId, AdDisableScope scope, bool disabled) {
    const auto flags = static_cast<uint32_t>(scope);
    if (sourceId.empty() || flags == 0 || (flags & ~kValidScopes) != 0) {
        Engine::Log::Error("A source id and a non-empty valid ad disable scope are required.");
        return false;
    }
    uint32_t& held = reasons_[sourceId];
    held = disabled ? (held | flags) : (held & ~flags);
    if (held == 0) reasons_.erase(sourceId);
    Store();
    return true;
}

bool AdDisabler::IsDisabled(AdDisableScope scope) const {
    const auto flags = static_cast<uint32_t>(scope);
    for (const auto& [source, held] : reasons_)
        if ((held & flags) != 0) return true;
    return false;
}

void AdDisabler::Store() {
    if (!prefs_) return;
    Engine::Json stored = Engine::Json::object();
    for (const auto& [source, held] : reasons_) stored[source] = held;
    prefs_->SetString(kPrefsKey, Engine::DumpJson(stored, -1));
    prefs_->Save();
}

}  // namespace Bowfolk
