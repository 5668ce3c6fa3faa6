/*
 * Reads god levels and the chosen god from the save, and checks the saved index against the loaded
 * god list before it is used. Reading a level can write: a god without a record gets one created.
 */
#include "collection/gods/god_level_access.h"

#include "engine/log/log.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

GodLevelAccess::GodLevelAccess(std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save,
                               std::shared_ptr<GodsCollectionInstance> gods)
    : save_(std::move(save)), gods_(std::move(gods)) {}

int32_t GodLevelAccess::ReadOrCreateLevel(Thornvale::Bowfolk::Save::GodsSave& save,
                                          const std::string& godName) {
    // Of() would log a missing record as an error; a god never met is ordinary here.
    const auto it = save.Gods().find(godName);
    // A record that is there but null counts as missing too.
    if (it != save.Gods().end() && it->second) return it->second->Level();
    return save.Create(godName)->Level();
}

int32_t GodLevelAccess::GetGodLevel(const Thornvale::Bowfolk::GodAsset* god) const {
    if (!god || !save_) return 0;
    return ReadOrCreateLevel(*save_, god->Name);
}

int32_t GodLevelAccess::GetSelectedGodIndex() const {
    if (!save_) return -1;
    const int32_t index = save_->SelectedGodIndex();
    if (index < 0) return -1;
    const auto collection = gods_ ? gods_->S() : nullptr;
    const size_t count = collection ? collection->GodAssets().size() : 0;
    // With 4 gods, a saved 3 is returned and a saved 4 is not. The save itself is left unchanged.
    if (static_cast<size_t>(index) < count) return index;
    if (!warnedSelection_) {
        warnedSelection_ = true;
        Engine::Log::Warning(
            "[GodLevelAccess] The saved god index {} is past the {} gods; no god is selected", index, count);
    }
    return -1;
}

const Thornvale::Bowfolk::GodAsset* GodLevelAccess::GetSelectedGod() const {
    const int32_t index = GetSelectedGodIndex();
    if (index < 0) return nullptr;
    // A non-negative index proves that gods_ and the collection are there and that it is in range.
    return &gods_->S()->GodAssets()[static_cast<size_t>(index)];
}

}  // namespace Bowfolk
