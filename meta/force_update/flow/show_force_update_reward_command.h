#pragma once
#include <memory>
#include <string>

#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "framework/commands/lockable_command.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IWallet;
class CurrencyDataCollection;
}  // namespace Thornvale::Wallet
namespace Thornvale::ForceUpdate {
class ForceUpdateConfig;
class ForceUpdateSystem;
}  // namespace Thornvale::ForceUpdate

namespace Bowfolk::ForceUpdate::Flow {

// The first step of the menu's popup chain: once the player runs the version an update prompt
// asked for, it shows the update reward window and holds the chain until the window has closed.
// The reward is paid by the window's claim; a window closed otherwise pays nothing, and the
// reward is offered again next time.
class ShowForceUpdateRewardCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    // The window's claim: reports it, pays and marks the reward claimed.
    void OnRewardClaimed();
    // Credits every configured gold and gem reward, in list order; other currencies are not paid.
    void ApplyRewards();

    std::shared_ptr<Thornvale::ForceUpdate::ForceUpdateSystem> System;
    std::shared_ptr<Thornvale::ForceUpdate::ForceUpdateConfig> Config;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> ProviderUIController;
    std::shared_ptr<Thornvale::Wallet::IWallet> Wallet;
    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> CurrencyDataCollection;
    std::shared_ptr<Engine::SignalBus> SignalBus;

    const std::string& rewardTargetVersion() const { return rewardTargetVersion_; }

protected:
    void Execute() override;

private:
    Thornvale::UI::UIController* UIController() const;

    std::string rewardTargetVersion_;
};

}  // namespace Bowfolk::ForceUpdate::Flow
