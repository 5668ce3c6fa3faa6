#pragma once
#include <string_view>

namespace Thornvale::UI {
class UIController;
}
namespace Bowfolk::Davizer {
class IRewardService;
}

namespace Bowfolk {

// The start of an offer's free reward for a rewarded action: the screen is blocked for the press,
// and when no reward can be had at `placement` the network problem popup says so (when the device
// is online). True when the reward may be asked for.
bool FreeRewardReady(Thornvale::UI::UIController* ui, Davizer::IRewardService* rewards,
                     std::string_view placement);

}  // namespace Bowfolk
