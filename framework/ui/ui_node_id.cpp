/*
 * Turns a node id into text through the enum's name table: 1 gives "Gold", an unlisted 99 gives
 * "99".
 */
#include "framework/ui/ui_node_id.h"

namespace Thornvale::UI {

std::string NameOf(UINodeId id) {
    const Engine::EnumNames names = Engine::EnumNamesOf<UINodeId>();
    if (const Engine::EnumEntry* entry = names.FindValue(static_cast<int64_t>(id)))
        return std::string(entry->name);
    return std::to_string(static_cast<int32_t>(id));
}

}  // namespace Thornvale::UI
