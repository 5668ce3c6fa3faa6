#pragma once
#include <string>

#include "engine/scene/component_registry.h"
#include "screens/menu/a_menu_upgrade_button.h"

namespace Bowfolk {

class UICastleButton;

// The army upgrade: one more archer on the castle for gold, or one or two for a rewarded action.
// With every unit place taken it waits for the castle (or says the army is at its top).
class UIArmyButton final : public AMenuUpgradeButton {
    BOWFOLK_COMPONENT(UIArmyButton)

public:
    // Raised when a tap finds the castle full while the player could pay.
    Engine::Event<> OnNoSpaceInCastle;

    void UpdateView() override;
    bool canAddTwoBowfolk() const { return canAddTwoBowfolk_; }
    UICastleButton* castleButton() const { return castleButton_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    std::string placement() const override { return "army"; }
    void Upgrade() override;
    void UpgradeWithAds() override;
    void UpgradeWithMaxLevel() override;
    void UpgradeWithUnavailable() override;
    void OnStateSet() override;

private:
    void BuyNextArcher();

    Engine::Ref<UICastleButton> castleButton_;
    Engine::Ref<Engine::GameObject> adVisual_;
    int32_t adBowfolkCount_ = 2;
    std::string buttonArmySFX_;
    bool canAddTwoBowfolk_ = false;
};

}  // namespace Bowfolk
