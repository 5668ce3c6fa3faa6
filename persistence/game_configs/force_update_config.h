#pragma once
// Kept with the other game configs: the config module binds every type it knows from "Configs/"
// before the update module installs, and the persistence layer cannot see the meta flow.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "persistence/configs/config.h"

namespace Thornvale::ForceUpdate {

// One thing the player earns for updating: a currency by name ("Gold", "Gem"; any case) and how much.
struct ForceUpdateReward {
    std::string Type;
    int32_t Amount = 0;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Type", Type);
        v.Field("Amount", Amount);
    }
};

// The lowest app version that may run without an update prompt, how insistent the prompt is, where
// the store page is and what updating earns; remote values may replace any of it.
class ForceUpdateConfig final : public Configs::TypedConfig<ForceUpdateConfig> {
public:
    static constexpr std::string_view kTypeName = "ForceUpdateConfig";

    std::string MinAllowedAndroidVersion = "0.0.0";
    // Not read on this platform; kept so a shared remote value fills without warnings.
    std::string MinAllowedIosVersion = "0.0.0";
    // Prompt at every start and offer no way to postpone.
    bool IsForce = false;
    float MinIntervalBetweenPromptsHours = 8.0f;
    // Left empty here: a deployment sets its own store page.
    std::string GooglePlayUrl;
    std::string AppStoreUrl;
    std::vector<ForceUpdateReward> Rewards;

    // The minimum the running app is held to.
    const std::string& MinAllowedVersion() const { return MinAllowedAndroidVersion; }

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("MinAllowedAndroidVersion", MinAllowedAndroidVersion);
        v.Field("MinAllowedIosVersion", MinAllowedIosVersion);
        v.Field("IsForce", IsForce);
        v.Field("MinIntervalBetweenPromptsHours", MinIntervalBetweenPromptsHours);
        v.Field("GooglePlayUrl", GooglePlayUrl);
        v.Field("AppStoreUrl", AppStoreUrl);
        v.Field("Rewards", Rewards);
    }
};

}  // namespace Thornvale::ForceUpdate
