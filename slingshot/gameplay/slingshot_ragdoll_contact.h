#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace SlingshotGame {

class SlingshotRagdollController;

// Sits on each body of the stuntman's ragdoll and hands that body's touches to the controller:
// on the first touch, on every step the touch lasts, and when it ends.
class SlingshotRagdollContact final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotRagdollContact)

public:
    SlingshotRagdollController* Owner() const { return owner_.Get(); }
    void SetOwner(SlingshotRagdollController* owner) { owner_ = owner; }

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    Engine::Ref<SlingshotRagdollController> owner_;
};

}  // namespace SlingshotGame
