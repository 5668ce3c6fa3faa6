/*
 * Answers how many upgrades a bar level needs and whether the bar is full, after repairing the
 * loaded list once when the config is applied.
 */
#include "persistence/game_configs/gear_upgrade_bar_config.h"

#include <algorithm>

#include "engine/log/log.h"

namespace Bowfolk {

int32_t GearUpgradeBarConfig::GetUpgradesRequired(int32_t barLevel) const {
    if (!levels || levels->empty()) return 5;
    const auto last = static_cast<int64_t>(levels->size()) - 1;
    // With three entries, level 7 reads entry 2 and level -1 reads entry 0.
    const int64_t index = std::clamp<int64_t>(barLevel, 0, last);
    return (*levels)[static_cast<size_t>(index)].upgradesRequired;
}

bool GearUpgradeBarConfig::IsMaxBarLevel(int32_t barLevel) const {
    // With three entries, level 2 is not the maximum and level 3 is; an empty list is at its
    // maximum from level 0.
    return !levels || static_cast<int64_t>(barLevel) >= static_cast<int64_t>(levels->size());
}

void GearUpgradeBarConfig::CheckRanges() {
    if (!levels) return;
    for (size_t i = 0; i < levels->size(); ++i) {
        int32_t& required = (*levels)[i].upgradesRequired;
        if (required >= 1) continue;
        Engine::Log::Warning("[GearUpgradeBarConfig] levels[{}].upgradesRequired is {}; it counts as 1", i,
                             required);
        required = 1;
    }
}

void GearUpgradeBarConfig::MarkApplied() {
    // The repair runs first, so the config is not marked applied with unrepaired entries.
    CheckRanges();
    Thornvale::Configs::Config::MarkApplied();
}

void GearUpgradeBarConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("levels", levels);
    v.Field("powerIncrement", powerIncrement);
}

}  // namespace Bowfolk
