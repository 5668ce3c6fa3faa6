#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "engine/core/ref.h"

namespace Thornvale::Bowfolk::UI {

// The screen-space spot of a scene under which reward-icon emitters live; each scene with
// screens has one, and the newest registers as the current window.
class RewardParticlesWindow : public Engine::Component {
    BOWFOLK_COMPONENT(RewardParticlesWindow)

public:
    void Inject(Engine::Injector& injector) override;
    // The emitters' parent: the set one, else this object.
    Engine::Transform* ParticleImagesParent() const;
    void SetParticleImagesParent(Engine::Transform* parent) { particleImagesParent_ = parent; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Transform> particleImagesParent_;
};

}  // namespace Thornvale::Bowfolk::UI
