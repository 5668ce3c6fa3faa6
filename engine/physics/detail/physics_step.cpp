// One physics step: transforms into Bullet, drag and limits, the Bullet step, poses back out.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/physics_impl.h"

namespace Engine::PhysicsDetail {
namespace {

// Moves a body's transform, and tells the colliders on that same transform that they moved with
// it as a whole, so the next flush has nothing to redo for them.
template <typename Change>
void ChangeBodyTransform(BodyRecord& body, Change&& change) {
    Transform& t = body.component->transform();
    const uint64_t before = t.changeCount();
    change(t);
    const uint64_t after = t.changeCount();
    for (ColliderRecord* c : body.solids)
        if (c->flushedChange == before && &c->collider->transform() == &t) c->flushedChange = after;
    for (ColliderRecord* c : body.triggers)
        if (c->flushedChange == before && &c->collider->transform() == &t) c->flushedChange = after;
}

void ClampAngular(btRigidBody& b, float limit) {
    const btVector3 w = b.getAngularVelocity();
    const float len = w.length();
    if (std::isfinite(limit) && len > limit && len > 0.0f) b.setAngularVelocity(w * (limit / len));
}

}  // namespace

void PhysicsImpl::SyncFromTransforms() {
    RefreshLists();
    // Static colliders follow their transforms (moving one is allowed, if not cheap).
    for (ColliderRecord* rec : colliderList) {
        if (rec->body || !rec->ownObject) continue;
        const Transform& t = rec->collider->transform();
        if (t.changeCount() == rec->syncedChange) continue;
        const Vector3 p = t.TransformPoint(CenterOf(*rec->collider));
        const Quaternion q = t.rotation();
        rec->syncedChange = t.changeCount();
        if (p == rec->syncedPosition && q == rec->syncedRotation) continue;
        rec->syncedPosition = p;
        rec->syncedRotation = q;
        btCollisionObject* co = rec->ownObject->object;
        co->setWorldTransform(ToBt(p, q));
        if (rec->ownObject->inWorld) dynamics.updateSingleAabb(co);
    }
    for (BodyRecord* bodyPtr : bodyList) {
        BodyRecord& body = *bodyPtr;
        btRigidBody& b = *body.body;
        const Transform& t = body.component->transform();
        const bool moving = body.hasMovePosition || body.hasMoveRotation;
        // Untouched since the last sync or write-back: Bullet already has this pose.
        if (!moving && t.changeCount() == body.seenChange) {
            if (!body.triggers.empty()) SyncTriggers(body);
            continue;
        }
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        body.seenChange = t.changeCount();
        const bool teleported = !(p == body.syncedPosition && q == body.syncedRotation);
        if (moving) {
            const btTransform current = b.getWorldTransform() * body.com.inverse();
            const Vector3 target =
                body.hasMovePosition ? body.movePosition : (teleported ? p : FromBt(current.getOrigin()));
            const Quaternion turn =
                body.hasMoveRotation ? body.moveRotation : (teleported ? q : FromBt(current.getRotation()));
            const btTransform world = ToBt(target, turn) * body.com;
            b.setWorldTransform(world);
            // A kinematic move keeps the old interpolation pose, so Bullet gives it the matching velocity.
            if (!body.component->isKinematic()) b.setInterpolationWorldTransform(world);
            b.activate(true);
        } else if (teleported) {
            const btTransform world = ToBt(p, q) * body.com;
            b.setWorldTransform(world);
            b.setInterpolationWorldTransform(world);
            b.activate(true);
        }
        if (moving || teleported) {
            body.syncedPosition = p;
            body.syncedRotation = q;
            if (body.object.inWorld) dynamics.updateSingleAabb(&b);
        }
        if (!body.triggers.empty()) SyncTriggers(body);
    }
}

void PhysicsImpl::SyncTriggers(BodyRecord& body) {
    const btTransform pose = body.body->getWorldTransform() * body.com.inverse();
    for (ColliderRecord* trig : body.triggers) {
        btCollisionObject* co = trig->object->object;
        co->setWorldTransform(pose * trig->local);
        co->setInterpolationWorldTransform(co->getWorldTransform());
        if (trig->object->inWorld) dynamics.updateSingleAabb(co);
    }
}

void PhysicsImpl::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // A step run by hand in the middle of a frame works on simulated poses too.
    RestoreSimulatedPoses();
    Flush();
    SyncFromTransforms();
    ++stepCount;
    if (PhysicsMaterial::generation() != materialGeneration) {
        materialGeneration = PhysicsMaterial::generation();
        ForgetPairSurfaces();
    }
    for (BodyRecord* bodyPtr : bodyList) {
        BodyRecord& body = *bodyPtr;
        btRigidBody& b = *body.body;
        Rigidbody& rb = *body.component;
        // Where a drawn body starts from: Bullet's pose before the step (for a kinematic move,
        // the pose it moves from).
        if (rb.interpolation() != RigidbodyInterpolation::None) {
            const btTransform from = b.getInterpolationWorldTransform() * body.com.inverse();
            body.fromPosition = FromBt(from.getOrigin());
            body.fromRotation = FromBt(from.getRotation());
        }
        if (rb.isKinematic()) {
            const btTransform current = b.getInterpolationWorldTransform();
            body.preStepVelocity = FromBt((b.getWorldTransform().getOrigin() - current.getOrigin()) / dt);
            continue;
        }
        if (b.isActive()) {
            btVector3 v = b.getLinearVelocity();
            btVector3 w = b.getAngularVelocity();
            if (rb.drag() > 0.0f) v *= 1.0f / (1.0f + rb.drag() * dt);
            if (rb.angularDrag() > 0.0f) w *= 1.0f / (1.0f + rb.angularDrag() * dt);
            b.setLinearVelocity(v);
            b.setAngularVelocity(w);
            ClampAngular(b, rb.maxAngularVelocity());
        }
        body.preStepVelocity = FromBt(b.getLinearVelocity());
    }
    dynamics.stepSimulation(dt, 0, dt);
    interpolatedBodies = 0;
    for (BodyRecord* body : bodyList) {
        Rigidbody& rb = *body->component;
        if (!rb.isKinematic()) ClampAngular(*body->body, rb.maxAngularVelocity());
    }
    WriteBack();
    for (BodyRecord* body : bodyList) {
        if (body->component->interpolation() == RigidbodyInterpolation::None) continue;
        const Transform& t = body->component->transform();
        body->toPosition = t.position();
        body->toRotation = t.rotation();
        body->poseStep = stepCount;
        ++interpolatedBodies;
    }
    GatherContacts();
}

