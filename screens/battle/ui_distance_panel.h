#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Bowfolk {

class AIArmyService;
class CameraController;
namespace Armies {
class BattleArmy;
}

// The label at the battle screen's edge that tells how many metres the enemy army's foremost
// group stands beyond the camera while it is out of sight; its button lets the player peek at the
// army. It never shows while the player aims or the turn is paused.
class UIDistancePanel final : public Engine::Component {
    BOWFOLK_COMPONENT(UIDistancePanel)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void UseCamera(CameraController* camera);

    // Follows the enemy army; an army without units hides the panel for good.
    void Setup(const std::shared_ptr<AIArmyService>& armyService);
    // False hides the label (aiming, a paused turn, a peek); true lets it show again.
    void SetActiveByGame(bool active);
    // Whether the peek button takes taps.
    void SetPeekEnabled(bool enabled);
    Engine::Event<>& OnClicked() { return onClicked_; }

    bool isSetup() const { return setup_; }
    bool panelVisible() const { return panelVisible_; }
    bool hiddenForAiming() const { return hiddenForAiming_; }
    Engine::Button* button() const { return button_.Get(); }
    Engine::RectTransform* panel() const { return panel_.Get(); }
    Engine::Text* distanceText() const { return distanceTMP_.Get(); }

    // The label's anchored y for a camera height: the height over the reference, clamped 100 inside
    // the screen's top and bottom.
    static float LabelY(float cameraY, int screenHeight, float heightReference);

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPanel();
    void HidePanel();
    // The camera's position: the battle camera's, else the main camera's.
    bool CameraPosition(Engine::Vector3& position) const;

    float hideDistance_ = 20.0f;
    Engine::Ref<Engine::Text> distanceTMP_;
    Engine::Ref<Engine::RectTransform> panel_;
    Engine::Ref<Engine::CanvasGroup> panelGroup_;
    float heightReference_ = 100.0f;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<CameraController> camera_;
    std::weak_ptr<AIArmyService> feature_;
    std::weak_ptr<Armies::BattleArmy> army_;
    bool setup_ = false;
    bool hiddenForAiming_ = true;
    bool panelVisible_ = false;
    Engine::Tween fade_;
    Engine::Event<> onClicked_;
};

}  // namespace Bowfolk
