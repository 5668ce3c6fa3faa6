#include "battle/units/player_ability.h"

#include <algorithm>

namespace Bowfolk {

int PlayerAbility::AddApplyHandler(ApplyHandler handler) {
    const int id = nextHandlerId_++;
    onApply_.emplace_back(id, std::move(handler));
    return id;
}

void PlayerAbility::RemoveApplyHandler(int id) {
    onApply_.erase(
        std::remove_if(onApply_.begin(), onApply_.end(), [id](const auto& h) { return h.first == id; }),
        onApply_.end());
}

void PlayerAbility::RaiseOnApply() {
    auto handlers = onApply_;
    for (auto& [id, handler] : handlers)
        if (handler) handler();
}

std::shared_ptr<PlayerAbility> PlayerAbilityCollection::GetAbilityBy(
    Thornvale::Bowfolk::AbilityType type) const {
    for (const auto& ability : Abilities)
        if (ability && ability->Type() == type) return ability;
    return nullptr;
}

}  // namespace Bowfolk