void PhysicsImpl::ShowBetweenSteps(float fraction, float fixedDelta) {
    // Nothing drawn between the last two steps: no pass over the bodies.
    if (interpolatedBodies == 0 || !shown.empty()) return;
    RefreshWriteOrder();
    // Which bodies may be drawn is decided before any moves: a parent's move changes its children's
    // change counts.
    showScratch.clear();
    for (BodyRecord* body : writeOrder) {
        if (body->component->interpolation() == RigidbodyInterpolation::None) continue;
        if (body->poseStep != stepCount || !body->object.inWorld || body->dirty) continue;
        // Moved since the step: the next step takes the transform as it stands.
        if (body->component->transform().changeCount() != body->seenChange) continue;
        if (body->hasMovePosition || body->hasMoveRotation) continue;
        showScratch.push_back(body);
    }
    for (BodyRecord* body : showScratch) {
        Vector3 p;
        Quaternion q;
        if (body->component->interpolation() == RigidbodyInterpolation::Interpolate) {
            p = Vector3::Lerp(body->fromPosition, body->toPosition, fraction);
            q = Quaternion::Slerp(body->fromRotation, body->toRotation, fraction);
        } else {
            const float ahead = fraction * fixedDelta;
            const btRigidBody& b = *body->body;
            p = body->toPosition + FromBt(b.getLinearVelocity()) * ahead;
            const Vector3 w = FromBt(b.getAngularVelocity());
            const float speed = w.magnitude();
            q = body->toRotation;
            if (speed > 1e-6f && std::isfinite(speed))
                q = Quaternion::AngleAxis(speed * ahead * 57.2957795f, w / speed) * q;
        }
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        Transform& t = body->component->transform();
        if (p == t.position() && q == t.rotation()) continue;
        body->savedLocalPosition = t.localPosition();
        body->savedLocalRotation = t.localRotation();
        ChangeBodyTransform(*body, [&](Transform& tr) { tr.SetPositionAndRotation(p, q); });
        body->shownChange = t.changeCount();
        body->drawnLocalPosition = t.localPosition();
        body->drawnLocalRotation = t.localRotation();
        shown.push_back(body);
    }
}

void PhysicsImpl::RestoreSimulatedPose(BodyRecord& body) {
    if (body.shownChange == UINT64_MAX) return;
    Transform& t = body.component->transform();
    if (t.changeCount() == body.shownChange) {
        // The local pose as it was, bit for bit, so the world pose is the simulated one again.
        ChangeBodyTransform(body, [&](Transform& tr) {
            tr.SetLocalPosition(body.savedLocalPosition);
            tr.SetLocalRotation(body.savedLocalRotation);
        });
        body.seenChange = t.changeCount();
    } else {
        // Game code moved it since: what it set is kept (the next step takes it as a teleport),
        // what it left as drawn goes back to the simulated pose, so turning a body does not also
        // carry its drawn position into the simulation.
        const bool keptPosition = t.localPosition() == body.drawnLocalPosition;
        const bool keptRotation = t.localRotation() == body.drawnLocalRotation;
        if (keptPosition || keptRotation)
            ChangeBodyTransform(body, [&](Transform& tr) {
                if (keptPosition) tr.SetLocalPosition(body.savedLocalPosition);
                if (keptRotation) tr.SetLocalRotation(body.savedLocalRotation);
            });
    }
    body.shownChange = UINT64_MAX;
    // The whole restore goes from the back; a single body leaving may sit anywhere.
    if (!shown.empty() && shown.back() == &body)
        shown.pop_back();
    else
        std::erase(shown, &body);
}

void PhysicsImpl::RestoreSimulatedPoses() {
    // Children first: a child's own local pose goes back before its parent moves it.
    while (!shown.empty()) RestoreSimulatedPose(*shown.back());
}

void PhysicsImpl::WriteBack() {
    for (BodyRecord* body : writeOrder) {
        btRigidBody& b = *body->body;
        const bool moved = body->hasMovePosition || body->hasMoveRotation;
        body->hasMovePosition = body->hasMoveRotation = false;
        if (!body->object.inWorld) continue;
        if (body->component->isKinematic() ? !moved : !b.isActive()) continue;
        const btTransform pose = b.getWorldTransform() * body->com.inverse();
        Transform& t = body->component->transform();
        ChangeBodyTransform(*body, [&](Transform& tr) {
            tr.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        });
        body->syncedPosition = t.position();
        body->syncedRotation = t.rotation();
        body->seenChange = t.changeCount();
        // Triggers ride along at once, so queries between steps find them where the body is.
        for (ColliderRecord* trig : body->triggers) {
            btCollisionObject* co = trig->object->object;
            co->setWorldTransform(pose * trig->local);
            if (trig->object->inWorld) dynamics.updateSingleAabb(co);
        }
    }
}

}  // namespace Engine::PhysicsDetail
