#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// Keeps the parent under which the player's castle drops its debris, across battle scenes: the
// castle outlives the scene, so its broken pieces must too until the castle is reset.
class PlayerCastleDebris final : public Engine::Component {
    BOWFOLK_COMPONENT(PlayerCastleDebris)

public:
    // The world's instance; made (an object "[PlayerCastleDebris]" kept across scene loads) when
    // there is none.
    static PlayerCastleDebris& Instance(Engine::World& world);

    Engine::Transform* DebrisParent() const { return debrisParent_.Get(); }

protected:
    // A second instance removes its own object; the first keeps its object across scene loads and
    // makes its "Debris" child.
    void Awake() override;

private:
    Engine::Ref<Engine::Transform> debrisParent_;
};

}  // namespace Bowfolk
