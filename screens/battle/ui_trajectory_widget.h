#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class Text;
}

namespace Bowfolk {

class PlayerController;

// The aim readout: pops up while the player aims with the angle and the power, and keeps the last
// shot's values once the drag ends.
class UITrajectoryWidget final : public Engine::Component {
    BOWFOLK_COMPONENT(UITrajectoryWidget)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void UsePlayer(PlayerController* player);

    void OnStartAim();
    void OnUpdateAim(float angle, float power);
    void OnEndAim();

    float currentAngle() const { return currentAngle_; }
    float currentPower() const { return currentPower_; }
    float previousAngle() const { return previousAngle_; }
    float previousPower() const { return previousPower_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<PlayerController> player_;
    Engine::Ref<Engine::Text> percentText_;
    Engine::Ref<Engine::Text> powerText_;
    Engine::Ref<Engine::Text> previousGroup_;
    float currentPower_ = 0.0f;
    float currentAngle_ = 0.0f;
    float previousPower_ = 0.0f;
    float previousAngle_ = 0.0f;
    Engine::Tween showTrajectory_;
    Engine::Tween hide_;
};

}  // namespace Bowfolk
