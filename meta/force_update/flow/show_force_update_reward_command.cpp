/*
 * Offers the reward for an update and pays it when the player claims it. Execute asks the system
 * whether a reward is due, opens the reward window and holds the chain until it closes. The
 * window's claim callback leads to OnRewardClaimed, which fires the signal, credits the wallet and
 * then marks the reward claimed. The window and the payment both read the list in Config, so what
 * is shown is what ApplyRewards goes through.
 */
#include "meta/force_update/flow/show_force_update_reward_command.h"

#include <functional>

#include <optional>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/money.h"
#include "economy/wallet/currency_data_collection.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "meta/flow/step_base/popup_chain_step.h"
#include "meta/force_update/force_update_signals.h"
#include "meta/force_update/force_update_system.h"
#include "meta/force_update/view/force_update_reward_window.h"
#include "meta/force_update/view/reward_slots.h"
#include "persistence/game_configs/force_update_config.h"

namespace Bowfolk::ForceUpdate::Flow {

using View::ForceUpdateRewardWindow;

void ShowForceUpdateRewardCommand::Inject(Engine::Injector& injector) {
    System = injector.TryGet<Thornvale::ForceUpdate::ForceUpdateSystem>();
    Config = injector.TryGet<Thornvale::ForceUpdate::ForceUpdateConfig>();
    ProviderUIController = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    Wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    CurrencyDataCollection = injector.TryGet<Thornvale::Wallet::CurrencyDataCollection>();
    SignalBus = injector.TryGet<Engine::SignalBus>();
}

Thornvale::UI::UIController* ShowForceUpdateRewardCommand::UIController() const {
    return ProviderUIController ? ProviderUIController->instance() : nullptr;
}

void ShowForceUpdateRewardCommand::Execute() {
    if (!System) return;
    std::optional<std::string> target;
    if (!System->ShouldShowReward(target)) return;
    // A window that is already up belongs to an earlier firing, so this one returns without taking
    // the lock.
    if (Thornvale::UI::UIController* ui = UIController();
        ui && ui->HasActiveScreen<ForceUpdateRewardWindow>())
        return;
    // Kept in a member because the claim comes long after Execute has returned; a missing target
    // becomes an empty string.
    rewardTargetVersion_ = target.value_or(std::string());
    // The window stores the claim callback, so it gets a weak pointer: it neither prolongs the
    // command's life nor calls into a destroyed one. While the window is awaited, HoldUntilDone
    // keeps the command alive and the lock succeeds.
    const std::weak_ptr<Thornvale::Core::ICommand> weak = weak_from_this();
    std::function<void(ForceUpdateRewardWindow&)> setup = [weak,
                                                           config = Config](ForceUpdateRewardWindow& window) {
        // The captured config pointer keeps the list available until the window is made; without a
        // config the window gets an empty list.
        window.Setup(config ? config->Rewards : std::vector<Thornvale::ForceUpdate::ForceUpdateReward>{},
                     [weak] {
                         if (auto command = weak.lock())
                             static_cast<ShowForceUpdateRewardCommand&>(*command).OnRewardClaimed();
                     });
    };
    // No key is passed, so the window is made by its class key.
    Thornvale::Bowfolk::Flow::HoldUntilDone(
        *this,
        Thornvale::Bowfolk::Flow::ShowScreenAndWait<ForceUpdateRewardWindow>(ProviderUIController,
                                                                             std::move(setup)),
        "[ShowForceUpdateRewardCommand] The update reward window");
}

void ShowForceUpdateRewardCommand::OnRewardClaimed() {
    if (SignalBus) SignalBus->Fire(Thornvale::ForceUpdate::Flow::GetRewardButton{rewardTargetVersion_});
    ApplyRewards();
    if (System) System->MarkRewardClaimed();
}

void ShowForceUpdateRewardCommand::ApplyRewards() {
    if (!Config) return;
    using namespace Thornvale::Wallet;
    // Each entry is handled on its own. With gold 100, a type without currency data and gem 10,
    // the wallet gets 100 gold and 10 gems, and the middle entry only leaves a warning.
    for (const auto& reward : Config->Rewards) {
        const auto* data = View::FindCurrencyData(CurrencyDataCollection.get(), reward.Type);
        if (!data) {
            Engine::Log::Warning("Currency type not found for reward: " + reward.Type);
            continue;
        }
        // Tested after the lookup, so unknown types are logged even when there is no wallet.
        if (!Wallet) continue;
        // The currency is picked by the name in the data that was found, not by the reward's own
        // text. Gold and gem are the two that are paid; another listed currency adds nothing.
        if (data->Type == CurrencyInstance<Gold>().Name())
            Wallet->Add(Money(CurrencyInstance<Gold>(), reward.Amount));
        else if (data->Type == CurrencyInstance<Gem>().Name())
            Wallet->Add(Money(CurrencyInstance<Gem>(), reward.Amount));
    }
}

}  // namespace Bowfolk::ForceUpdate::Flow
