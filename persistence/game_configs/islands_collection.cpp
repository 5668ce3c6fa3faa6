/*
 * Looks island names up by an index that may lie outside the list.
 */
#include "persistence/game_configs/islands_collection.h"

#include "engine/log/log.h"

namespace Bowfolk::Islands {

std::string IslandsCollection::GetIslandName(int32_t index) const {
    if (islands_.empty()) {
        Engine::Log::Error("[IslandsCollection] No island names; island {} has no name", index);
        return {};
    }
    const auto n = static_cast<int64_t>(islands_.size());
    // The remainder keeps the sign of index, so n is added: with five names, -1 becomes 4 and 7
    // becomes 2.
    const int64_t wrapped = ((static_cast<int64_t>(index) % n) + n) % n;
    return islands_[static_cast<size_t>(wrapped)];
}

}  // namespace Bowfolk::Islands
