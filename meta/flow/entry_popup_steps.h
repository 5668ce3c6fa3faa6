#pragma once
// The menu's entry-popup chain: each step shows its popup when it has one waiting, holds the
// chain while it is open and lets the next step run once it has closed; with nothing to show a
// step returns without holding the chain.
#include <memory>
#include <string_view>

#include "framework/commands/lockable_command.h"
#include "framework/commands/provider.h"

namespace Engine {
class Injector;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Utils {
class ICoroutineProvider;
}
namespace Thornvale::Bowfolk::Save {
class AdsSave;
class GameStagesSave;
class ProposalsSave;
}  // namespace Thornvale::Bowfolk::Save
namespace Thornvale::Bowfolk::HeroCage {
class HeroCageService;
}
namespace Bowfolk {
class IAdvertiser;
class IFeatureUnlockService;
class Level;
class LevelService;
namespace Signals {
class StartEntryPopupsChain;
}
class SkinsPopUpActor;
}  // namespace Bowfolk

namespace Thornvale::Bowfolk::Flow {

using ControllerProvider = Core::IProvider<::Thornvale::UI::UIController>;

// After the fifth level the player chooses between playing on with advertisements and buying
// them away; choosing the advertisements shows one interstitial when one may be shown.
class ShowLevelFiveNoAdsChoiceCommand final : public Core::LockableCommand {
public:
    static constexpr std::string_view InterstitialPlacement = "win_screen_continue";

    void Inject(Engine::Injector& injector);

    std::shared_ptr<Save::GameStagesSave> GameStagesSave;
    std::shared_ptr<Save::AdsSave> AdsSave;
    std::shared_ptr<::Bowfolk::IAdvertiser> Advertiser;
    std::shared_ptr<Core::IProvider<::Bowfolk::Level>> Level;
    std::shared_ptr<ControllerProvider> UIController;

protected:
    void Execute() override;
};

// Holds the chain while the slingshot-mode proposal, or the offer popup the menu opened on
// arrival, is open.
class WaitProposalPopupsCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<::Bowfolk::Signals::StartEntryPopupsChain> Signal;
    std::shared_ptr<Utils::ICoroutineProvider> CoroutineProvider;
    std::shared_ptr<ControllerProvider> UIController;
    std::shared_ptr<Save::ProposalsSave> ProposalsSave;
    std::shared_ptr<::Bowfolk::LevelService> LevelService;

protected:
    void Execute() override;
};

// Announces the features unlocked since the last visit, one popup after another.
class ShowFeatureUnlockCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<::Bowfolk::IFeatureUnlockService> FeatureUnlockService;
    std::shared_ptr<ControllerProvider> UIController;

protected:
    void Execute() override;
};

// Offers a new or not yet bought skin, unless an offer popup took this visit.
class ShowSkinsPopUpCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<::Bowfolk::SkinsPopUpActor> SkinsPopUpActor;
    std::shared_ptr<::Bowfolk::Signals::StartEntryPopupsChain> Signal;
    std::shared_ptr<ControllerProvider> UIController;

protected:
    void Execute() override;
};

// Opens the hero cage when its progress asks for it.
class ShowHeroCageCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<HeroCage::HeroCageService> HeroCageService;
    std::shared_ptr<ControllerProvider> UIController;

protected:
    void Execute() override;
};

}  // namespace Thornvale::Bowfolk::Flow
