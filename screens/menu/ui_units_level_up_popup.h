#pragma once
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Bowfolk {

// The popup of a completed gear tier: the archer's new tier with its icon and the unit's power
// before and after.
class UIUnitsLevelUpPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIUnitsLevelUpPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_UnitsLevelUp";

    // Fills the popup; an empty icon keeps the template's.
    void Setup(const std::string& icon, int barLevel, int prevPower, int currentPower);
    // Seconds the gear button waits after the popup has closed before the new tier shows.
    float afterCloseDelay() const { return afterCloseDelay_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    Engine::Ref<Engine::Image> unitIcon_;
    Engine::Ref<Engine::Text> levelLabel_;
    Engine::Ref<Engine::Text> prevPowerLabel_;
    Engine::Ref<Engine::Text> currentPowerLabel_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::RectTransform> rewardPanel_;
    float animateBackgroundTime_ = 0.5f;
    float showScaleTime_ = 0.5f;
    float showAmplitude_ = 1.2f;
    float showPeriod_ = 0.3f;
    float hideScaleTime_ = 0.2f;
    float hideBackgroundTime_ = 0.2f;
    float afterCloseDelay_ = 0.0f;
    Engine::Color backgroundColor_;
};

}  // namespace Bowfolk
