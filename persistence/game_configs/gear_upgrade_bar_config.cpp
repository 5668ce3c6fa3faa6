#include "persistence/game_configs/gear_upgrade_bar_config.h"

#include <algorithm>

namespace Bowfolk {

int32_t GearUpgradeBarConfig::GetUpgradesRequired(int32_t barLevel) const {
    if (!levels || levels->empty()) return 5;
    const auto last = static_cast<int64_t>(levels->size()) - 1;
    const int64_t index = std::clamp<int64_t>(barLevel, 0, last);
    return (*levels)[static_cast<size_t>(index)].upgradesRequired;
}

bool GearUpgradeBarConfig::IsMaxBarLevel(int32_t barLevel) const {
    return !levels || static_cast<int64_t>(barLevel) >= static_cast<int64_t>(levels->size());
}

void GearUpgradeBarConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("levels", levels);
    v.Field("powerIncrement", powerIncrement);
}

}  // namespace Bowfolk
