#pragma once
#include "engine/physics/collider.h"

namespace Engine {

// A sphere in the object's local frame; its radius scales by the largest axis of the world scale.
class SphereCollider final : public Collider {
public:
    const char* TypeName() const override { return "SphereCollider"; }
    void Visit(FieldVisitor& visitor) override;
    ColliderShape shape() const override { return ColliderShape::Sphere; }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace Engine
