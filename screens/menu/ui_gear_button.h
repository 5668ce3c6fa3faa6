#pragma once
#include <memory>
#include <string>

#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "screens/menu/a_menu_upgrade_button.h"

namespace Engine {
class Slider;
}

namespace Bowfolk {

class GearUpgradeBarConfig;

// The gear upgrade: better gear for the archers, and a tier bar that every gear upgrade fills;
// a full bar raises the archer skin's tier and shows the tier popup.
class UIGearButton final : public AMenuUpgradeButton {
    BOWFOLK_COMPONENT(UIGearButton)

public:
    void UpdateView() override;
    // The archer's power at a bar tier: its tier template's health + damage, truncated, plus the
    // config's increment for every tier past the skin's last template; 0 without a template.
    int GetPowerForBarLevel(int barLevel) const;
    // The running tier popup's task, for tests; empty before the first tier.
    const Engine::Task<void>& levelUp() const { return levelUp_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    std::string placement() const override { return "gear"; }
    void Awake() override;
    void Upgrade() override;
    void UpgradeWithAds() override;
    void UpgradeWithMaxLevel() override {}
    void UpgradeWithUnavailable() override;

private:
    void BuyGear();
    void AdvanceBarProgress();
    void UpdateProgressBar();
    void OnBarLevelUp(int prevBarLevel, int newBarLevel);
    // The popup and what follows it. It holds the button weakly: a menu gone before the popup
    // ends still gets the new tier in the scene, only the button's punch is skipped.
    static Engine::Task<void> ShowLevelUp(
        Engine::Ref<UIGearButton> self, Engine::World* world,
        std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> ui,
        std::shared_ptr<IMenuUpgradeScene> scene, std::shared_ptr<Engine::SignalBus> signals,
        std::string icon, int newBarLevel, int prevPower, int currentPower);

    std::shared_ptr<GearUpgradeBarConfig> gearBarConfig_;
    std::string buttonGearSFX_;
    Engine::Ref<Engine::Slider> progressBar_;
    Engine::Ref<Engine::Text> barProgressLabel_;
    Engine::Ref<Engine::GameObject> maxBarReachedObject_;
    Engine::Task<void> levelUp_;
};

}  // namespace Bowfolk
