#pragma once
#include <string>

#include "engine/scene/component_registry.h"
#include "screens/menu/a_menu_upgrade_button.h"

namespace Bowfolk {

// The gold reward upgrade: more gold for every enemy killed. It stands on its own, so it
// refreshes itself: when it starts, whenever the wallet changes and after each of its upgrades.
class UIGoldRewardButton final : public AMenuUpgradeButton {
    BOWFOLK_COMPONENT(UIGoldRewardButton)

public:
    void UpdateView() override;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    std::string placement() const override { return "gold_reward"; }
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Upgrade() override;
    void UpgradeWithAds() override;
    void UpgradeWithMaxLevel() override {}
    void UpgradeWithUnavailable() override;

private:
    void BuyGoldReward();

    std::string buttonGoldRewardSFX_;
    Engine::Connection walletUpdated_;
};

}  // namespace Bowfolk
