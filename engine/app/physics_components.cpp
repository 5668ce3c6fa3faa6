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

// The limit is changed in place, so a caller that has to go through a setter passes a copy.
// LimitProperty does this.
void VisitLimit(FieldVisitor& v, std::string_view name, SoftJointLimit& limit) {
    if (!v.BeginObject(name, {"SoftJointLimit"})) return;
    v.Float("limit", limit.limit, nullptr);
    v.Float("bounciness", limit.bounciness, nullptr);
    v.Float("contactDistance", limit.contactDistance, nullptr);
    v.EndObject();
}

// Works like Property for a nested limit, but without the comparison: on reading, the setter runs
// even if nothing changed. The value starts as the component's current limit, so members the
// visitor leaves alone are handed back as they were.
template <typename Get, typename Set>
void LimitProperty(FieldVisitor& v, std::string_view name, Get get, Set set) {
    SoftJointLimit value = get();
    VisitLimit(v, name, value);
    if (v.IsReading()) set(value);
}

// Ties a name to the type's id and a factory for it. T has to be default constructible, since the
// factory passes no arguments.
template <typename T>
void RegisterNamed(ComponentRegistry& registry, std::string_view name) {
    registry.Register(name, typeid(T), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
}

}  // namespace

// Each setting goes through Property, so a setter runs on reading when the value differs from the
// body's current one. The setters run in the order written here, mass first.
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
    // The two modes travel as their underlying numbers, so the numbering of both enums is part of
    // the data format.
    Property<int32_t>(
        v, "collisionDetectionMode", [&] { return static_cast<int32_t>(collisionDetectionMode()); },
        [&](int32_t x) { SetCollisionDetectionMode(static_cast<CollisionDetectionMode>(x)); });
    Property<int32_t>(
        v, "interpolation", [&] { return static_cast<int32_t>(interpolation()); },
        [&](int32_t x) { SetInterpolation(static_cast<RigidbodyInterpolation>(x)); });
    Property<float>(
        v, "maxAngularVelocity", [&] { return maxAngularVelocity(); }, [&](float x) { SetMaxAngularVelocity(x); });
    // Kept per body as authored; Bullet's solver runs the world's iteration count for every body.
    Property<int32_t>(
        v, "solverIterations", [&] { return solverIterations(); }, [&](int32_t x) { SetSolverIterations(x); });
    Property<int32_t>(
        v, "solverVelocityIterations", [&] { return solverVelocityIterations(); },
        [&](int32_t x) { SetSolverVelocityIterations(x); });
}

// Handles what the collider shapes share; the box, sphere and capsule versions call it before
// their own fields. The material is stored by name and turned back into a shared object on
// reading.
void Collider::Visit(FieldVisitor& v) {
    Property<bool>(
        v, "isTrigger", [&] { return isTrigger(); }, [&](bool x) { SetIsTrigger(x); });
    // The surface by physics material asset name, shared through the world's library.
    std::string material = sharedMaterial() ? sharedMaterial()->name() : std::string();
    // When writing, a collider without a named material gets no "material" entry at all, rather
    // than an empty one.
    if (!v.IsReading() && material.empty()) return;
    v.Field("material", material);
    // An empty name leaves the current material in place. For a name whose asset cannot be read,
    // Load returns null, and that null is what the setter gets.
    if (v.IsReading() && !material.empty())
        SetSharedMaterial(world().GetOrCreateSystem<PhysicsMaterialLibrary>().Load(material));
}

// The shared collider fields come first, then the box's own. Leaving out the base call would drop
// the trigger flag and the material from the data.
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

// A capsule adds its radius, its height and the axis it lies along, which is a plain number passed
// to SetDirection as read.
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

// Handles the fields that CharacterJoint and ConfigurableJoint share; both call it before their
// own. The connected body is visited as a member, without a setter, unlike the three values after
// it.
void Joint::Visit(FieldVisitor& v) {
    v.Field("connectedBody", connectedBody_);
    Property<Vector3>(
        v, "anchor", [&] { return anchor(); }, [&](const Vector3& x) { SetAnchor(x); });
    Property<Vector3>(
        v, "axis", [&] { return axis(); }, [&](const Vector3& x) { SetAxis(x); });
    Property<bool>(
        v, "enableCollision", [&] { return enableCollision(); }, [&](bool x) { SetEnableCollision(x); });
}

// The four limits go through LimitProperty, so reading calls their setters each time, while
// swingAxis is set on a change alone.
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

