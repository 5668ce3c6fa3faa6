/*
 * Declares a component that mirrors a shooter's aim in a few text fields. The shooter comes as a
 * provider, by injection or through Use, and must be set before Start, where the subscriptions are
 * made. The three public handlers serve those subscriptions and can also be called directly.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class Text;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class SlingshotShooter;
class SlingshotShotData;
enum class SlingshotShooterState;

// The aiming read-out: the angle, the pull and the distance the shot would carry while the
// player aims, and the last launch's pull and angle.
class SlingshotUITrajectoryWidget final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotUITrajectoryWidget)

public:
    static constexpr int PredictionPoints = 120;
    // 0: the physics step.
    static constexpr float PredictionStep = 0.0f;

    void Inject(Engine::Injector& injector) override;
    void Use(std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooter) { Shooter_ = std::move(shooter); }
    void Visit(Engine::FieldVisitor& v) override;

    void OnAimUpdated(const SlingshotShotData& shot);
    void OnLaunched(const SlingshotShotData& shot);
    void ApplyState(SlingshotShooterState state);

protected:
    void Start() override;

private:
    SlingshotShooter* shooter() const;
    void Show();
    void Hide();
    void ShowPrevious(const SlingshotShotData& shot);

    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter_;
    Engine::Ref<Engine::Text> predictedDistanceText_;
    Engine::Ref<Engine::Text> angleText_;
    Engine::Ref<Engine::Text> forceText_;
    Engine::Ref<Engine::Text> previousGroup_;
    // Stands before a predicted distance only; the dashes shown without a landing go without it.
    std::string PredictedDistanceTextPrefix = "~";

    // Handed to PredictShot on each aim update. It is a member so that its storage can be used
    // again, and the widget itself never reads it.
    std::vector<Engine::Vector3> predictionPositions_;
    Engine::Tween scaleTween_;
    // The three connections stay unset when Start finds no shooter.
    Engine::Connection stateChanged_;
    Engine::Connection aimUpdated_;
    Engine::Connection launched_;
};

}  // namespace SlingshotGame
