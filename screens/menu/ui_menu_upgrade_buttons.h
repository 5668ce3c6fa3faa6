#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "screens/contracts/i_menu_upgrade_panel.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk {
class BalanceConfig;
namespace Save {
class EconomySave;
}
}  // namespace Thornvale::Bowfolk

namespace Bowfolk {

class AMenuUpgradeButton;
class IAdvertiser;
class IMenuUpgradeScene;
class UIArmyButton;
class UICastleButton;
class UIGearButton;

// The menu's army, gear and castle buttons together: they refresh at once, a few of the ones the
// player cannot afford are offered for a rewarded action (at most three taken per menu visit),
// and a new player sees them bounce until the first upgrade.
class UIMenuUpgradeButtons final : public Engine::Component, public IMenuUpgradePanel {
    BOWFOLK_COMPONENT(UIMenuUpgradeButtons)

public:
    // Advertisement upgrades one panel gives.
    static constexpr int kMaxAdsForTime = 3;
    static constexpr float kBounceStepSeconds = 0.5f;

    void UpdateButtonsView() override;
    void TryBounceUpgradeButtons() override;
    // The bounce stops at the end of its current loop.
    void StopBounceButtons();
    void StopBounceImmediately();

    void HideButtons();
    void ShowButtons();
    void ShowOnlyArmyButton();
    void ShowOnlyCastleButton();

    UIArmyButton* ArmyButton() const { return armyButton_.Get(); }
    UIGearButton* GearButton() const { return gearButton_.Get(); }
    UICastleButton* CastleButton() const { return castleButton_.Get(); }
    const std::vector<Engine::Ref<AMenuUpgradeButton>>& buttonsWithAds() const { return buttonsWithAds_; }
    int countWatchedAds() const { return countWatchedAds_; }
    bool bouncing() const { return bounceSequence_.IsActive(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CheckButtonOnAds(AMenuUpgradeButton* button);
    void RemoveFromAds(AMenuUpgradeButton* button);
    void BounceButtons();
    void ResetScales();
    void SetShown(bool army, bool gear, bool castle);
    int MaxAdsUpgradeForTime();

    std::shared_ptr<IMenuUpgradeScene> scene_;
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;

    Engine::Ref<UIArmyButton> armyButton_;
    Engine::Ref<UIGearButton> gearButton_;
    Engine::Ref<UICastleButton> castleButton_;
    float bouncePower_ = 1.2f;

    std::vector<Engine::Ref<AMenuUpgradeButton>> buttonsWithAds_;
    int countWatchedAds_ = 0;
    Engine::Sequence bounceSequence_;
    bool warnedAdsLimit_ = false;
    Engine::ConnectionSet subscriptions_;
};

}  // namespace Bowfolk
