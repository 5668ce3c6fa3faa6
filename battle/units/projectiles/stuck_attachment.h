#pragma once
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {
class Transform;
}

namespace Bowfolk {

class RagdollContoller;

// Keeps a projectile that has stuck into something (a wall, a shield, a figure's bone) in the same
// place on it while it moves. Stuck into a living figure it holds the animated bone, and moves to
// the matching ragdoll bone once the figure goes limp. Lives inside its projectile; not copyable.
class StuckAttachment {
public:
    enum class Follow {
        Loose,         // stuck into nothing
        HolderGone,    // what it was stuck into has been destroyed
        Held,          // moved along with its holder
        HolderHidden,  // moved, but the holder is hidden or its ragdoll was taken away
    };

    StuckAttachment() = default;
    StuckAttachment(const StuckAttachment&) = delete;
    StuckAttachment& operator=(const StuckAttachment&) = delete;

    // Remembers where `self` sits on `holder` right now.
    void Attach(const Engine::Transform& self, Engine::Transform& holder);
    // Attach to the animated twin of `bone`, and follow the ragdoll's own bone when it turns on.
    void AttachThroughRagdoll(const Engine::Transform& self, Engine::Transform& bone,
                              RagdollContoller& ragdoll);
    // Forgets the holder and stops listening to its ragdoll.
    void Clear();
    // Put away while stuck in a ragdoll: later ragdoll switches no longer move it.
    void StopFollowingRagdoll();
    void StopListening() { ragdollEnabled_.Disconnect(); }

    // Places `self` where it sits on its holder; the second form turns it further by `extraTurn`.
    Follow Place(Engine::Transform& self);
    Follow Place(Engine::Transform& self, const Engine::Quaternion& extraTurn);

    Engine::Transform* holder() const { return holder_.Get(); }
    bool toRagdoll() const { return toRagdoll_; }
    RagdollContoller* ragdoll() const { return ragdoll_.Get(); }
    bool listensToRagdoll() const { return static_cast<bool>(ragdollEnabled_); }

private:
    void MoveToRagdollBone();
    Follow PlaceTurned(Engine::Transform& self, const Engine::Quaternion* extraTurn);

    Engine::Ref<Engine::Transform> holder_;
    Engine::Vector3 localPosition_;
    Engine::Quaternion localRotation_ = Engine::Quaternion::identity();
    bool toRagdoll_ = false;
    Engine::Ref<RagdollContoller> ragdoll_;
    // Last, so it disconnects before the rest of the attachment goes.
    Engine::Connection ragdollEnabled_;
};

}  // namespace Bowfolk
