#pragma once
#include <string_view>

#include "battle/units/projectiles/thrown_projectile.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace Bowfolk {

// A thrown projectile with four models of its own (spinning in flight, in the hand, stuck in an
// object, stuck in a surface): it shows the flying one and spins it from its first move, and shows
// the one in the hand again when it goes back to its pool. Axes and balls are such projectiles.
class SpinningProjectile : public ThrownProjectile {
public:
    // The four models, for a projectile made in code: in flight, in the hand, stuck in an object, in
    // a surface.
    void SetModels(Engine::GameObject* flying, Engine::GameObject* inHand, Engine::GameObject* stuck,
                   Engine::GameObject* inSurface);
    float rotationSpeed() const { return rotationSpeed_; }
    void SetRotationSpeed(float turnsPerSecond) { rotationSpeed_ = turnsPerSecond; }
    bool spinning() const { return rotationTween_.IsActive(); }

    // Data: the base's fields, then the flying model, rotationSpeed and the other three models (objects
    // of the template), under the kind's own names.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    // What a kind calls its four models in its data.
    struct ModelNames {
        std::string_view flying;
        std::string_view inHand;
        std::string_view stuck;
        std::string_view inSurface;
    };
    explicit SpinningProjectile(ModelNames names) : names_(names) {}

    void Awake() override;
    void FindParts() override;

    static void Show(Engine::GameObject* model, bool visible);
    // On the first move of a flight: the flying model replaces the one in the hand and spins.
    void StartFlying();
    void StopSpin(bool complete);
    // Back as it was handed out: in the hand, the flying model at rest, the trail hidden.
    void PutModelsAway();

    Engine::GameObject* flyingModel() const { return flyingModel_.Get(); }
    Engine::GameObject* inHandModel() const { return inHandModel_.Get(); }
    Engine::GameObject* stuckModel() const { return stuckModel_.Get(); }
    Engine::GameObject* inSurfaceModel() const { return inSurfaceModel_.Get(); }

private:
    ModelNames names_;
    Engine::Ref<Engine::GameObject> flyingModel_;
    float rotationSpeed_ = 2.0f;
    Engine::Ref<Engine::GameObject> inHandModel_;
    Engine::Ref<Engine::GameObject> stuckModel_;
    Engine::Ref<Engine::GameObject> inSurfaceModel_;
    Engine::Tween rotationTween_;
    Engine::Quaternion flyingRest_ = Engine::Quaternion::identity();
    bool readFromData_ = false;
};

}  // namespace Bowfolk
