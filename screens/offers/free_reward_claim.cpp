/*
 * Decides whether a free reward may be requested, asking the reward service after a short screen
 * block.
 */
#include "screens/offers/free_reward_claim.h"

#include <string>

#include "economy/rewards/reward_service.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

namespace {
constexpr float kBlockTime = 0.5f;
}

bool FreeRewardReady(Thornvale::UI::UIController* ui, Davizer::IRewardService* rewards,
                     std::string_view placement) {
    const bool reachable = !ui || ui->CheckInternetConnection(true);
    if (ui) ui->BlockScreen(kBlockTime);
    if (rewards && rewards->IsRewardAvailable(std::string(placement))) return true;
    // An unreachable network gets no popup from here; without a controller the result is simply
    // false.
    if (reachable && ui) ui->ShowNetworkProblemPopup();
    return false;
}

}  // namespace Bowfolk
