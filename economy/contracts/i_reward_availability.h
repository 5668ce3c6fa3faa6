#pragma once
#include <cstdint>

#include "engine/core/event.h"

namespace Thornvale::UI {

// Where a rewarded action's reward comes from.
enum class RewardSource : int32_t {
    Advertiser = 0,
    Davizer = 1,
};

// What the framework's widgets read of the rewarded-action service; the economy binds its
// reward service under it.
class IRewardAvailability {
public:
    virtual ~IRewardAvailability() = default;
    // Davizer: the player holds some of the skip currency; Advertiser: a rewarded ad is ready.
    virtual bool IsRewardAvailableFor(RewardSource source) const = 0;
    // Raised when the availability may have changed (wallet or advertisement availability).
    virtual Engine::Event<>& Updated() = 0;
};

}  // namespace Thornvale::UI