namespace {

// Same pattern as VisitLimit: a false BeginObject means there is nothing to fill or close, and the
// spring keeps its values.
void VisitLimitSpring(FieldVisitor& v, std::string_view name, SoftJointLimitSpring& spring) {
    if (!v.BeginObject(name, {"SoftJointLimitSpring"})) return;
    v.Float("spring", spring.spring, nullptr);
    v.Float("damper", spring.damper, nullptr);
    v.EndObject();
}

// Fills the drive in place. ConfigurableJoint passes local copies and hands them to its setters
// afterwards.
void VisitDrive(FieldVisitor& v, std::string_view name, JointDrive& drive) {
    if (!v.BeginObject(name, {"JointDrive"})) return;
    v.Float("positionSpring", drive.positionSpring, nullptr);
    v.Float("positionDamper", drive.positionDamper, nullptr);
    v.Float("maximumForce", drive.maximumForce, nullptr);
    v.EndObject();
}

}  // namespace

// Mixes three ways of reading: Property for single values, LimitProperty for limits, and direct
// access or local copies for springs and drives. The base fields come first, so the joint's anchor
// and axis are set before the secondary axis, motions and limits.
void ConfigurableJoint::Visit(FieldVisitor& v) {
    Joint::Visit(v);
    Property<Vector3>(
        v, "secondaryAxis", [&] { return secondaryAxis(); }, [&](const Vector3& x) { SetSecondaryAxis(x); });
    // The order has to match the indices of motion_ and SetMotion: 0 to 2 are the linear axes, 3
    // to 5 the angular ones. Swapping two names would swap their axes in the data.
    static constexpr const char* kMotions[6] = {"xMotion",        "yMotion",        "zMotion",
                                                "angularXMotion", "angularYMotion", "angularZMotion"};
    // The lambdas hold i by reference, which works because Property calls them before it returns.
    for (int i = 0; i < 6; ++i) {
        // 0 locked, 1 limited, 2 free.
        Property<int32_t>(
            v, kMotions[i], [&] { return static_cast<int32_t>(motion_[i]); },
            [&](int32_t x) {
                // Numbers outside the range move to the nearest end, so -1 becomes 0 (locked) and
                // 5 becomes 2 (free).
                SetMotion(i, static_cast<ConfigurableJointMotion>(x < 0 ? 0 : (x > 2 ? 2 : x)));
            });
    }
    LimitProperty(
        v, "linearLimit", [&] { return linearLimit(); }, [&](const SoftJointLimit& x) { SetLinearLimit(x); });
    LimitProperty(
        v, "lowAngularXLimit", [&] { return lowAngularXLimit(); },
        [&](const SoftJointLimit& x) { SetLowAngularXLimit(x); });
    LimitProperty(
        v, "highAngularXLimit", [&] { return highAngularXLimit(); },
        [&](const SoftJointLimit& x) { SetHighAngularXLimit(x); });
    LimitProperty(
        v, "angularYLimit", [&] { return angularYLimit(); },
        [&](const SoftJointLimit& x) { SetAngularYLimit(x); });
    LimitProperty(
        v, "angularZLimit", [&] { return angularZLimit(); },
        [&](const SoftJointLimit& x) { SetAngularZLimit(x); });
    // Both springs are read straight into the members, with no setter call to follow.
    VisitLimitSpring(v, "angularXLimitSpring", angularXLimitSpring_);
    VisitLimitSpring(v, "angularYZLimitSpring", angularYZLimitSpring_);
    Property<Quaternion>(
        v, "targetRotation", [&] { return targetRotation(); },
        [&](const Quaternion& x) { SetTargetRotation(x); });
    // The drive is copied, visited and set again, as LimitProperty does for limits. When writing,
    // the copy is simply discarded.
    JointDrive xDrive = angularXDrive();
    VisitDrive(v, "angularXDrive", xDrive);
    if (v.IsReading()) SetAngularXDrive(xDrive);
    JointDrive yzDrive = angularYZDrive();
    VisitDrive(v, "angularYZDrive", yzDrive);
    if (v.IsReading()) SetAngularYZDrive(yzDrive);
}

// The names are the keys templates use, so renaming one breaks the data that carries it. Collider
// and Joint are not listed themselves; their fields arrive through the types derived from them.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    RegisterNamed<Rigidbody>(registry, "Rigidbody");
    RegisterNamed<BoxCollider>(registry, "BoxCollider");
    RegisterNamed<SphereCollider>(registry, "SphereCollider");
    RegisterNamed<CapsuleCollider>(registry, "CapsuleCollider");
    RegisterNamed<CharacterJoint>(registry, "CharacterJoint");
    RegisterNamed<ConfigurableJoint>(registry, "ConfigurableJoint");
}

}  // namespace Engine
