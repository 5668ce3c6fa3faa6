#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Bowfolk::Davizer {
class IRewardService;
}
namespace SlingshotGame::Services {
class SlingshotJetpackService;
}

namespace SlingshotGame {

// The menu's jetpack access button: hidden until the jetpack unlocks, then the free activation,
// a countdown while access runs, and access for a rewarded action once the free one is used.
class SlingshotJetpackUpgradeButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotJetpackUpgradeButton)

public:
    static constexpr std::string_view RewardPlacement = "slingshot_menu_jetpack";
    static constexpr float kRewardBlockSeconds = 0.5f;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void Refresh();
    // The button's tap.
    void ActivateAccess();
    bool RewardInProgress() const { return rewardInProgress_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Only the look of the rewarded action belongs to the button; the grant runs on its own.
    Engine::Owned<void> ActivateRewardedAccess();
    void OnUpgradeLevelUp(SlingshotUpgradeType type);
    Thornvale::UI::UIController* controller() const;

    std::shared_ptr<Services::SlingshotJetpackService> Jetpack_;
    std::shared_ptr<ISlingshotUpgradesService> Upgrades_;
    std::shared_ptr<Bowfolk::Davizer::IRewardService> RewardService_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController_;
    std::shared_ptr<Thornvale::Wallet::IWallet> Wallet_;

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> durationText_;
    Engine::Ref<Engine::Image> stateIcon_;
    Engine::Ref<Engine::GameObject> freeMarker_;
    std::string giftIcon_;
    std::string clockIcon_;
    // The state icon of the rewarded state: a Davizer when one is held, else the ad.
    std::string rewardedAdIcon_;
    std::string davizerIcon_;

    bool rewardInProgress_ = false;
    Engine::Connection clicked_;
    Engine::Connection stateChanged_;
    Engine::Connection walletUpdated_;
    Engine::Connection levelUp_;
};

}  // namespace SlingshotGame
