/*
 * Forwards a ragdoll body's collision callbacks to its controller: enter and stay are reported
 * alike, while exit sets the flag that makes the controller drop the stored contact, and without a
 * living owner nothing happens.
 */
#include "slingshot/gameplay/slingshot_ragdoll_contact.h"

#include "slingshot/gameplay/slingshot_ragdoll_controller.h"

namespace SlingshotGame {

void SlingshotRagdollContact::OnCollisionEnter(const Engine::Collision& collision) {
    if (SlingshotRagdollController* owner = owner_.Get()) owner->UpdateContact(*this, collision, false);
}

void SlingshotRagdollContact::OnCollisionStay(const Engine::Collision& collision) {
    if (SlingshotRagdollController* owner = owner_.Get()) owner->UpdateContact(*this, collision, false);
}

void SlingshotRagdollContact::OnCollisionExit(const Engine::Collision& collision) {
    if (SlingshotRagdollController* owner = owner_.Get()) owner->UpdateContact(*this, collision, true);
}

}  // namespace SlingshotGame
