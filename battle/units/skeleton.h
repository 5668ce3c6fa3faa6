#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Animator;
class MeshRenderer;
}  // namespace Engine

namespace Bowfolk {

// The bones a shocked unit shows through its body: the skeleton object's animator and skin.
class Skeleton final : public Engine::Component {
    BOWFOLK_COMPONENT(Skeleton)

public:
    Engine::Animator* animator() const { return animator_.Get(); }
    Engine::MeshRenderer* meshRenderer() const { return meshRenderer_.Get(); }
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::MeshRenderer> meshRenderer_;
};

}  // namespace Bowfolk
