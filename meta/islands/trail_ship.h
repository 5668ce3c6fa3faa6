#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Material;
class TrailRenderer;
}  // namespace Engine

namespace Bowfolk {

// A ship's wake: its texture scrolls with the ship's speed, and when the ship stops the trail
// stops emitting and fades out.
class TrailShip final : public Engine::Component {
    BOWFOLK_COMPONENT(TrailShip)

public:
    // Material floats that hold the main texture's horizontal offset and scale.
    static constexpr const char* kOffsetX = "_MainTexOffsetX";
    static constexpr const char* kScaleX = "_MainTexScaleX";
    static constexpr float kFadeSeconds = 1.25f;

    void Visit(Engine::FieldVisitor& v) override;

    void TrailMove(float speed);
    void Stop();

    Engine::TrailRenderer* trail() const { return trail_.Get(); }
    // The trail's own material (a copy of trailMaterial); null without one.
    Engine::Material* material() const { return material_.get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::TrailRenderer> trail_;
    std::string trailMaterial_;
    std::shared_ptr<Engine::Material> material_;
};

}  // namespace Bowfolk
