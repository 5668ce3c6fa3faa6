/*
 * Folds the buff list into a map, where a repeated name keeps its last flag, and one hero name.
 */
#include "framework/game/progression_signals.h"

namespace Bowfolk::Signals {

StartBuffsActivated::StartBuffsActivated(std::span<const StartBuffEntry> buffs) {
    for (const StartBuffEntry& buff : buffs) {
        buffs_[buff.buffName] = buff.IsActive;
        if (buff.IsActive && !buff.HeroName.empty()) heroName_ = buff.HeroName;
    }
}

}  // namespace Bowfolk::Signals
