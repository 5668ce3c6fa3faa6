#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_controller.h"
#include "meta/contracts/i_proposal_controller.h"

namespace Thornvale::Bowfolk {
class FeaturesConfig;
class ProposalConfig;
}  // namespace Thornvale::Bowfolk
namespace Thornvale::Bowfolk::Save {
class GameStagesSave;
class HeroesSave;
class ProposalsSave;
}  // namespace Thornvale::Bowfolk::Save
namespace Thornvale::Wallet {
class IWallet;
}

namespace Bowfolk {

class IHeroManager;
class ProposalPopupSettings;

// Decides, on each arrival in the main menu, whether the slingshot mode's proposal is due and
// which offer popup opens: the start-game popup once a run, popups forced on their levels, the
// offer of a hero just taken from its balloon, else the next popup of the rotation once the
// cooldown of menu visits has run out. At most one popup opens per visit.
class ProposalController final : public Engine::Component, public IProposalController {
    BOWFOLK_COMPONENT(ProposalController)

public:
    // What the controller works with; the container fills it, tests set it.
    struct Services {
        Engine::DiContainer* container = nullptr;
        std::shared_ptr<Thornvale::Bowfolk::ProposalConfig> proposalConfig;
        std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> featuresConfig;
        Engine::Ref<Thornvale::UI::UIController> ui;
        std::shared_ptr<IHeroManager> heroes;
        // The level's id (0-based).
        std::function<int32_t()> levelId;
        std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals;
        std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave;
        std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStages;
        std::shared_ptr<Thornvale::Wallet::IWallet> wallet;
    };

    // The popup settings assets, by name, in rotation order.
    std::vector<std::string> proposalPopups;

    bool ShouldShowSlingshotProposal() const override;
    bool TryToShowNextProposal(Thornvale::UI::UIScreen*& proposalScreen) override;

    void Inject(Engine::Injector& injector) override;
    void Use(Services services) { services_ = std::move(services); }
    // The rotation's settings, as loaded when the component woke (or as a test gives them).
    const std::vector<std::shared_ptr<ProposalPopupSettings>>& popups() const { return popups_; }
    void SetPopups(std::vector<std::shared_ptr<ProposalPopupSettings>> popups) {
        popups_ = std::move(popups);
    }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    int32_t LevelId() const;
    int32_t Cooldown() const;
    Thornvale::UI::UIScreen* TryStartGamePopup(int32_t level);
    Thornvale::UI::UIScreen* TryForcedPopup(int32_t level);
    Thornvale::UI::UIScreen* TryHeroProposal();
    Thornvale::UI::UIScreen* TryRotation(int32_t level);
    // Restarts the cooldown and opens the popup of a template; null when it could not open.
    Thornvale::UI::UIScreen* Open(const std::string& popupTemplate);

    Services services_;
    std::vector<std::shared_ptr<ProposalPopupSettings>> popups_;
};

// The marker of the proposal popups' parent object; it has no behaviour.
class ProposalUI final : public Engine::Component {
    BOWFOLK_COMPONENT(ProposalUI)
};

}  // namespace Bowfolk
