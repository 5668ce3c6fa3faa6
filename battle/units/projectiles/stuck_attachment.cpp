/*
 * Stores a projectile's pose in the frame of what it is stuck in and rebuilds the world pose from
 * it on each Place. When the ragdoll switches on, only the holder is exchanged; the stored offset
 * stays. The Follow result tells the owner whether to carry on, hide or go.
 */
#include "battle/units/projectiles/stuck_attachment.h"

#include "battle/units/ragdoll_contoller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Bowfolk {

void StuckAttachment::Attach(const Engine::Transform& self, Engine::Transform& holder) {
    holder_ = &holder;
    const Engine::Quaternion inverse = Engine::Quaternion::Inverse(holder.rotation());
    // For a holder at (10,0,0) turned 180 degrees about y and a projectile at (12,0,0), this
    // stores (-2,0,0); if the holder turns back to no rotation, Place puts the projectile at
    // (8,0,0). The holder's scale plays no part.
    localPosition_ = inverse * (self.position() - holder.position());
    localRotation_ = inverse * self.rotation();
}

void StuckAttachment::AttachThroughRagdoll(const Engine::Transform& self, Engine::Transform& bone,
                                           RagdollContoller& ragdoll) {
    toRagdoll_ = true;
    ragdoll_ = &ragdoll;
    // The connection is this object's own, so the handler never outlives it.
    ragdollEnabled_ = ragdoll.Enabled().Subscribe([this] { MoveToRagdollBone(); });
    // A bone without an animated twin becomes the holder itself.
    Engine::Transform* origin = ragdoll.GetOriginBone(&bone);
    Attach(self, origin ? *origin : bone);
}

void StuckAttachment::MoveToRagdollBone() {
    RagdollContoller* ragdoll = ragdoll_.Get();
    Engine::Transform* current = holder_.Get();
    if (!ragdoll || !current) return;
    // The offset is not measured again, so the place is kept as far as both bones share pose and
    // axes. Without a matching bone the current holder stays.
    if (Engine::Transform* bone = ragdoll->GetRagdollBone(current)) holder_ = bone;
}

void StuckAttachment::Clear() {
    holder_ = nullptr;
    localPosition_ = Engine::Vector3::zero();
    localRotation_ = Engine::Quaternion::identity();
    toRagdoll_ = false;
    ragdollEnabled_.Disconnect();
    ragdoll_ = nullptr;
}

void StuckAttachment::StopFollowingRagdoll() {
    // toRagdoll_ and ragdoll_ are kept, so Place can still report a removed ragdoll as
    // HolderHidden.
    if (toRagdoll_ && ragdoll_) ragdollEnabled_.Disconnect();
}

StuckAttachment::Follow StuckAttachment::Place(Engine::Transform& self) {
    return PlaceTurned(self, nullptr);
}

StuckAttachment::Follow StuckAttachment::Place(Engine::Transform& self, const Engine::Quaternion& extraTurn) {
    return PlaceTurned(self, &extraTurn);
}

StuckAttachment::Follow StuckAttachment::PlaceTurned(Engine::Transform& self,
                                                     const Engine::Quaternion* extraTurn) {
    if (!holder_.WasSet()) return Follow::Loose;
    Engine::Transform* holder = holder_.Get();
    if (!holder) {
        // Emptied so that HolderGone is reported once and later calls return Loose.
        holder_ = nullptr;
        return Follow::HolderGone;
    }
    self.SetPosition(holder->position() + holder->rotation() * localPosition_);
    const Engine::Quaternion held = holder->rotation() * localRotation_;
    // Multiplied on the right, so the extra turn is about the projectile's own axes.
    self.SetRotation(extraTurn ? held * *extraTurn : held);
    RagdollContoller* ragdoll = ragdoll_.Get();
    if (!holder->gameObject().activeInHierarchy() || (toRagdoll_ && ragdoll && ragdoll->Removed()))
        return Follow::HolderHidden;
    return Follow::Held;
}

}  // namespace Bowfolk
