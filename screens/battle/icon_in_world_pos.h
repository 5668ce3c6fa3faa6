#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"

namespace Bowfolk {

// A screen-space icon kept over a world object (the boss's marker): placed at the main camera's
// screen point of the object after every frame's other work, and gone with a punch on Hide.
class IconInWorldPos final : public Engine::Component {
    BOWFOLK_COMPONENT(IconInWorldPos)

public:
    // Follows `target` from now on; null stops following.
    void Setup(Engine::Transform* target);
    // Punches, waits, shrinks away and destroys the icon's object.
    void Hide();

    Engine::Transform* bossPos() const { return bossPos_.Get(); }
    const Engine::Sequence& hideSequence() const { return hide_; }

    // The overlay canvas's point of a world point under the main camera, z = 0; false without a
    // camera.
    static bool ScreenPointOf(Engine::World& world, const Engine::Vector3& at, Engine::Vector3& point);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Transform> bossPos_;
    Engine::Sequence hide_;
};

}  // namespace Bowfolk
