#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_types.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
namespace PhysicsDetail {
struct ColliderRecord;
class PhysicsImpl;
}  // namespace PhysicsDetail

// The kinds of collision shape a collider can carry.
enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// Base of every collision shape on an object. A collider belongs to the body of its nearest
// ancestor with a Rigidbody (itself included) and is static when there is none. Shapes are built
// at the object's world scale and rebuilt when that scale changes.
class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderShape shape() const = 0;
    // Data: isTrigger (subclasses add their shape).
    void Visit(FieldVisitor& visitor) override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // Shared with other colliders; compare pointers for identity. Empty means the default surface.
    const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);

    // The body this collider moves with, or none for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape (zero size while the collider is not in the world).
    ColliderBounds bounds() const;
    // A ray against this collider alone, ignoring layers and the trigger flag.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;
    // The point of the shape nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // Whether this collider and `other` overlap at their current poses; when they do, moving this
    // one by direction × distance (a unit direction, the depth) just separates them. Convex shapes
    // only: a triangle mesh reports no overlap. Touching without depth is no overlap.
    bool ComputePenetration(const Collider& other, Vector3& direction, float& distance) const;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this whenever a value that shapes the collider changes.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::PhysicsImpl;
    PhysicsWorld* physics_ = nullptr;
    PhysicsDetail::ColliderRecord* record_ = nullptr;
    std::shared_ptr<PhysicsMaterial> sharedMaterial_;
    bool isTrigger_ = false;
};

}  // namespace Engine
