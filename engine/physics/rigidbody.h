#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace Engine {

class PhysicsWorld;
namespace PhysicsDetail {
struct BodyRecord;
class PhysicsImpl;
}  // namespace PhysicsDetail

// A simulated body: the colliders on its object and on descendants without a body of their own
// form one compound shape. Dynamic bodies write their pose to the transform after each step;
// kinematic bodies follow their transform (a teleport) or MovePosition/MoveRotation (a move with
// velocity) before each step.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    const char* TypeName() const override { return "Rigidbody"; }
    // Data: mass, drag, angularDrag, useGravity, isKinematic, constraints, includeLayers,
    // excludeLayers, sleepThreshold, collisionDetectionMode, interpolation, maxAngularVelocity,
    // solverIterations, solverVelocityIterations.
    void Visit(FieldVisitor& visitor) override;

    float mass() const { return mass_; }
    void SetMass(float value);
    // Drag slows a body in proportion to its speed: each step the velocity is multiplied by
    // 1 / (1 + drag * dt), so a drag of 0 keeps it and no drag reverses it.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);

    bool automaticCenterOfMass() const { return automaticCenterOfMass_; }
    void SetAutomaticCenterOfMass(bool value);
    // Relative to the transform, in its rotated frame (not scaled).
    Vector3 centerOfMass() const;
    // Setting an explicit centre switches the automatic one off.
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass() { SetAutomaticCenterOfMass(true); }
    Vector3 worldCenterOfMass() const;
    bool automaticInertiaTensor() const { return automaticInertiaTensor_; }
    void SetAutomaticInertiaTensor(bool value);
    // The diagonal inertia in the body's principal frame.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(const Vector3& diagonal);
    void ResetInertiaTensor() { SetAutomaticInertiaTensor(true); }

    bool useGravity() const { return useGravity_; }
    // Any change wakes the body, so a resting body re-checks its support.
    void SetUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    // Turning dynamic keeps the velocity of the last kinematic move; turning kinematic drops forces.
    void SetIsKinematic(bool value);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation_ = value; }
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t value);
    // Layers this body collides with in spite of the layer matrix, and layers it never collides with.
    int includeLayers() const { return includeLayers_; }
    void SetIncludeLayers(int mask);
    int excludeLayers() const { return excludeLayers_; }
    void SetExcludeLayers(int mask);

    // Mass-normalised kinetic energy below which the body may fall asleep; 0 means it never sleeps.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float value);
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    // Radians per second, 7 by default: fast enough for a tumbling piece, slow enough to stay stable.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value);
    int solverIterations() const { return solverIterations_; }
    void SetSolverIterations(int value) { solverIterations_ = value < 1 ? 1 : value; }
    int solverVelocityIterations() const { return solverVelocityIterations_; }
    void SetSolverVelocityIterations(int value) { solverVelocityIterations_ = value < 1 ? 1 : value; }

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The simulated pose; setting it teleports the body and its transform.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    // Kinematic: reach this pose during the next step (with the matching velocity). Dynamic: a teleport.
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push along (worldCenterOfMass - explosion point), where the explosion point is lowered by
    // `upwardsModifier` for the direction only. Strength falls off linearly: force * (1 - d / radius)
    // at distance d from `position` to the centre of mass, nothing at or beyond the radius; a radius
    // of 0 or less pushes with full force at any distance.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::PhysicsImpl;
    void Changed(bool rebuild);

    PhysicsWorld* physics_ = nullptr;
    PhysicsDetail::BodyRecord* record_ = nullptr;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool automaticCenterOfMass_ = true;
    Vector3 centerOfMass_;
    bool automaticInertiaTensor_ = true;
    Vector3 inertiaTensor_ = Vector3::one();
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    uint32_t constraints_ = RigidbodyConstraints::None;
    int includeLayers_ = 0;
    int excludeLayers_ = 0;
    float sleepThreshold_ = 0.005f;
    float maxAngularVelocity_ = 7.0f;
    int solverIterations_ = 6;
    int solverVelocityIterations_ = 1;
    // Motion set before the body is in the world.
    Vector3 velocity_;
    Vector3 angularVelocity_;
};

}  // namespace Engine
