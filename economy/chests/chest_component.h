#pragma once
#include <string_view>

#include "economy/chests/chest_setup.h"
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"

namespace Bowfolk {

// A chest model on the chest-opening screen, one template per chest type: it opens through its
// animator and jumps for every loot card after the first.
class ChestComponent final : public Engine::Component {
    BOWFOLK_COMPONENT(ChestComponent)

public:
    // The animator state that is the chest's opening.
    static constexpr std::string_view kOpenState = "Open";

    ChestType Type() const { return type_; }
    // Enables the animator, whose default state plays the opening.
    void StartOpen();
    // Ends a running jump, then punches position and scale together over jumpTime.
    void PlayJumpAnimation();
    // The animator is playing its open state.
    bool IsOpen() const;
    bool IsJumping() const { return jump_.IsActive(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    ChestType type_ = ChestType::Regular;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Vector3 jumpPunchDirection_{0.0f, 30.0f, 0.0f};
    Engine::Vector3 jumpPunchScale_{0.1f, 0.1f, 0.0f};
    float jumpTime_ = 0.3f;
    // Our animator has no pose, so the model swaps these looks once its open state plays.
    Engine::Ref<Engine::GameObject> closedLook_;
    Engine::Ref<Engine::GameObject> openLook_;
    Engine::Sequence jump_;
};

}  // namespace Bowfolk
