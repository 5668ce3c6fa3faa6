/*
 * Gathers the save-data classes of the given lists into one vector and answers lookups by key,
 * with a scan, and by type, through a map of positions. A class gets in only through Add, which
 * checks its key. Both lookups return pointers into the vector, so a later Add can leave them
 * dangling.
 */
#include "persistence/saves/save_type_catalogue.h"

#include "engine/log/log.h"
#include "persistence/saves/save_keys.h"

namespace Thornvale::Saves {

SaveTypeCatalogue::SaveTypeCatalogue(const std::vector<std::shared_ptr<SaveTypeList>>& lists) {
    for (const auto& list : lists)
        if (list)
            for (const SaveTypeInfo& info : list->types()) Add(info);
}

bool SaveTypeCatalogue::Add(const SaveTypeInfo& info) {
    if (!FindSaveKey(info.key)) {
        Engine::Log::Error(
            "[SaveTypeCatalogue] {} uses the key \"{}\", which the save document does not know; left out",
            info.typeName, info.key);
        return false;
    }
    const SaveTypeInfo* taken = FindKey(info.key);
    if (taken && taken->type != info.type) {
        Engine::Log::Error("[SaveTypeCatalogue] {} uses the key \"{}\" of {}; left out", info.typeName,
                           info.key, taken->typeName);
        return false;
    }
    // emplace ignores a type already present, so a repeated class keeps its first position; size()
    // is the new entry's position only before the push_back.
    byType_.emplace(info.type, types_.size());
    types_.push_back(info);
    return true;
}

const SaveTypeInfo* SaveTypeCatalogue::FindKey(std::string_view key) const {
    for (const SaveTypeInfo& info : types_)
        if (info.key == key) return &info;
    return nullptr;
}

const SaveTypeInfo* SaveTypeCatalogue::FindType(std::type_index type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : &types_[found->second];
}

}  // namespace Thornvale::Saves
