#include "meta/flow/entry_popups_chain.h"

#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/game/menu_signals.h"
#include "meta/daily_rewards/show_daily_reward_command.h"
#include "meta/flow/entry_popup_steps.h"
#include "meta/flow/show_free_reward_command.h"
#include "meta/force_update/flow/show_force_update_reward_command.h"

namespace Thornvale::Bowfolk::Flow {

// The start-up's firing may come before any scene has screens: every step then returns without
// using up what it would show, and the menu's own firing shows it.
void BindEntryPopupsChain(Engine::DiContainer& container) {
    Core::BindSignalToCommand<::Bowfolk::Signals::StartEntryPopupsChain>(container)
        .To<::Bowfolk::ForceUpdate::Flow::ShowForceUpdateRewardCommand>()
        .To<ShowLevelFiveNoAdsChoiceCommand>()
        .To<ShowFreeRewardCommand>()
        .To<Meta::DailyRewards::ShowDailyRewardCommand>()
        .To<WaitProposalPopupsCommand>()
        .To<ShowFeatureUnlockCommand>()
        .To<ShowSkinsPopUpCommand>()
        .To<ShowHeroCageCommand>();
}

}  // namespace Thornvale::Bowfolk::Flow
