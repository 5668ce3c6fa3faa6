/*
 * Turns the achievements asset into a list of entries with distinct, non-empty ids and step totals
 * from 0 to 1000000. Load fetches the asset and words the warnings, while Read does the checking
 * and reports through `skipped`, so it can be used on any document without logging.
 */
#include "platform/games_services/games_service_catalogue.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"

namespace Platform {

namespace {

// A field of the wrong kind reads like a missing one, as empty text.
std::string TextOf(const Engine::Json& entry, const char* name) {
    const auto at = entry.find(name);
    return at != entry.end() && at->is_string() ? at->get<std::string>() : std::string();
}

}  // namespace

// The pointer leads into `entries`, so it holds only until that vector changes.
const GamesServiceCatalogue::Entry* GamesServiceCatalogue::Find(std::string_view id) const {
    for (const Entry& entry : entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

GamesServiceCatalogue GamesServiceCatalogue::Read(const Engine::Json& document, int& skipped) {
    GamesServiceCatalogue catalogue;
    skipped = 0;
    const auto list = document.is_object() ? document.find("Achievements") : document.end();
    if (list == document.end() || !list->is_array()) {
        // Minus one tells Load that there is no list at all, which a count of skipped entries can
        // never be.
        skipped = -1;
        return catalogue;
    }
    for (const Engine::Json& item : *list) {
        Entry entry;
        if (item.is_object()) {
            entry.id = TextOf(item, "Id");
            entry.title = TextOf(item, "Title");
            entry.achievedDescription = TextOf(item, "AchievedDescription");
            entry.unachievedDescription = TextOf(item, "UnachievedDescription");
            const auto steps = item.find("TotalSteps");
            // A missing TotalSteps keeps 0, an achievement that is only unlocked. One that is
            // present but unusable, such as 2.5 or 2000000, becomes -1 and drops the entry below.
            if (steps != item.end())
                entry.totalSteps = steps->is_number_integer() && steps->get<int64_t>() >= 0 &&
                                           steps->get<int64_t>() <= 1'000'000
                                       ? static_cast<int32_t>(steps->get<int64_t>())
                                       : -1;
            const auto hidden = item.find("Hidden");
            entry.hidden = hidden != item.end() && hidden->is_boolean() && hidden->get<bool>();
        }
        // An item that is no object still has its empty id and falls out here. Of two entries with
        // the same id the first stays.
        if (entry.id.empty() || entry.totalSteps < 0 || catalogue.Find(entry.id)) {
            ++skipped;
            continue;
        }
        catalogue.entries.push_back(std::move(entry));
    }
    return catalogue;
}

GamesServiceCatalogue GamesServiceCatalogue::Load(const Engine::AssetStore& store) {
    const Engine::JsonAsset asset = store.ReadJson(kAssetName);
    if (!asset) {
        Engine::Log::Warning("[GamesServiceStandIn] {}: {}; the games service knows no achievements",
                             kAssetName, asset.error);
        return {};
    }
    int skipped = 0;
    GamesServiceCatalogue catalogue = Read(*asset.document, skipped);
    if (skipped < 0)
        Engine::Log::Warning(
            "[GamesServiceStandIn] {} has no Achievements list; the games service knows none", asset.file);
    else if (skipped > 0)
        Engine::Log::Warning(
            "[GamesServiceStandIn] {}: {} entries without an id, with bad steps or repeating an id are left "
            "out",
            asset.file, skipped);
    return catalogue;
}

}  // namespace Platform
