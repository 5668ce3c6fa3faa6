#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Rigidbody;
}

namespace Bowfolk {

// Crushing damage of a falling body: whatever unit it strikes while switched on takes the body's
// mass as damage, pushed along the body's velocity. Off (disabled), it hurts nobody.
class RigidBodyUnitsDamager final : public Engine::Component {
    BOWFOLK_COMPONENT(RigidBodyUnitsDamager)

public:
    // The layer of the units it crushes.
    static constexpr int kUnitsLayer = 6;

    Engine::Rigidbody* body() const { return body_.Get(); }
    void SetBody(Engine::Rigidbody* body);

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Rigidbody> body_;
};

}  // namespace Bowfolk
