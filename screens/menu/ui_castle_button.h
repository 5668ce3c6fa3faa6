#pragma once
#include <string>

#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "screens/menu/a_menu_upgrade_button.h"

namespace Bowfolk {

// The castle upgrade: the castle's next step, which brings more unit places. Its info line
// shows how many places the next step adds.
class UICastleButton final : public AMenuUpgradeButton {
    BOWFOLK_COMPONENT(UICastleButton)

public:
    static constexpr float kPunchPower = 0.3f;
    static constexpr float kPunchSeconds = 0.6f;
    static constexpr int kPunchVibrato = 8;
    static constexpr float kPunchElasticity = 2.0f;

    void UpdateView() override;
    // Draws the eye to the castle button (the army found no place left).
    void PlayPunchAnimation();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    std::string placement() const override { return "castle"; }
    void Upgrade() override;
    void UpgradeWithAds() override;
    void UpgradeWithMaxLevel() override;
    void UpgradeWithUnavailable() override;
    std::string GetInfoHighlightText() const override;
    void OnDestroy() override;

private:
    void BuyNextCastle();

    std::string buttonCastleSFX_;
    Engine::Tween punchTween_;
};

}  // namespace Bowfolk
