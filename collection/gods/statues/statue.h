#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class ParticleSystem;
}

namespace Bowfolk {

// A god's statue on the castle: the figure on its pedestal, standing on the land's statue base.
class Statue final : public Engine::Component {
    BOWFOLK_COMPONENT(Statue)

public:
    // Puts a copy of the land's base (a template with a StatueBase) under the base parent, lifts
    // the figure onto the base's marker and shows the pedestal; the emergence effect plays when
    // asked. An empty or unknown base leaves the figure where it is.
    void SetupStatue(std::string_view statueBaseTemplate, bool showVFX);
    void Destroy();

    Engine::Transform* root() const { return root_.Get(); }
    Engine::GameObject* pedestal() const { return pedestal_.Get(); }
    Engine::Transform* baseParent() const { return baseParent_.Get(); }
    // The base copy made by the last set-up, if it still exists.
    Engine::GameObject* base() const { return base_.Get(); }
    Engine::ParticleSystem* emergenceVFX() const { return emergenceVFX_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Transform> root_;
    Engine::Ref<Engine::GameObject> pedestal_;
    Engine::Ref<Engine::ParticleSystem> emergenceVFX_;
    Engine::Ref<Engine::Transform> baseParent_;
    Engine::Ref<Engine::GameObject> base_;
};

}  // namespace Bowfolk
