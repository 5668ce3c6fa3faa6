// The physics components' data fields: bodies, colliders and joints described once, so object
// templates can carry them (a unit's capsule and body, a ragdoll's limbs and their joints).
#include "engine/app/physics_components.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/component_properties.h"
#include "engine/app/physics_material_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

using ComponentProperties::Property;

namespace {

void VisitLimit(FieldVisitor& v, std::string_view name, SoftJointLimit& limit) {
    if (!v.BeginObject(name, {"SoftJointLimit"})) return;
    v.Float("limit", limit.limit, nullptr);
    v.Float("bounciness", limit.bounciness, nullptr);
    v.Float("contactDistance", limit.contactDistance, nullptr);
    v.EndObject();
}

template <typename Get, typename Set>
void LimitProperty(FieldVisitor& v, std::string_view name, Get get, Set set) {
    SoftJointLimit value = get();
    VisitLimit(v, name, value);
    if (v.IsReading()) set(value);
}

template <typename T>
void RegisterNamed(ComponentRegistry& registry, std::string_view name) {
    registry.Register(name, typeid(T), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
}

}  // namespace

void Rigidbody::Visit(FieldVisitor& v) {
    Property<float>(
        v, "mass", [&] { return mass(); }, [&](float x) { SetMass(x); });
    Property<float>(
        v, "drag", [&] { return drag(); }, [&](float x) { SetDrag(x); });
    Property<float>(
        v, "angularDrag", [&] { return angularDrag(); }, [&](float x) { SetAngularDrag(x); });
    Property<bool>(
        v, "useGravity", [&] { return useGravity(); }, [&](bool x) { SetUseGravity(x); });
    Property<bool>(
        v, "isKinematic", [&] { return isKinematic(); }, [&](bool x) { SetIsKinematic(x); });
    Property<uint32_t>(
        v, "constraints", [&] { return constraints(); }, [&](uint32_t x) { SetConstraints(x); });
    Property<int32_t>(
        v, "includeLayers", [&] { return includeLayers(); }, [&](int32_t x) { SetIncludeLayers(x); });
    Property<int32_t>(
        v, "excludeLayers", [&] { return excludeLayers(); }, [&](int32_t x) { SetExcludeLayers(x); });
    Property<float>(
        v, "sleepThreshold", [&] { return sleepThreshold(); }, [&](float x) { SetSleepThreshold(x); });
    Property<int32_t>(
        v, "collisionDetectionMode", [&] { return static_cast<int32_t>(collisionDetectionMode()); },
        [&](int32_t x) { SetCollisionDetectionMode(static_cast<CollisionDetectionMode>(x)); });
    Property<int32_t>(
        v, "interpolation", [&] { return static_cast<int32_t>(interpolation()); },
        [&](int32_t x) { SetInterpolation(static_cast<RigidbodyInterpolation>(x)); });
}

void Collider::Visit(FieldVisitor& v) {
    Property<bool>(
        v, "isTrigger", [&] { return isTrigger(); }, [&](bool x) { SetIsTrigger(x); });
    // The surface by physics material asset name, shared through the world's library.
    std::string material = sharedMaterial() ? sharedMaterial()->name() : std::string();
    if (!v.IsReading() && material.empty()) return;
    v.Field("material", material);
    if (v.IsReading() && !material.empty())
        SetSharedMaterial(world().GetOrCreateSystem<PhysicsMaterialLibrary>().Load(material));
}

void BoxCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    Property<Vector3>(
        v, "center", [&] { return center(); }, [&](const Vector3& x) { SetCenter(x); });
    Property<Vector3>(
        v, "size", [&] { return size(); }, [&](const Vector3& x) { SetSize(x); });
}

void SphereCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    Property<Vector3>(
        v, "center", [&] { return center(); }, [&](const Vector3& x) { SetCenter(x); });
    Property<float>(
        v, "radius", [&] { return radius(); }, [&](float x) { SetRadius(x); });
}

void CapsuleCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    Property<Vector3>(
        v, "center", [&] { return center(); }, [&](const Vector3& x) { SetCenter(x); });
    Property<float>(
        v, "radius", [&] { return radius(); }, [&](float x) { SetRadius(x); });
    Property<float>(
        v, "height", [&] { return height(); }, [&](float x) { SetHeight(x); });
    Property<int32_t>(
        v, "direction", [&] { return direction(); }, [&](int32_t x) { SetDirection(x); });
}

void Joint::Visit(FieldVisitor& v) {
    v.Field("connectedBody", connectedBody_);
    Property<Vector3>(
        v, "anchor", [&] { return anchor(); }, [&](const Vector3& x) { SetAnchor(x); });
    Property<Vector3>(
        v, "axis", [&] { return axis(); }, [&](const Vector3& x) { SetAxis(x); });
    Property<bool>(
        v, "enableCollision", [&] { return enableCollision(); }, [&](bool x) { SetEnableCollision(x); });
}

void CharacterJoint::Visit(FieldVisitor& v) {
    Joint::Visit(v);
    Property<Vector3>(
        v, "swingAxis", [&] { return swingAxis(); }, [&](const Vector3& x) { SetSwingAxis(x); });
    LimitProperty(
        v, "lowTwistLimit", [&] { return lowTwistLimit(); },
        [&](const SoftJointLimit& x) { SetLowTwistLimit(x); });
    LimitProperty(
        v, "highTwistLimit", [&] { return highTwistLimit(); },
        [&](const SoftJointLimit& x) { SetHighTwistLimit(x); });
    LimitProperty(
        v, "swing1Limit", [&] { return swing1Limit(); }, [&](const SoftJointLimit& x) { SetSwing1Limit(x); });
    LimitProperty(
        v, "swing2Limit", [&] { return swing2Limit(); }, [&](const SoftJointLimit& x) { SetSwing2Limit(x); });
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    RegisterNamed<Rigidbody>(registry, "Rigidbody");
    RegisterNamed<BoxCollider>(registry, "BoxCollider");
    RegisterNamed<SphereCollider>(registry, "SphereCollider");
    RegisterNamed<CapsuleCollider>(registry, "CapsuleCollider");
    RegisterNamed<CharacterJoint>(registry, "CharacterJoint");
}

}  // namespace Engine
