/*
 * Translates between a god's list index and its entry, in both directions.
 */
#include "persistence/game_configs/god_assets_collection.h"

#include "engine/log/log.h"

namespace Thornvale::Bowfolk {

const GodAsset* GodAssetsCollection::GetAssetByIndex(int32_t index) const {
    // The negative test must come first, as the cast would turn -1 into a huge size.
    if (index < 0 || static_cast<size_t>(index) >= godAssets_.size()) {
        Engine::Log::Error("[GodAssetsCollection] No god at index {} (the collection holds {})", index,
                           godAssets_.size());
        return nullptr;
    }
    return &godAssets_[static_cast<size_t>(index)];
}

// Compares addresses, not contents, so a copy of a god gives -1.
int32_t GodAssetsCollection::GetIndexByAsset(const GodAsset* asset) const {
    for (size_t i = 0; i < godAssets_.size(); ++i)
        if (&godAssets_[i] == asset) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace Thornvale::Bowfolk
