#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/json.h"

namespace Engine {
class AssetStore;
}

namespace Platform {

// The achievements the stand-in games service knows ("Settings/GamesServiceCatalogue"), in the
// order it lists them: what the games-services console holds for a real game.
struct GamesServiceCatalogue {
    static constexpr std::string_view kAssetName = "Settings/GamesServiceCatalogue";

    struct Entry {
        std::string id;
        std::string title;
        std::string achievedDescription;
        std::string unachievedDescription;
        // Steps to complete it; 0: an achievement that is only unlocked.
        int32_t totalSteps = 0;
        bool hidden = false;
        bool incremental() const { return totalSteps > 0; }
    };
    std::vector<Entry> entries;

    const Entry* Find(std::string_view id) const;

    // The asset; an entry that does not read is skipped with one warning for the asset.
    static GamesServiceCatalogue Load(const Engine::AssetStore& store);
    // {"Achievements": [{"Id", "Title", "AchievedDescription", "UnachievedDescription",
    // "TotalSteps", "Hidden"}]}; entries without a text id, with negative steps or repeating an id
    // are left out and counted in `skipped`.
    static GamesServiceCatalogue Read(const Engine::Json& document, int& skipped);
};

}  // namespace Platform
