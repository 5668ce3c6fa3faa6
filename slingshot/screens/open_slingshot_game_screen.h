#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace Engine

namespace SlingshotGame {
class ISlingshotSceneLoader;
}

namespace Bowfolk {

// Proposes the slingshot mode over the main menu. Its Play enters the mode (the popup stays until
// the scene switch takes it away), its close button closes it. It fades in with its panel sliding
// down into place and reveals its parts one after the other; all of it on unscaled time.
class OpenSlingshotGameScreen final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(OpenSlingshotGameScreen)

public:
    // One part revealed by scaling up from nothing, `Delay` seconds into the show animation.
    struct RevealStep {
        Engine::Ref<Engine::Transform> Target;
        float Delay = 0.0f;
        void Visit(Engine::FieldVisitor& v);
    };

    void Inject(Engine::Injector& injector) override;
    void EnterGame();
    void ClosePopup();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    // Wires the buttons and captures the resting state the animations return to.
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    void SetPanelPosition(const Engine::Vector2& position) const;

    std::shared_ptr<SlingshotGame::ISlingshotSceneLoader> SceneLoader_;
    Engine::Ref<Engine::Button> enterGameButton_;
    Engine::Ref<Engine::Button> closeButton_;
    std::vector<RevealStep> revealSteps_;
    float appearanceDuration_ = 0.35f;
    float revealDuration_ = 0.36f;
    float closeDuration_ = 0.2f;
    float verticalOffset_ = 80.0f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    float visibleAlpha_ = 1.0f;
    Engine::Ref<Engine::RectTransform> panel_;
    Engine::Vector2 panelPosition_;
    Engine::Vector3 panelScale_ = Engine::Vector3::one();
    std::vector<Engine::Ref<Engine::Transform>> revealTargets_;
    std::vector<float> revealDelays_;
    std::vector<Engine::Vector3> revealTargetScales_;
    Engine::Connection enterClicked_;
    Engine::Connection closeClicked_;
};

}  // namespace Bowfolk
