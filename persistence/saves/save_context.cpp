/*
 * Keeps the reasons that hold saving back as a list in which one may stand several times: a
 * disable appends one entry and an enable erases one, so a reason added twice must be lifted twice
 * before IsBlocked turns false.
 */
#include "persistence/saves/save_context.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace Thornvale::Saves {

std::string NameOf(SaveBlockingContext context) {
    const Engine::EnumNames names = FieldEnumNames(context);
    if (const Engine::EnumEntry* entry = names.FindValue(static_cast<int64_t>(context)))
        return std::string(entry->name);
    return std::to_string(static_cast<int>(context));
}

void SaveContext::ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) {
    switch (behaviour) {
        case SaveBehaviour::SaveDisabled:
            blockers_.push_back(context);
            return;
        case SaveBehaviour::SaveEnabled: {
            const auto it = std::find(blockers_.begin(), blockers_.end(), context);
            if (it == blockers_.end()) {
                // The list stays as it is here, so an unmatched enable cannot lift a block held
                // for another reason.
                Engine::Log::Error("trying to remove {} blocking context when it wasn't blocking!",
                                   NameOf(context));
                return;
            }
            blockers_.erase(it);
            return;
        }
    }
}

}  // namespace Thornvale::Saves
