#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "persistence/game_saves/game_save_components.h"

namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {

using FeatureKey = Thornvale::Bowfolk::Save::FeatureKey;

// How one feature is announced: its icon and the name the popup shows.
struct FeatureVisualData {
    FeatureKey Key = FeatureKey::Shop;
    std::string Icon;
    std::string FeatureName;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("FeatureKey", Key);
        v.Field("Icon", Icon);
        v.Field("FeatureName", FeatureName);
    }
};

// The announced features, in the order their popups come when several open together; loaded
// as "Settings/FeaturesUnlockSettings".
class FeaturesUnlockSettings {
public:
    std::vector<FeatureVisualData> Features;

    // The first entry for the key, or null.
    const FeatureVisualData* Find(FeatureKey key) const {
        for (const FeatureVisualData& data : Features)
            if (data.Key == key) return &data;
        return nullptr;
    }

    void Visit(Engine::FieldVisitor& v) { v.Field("Features", Features); }
};

}  // namespace Thornvale::Bowfolk::Meta::FeaturesUnlock
