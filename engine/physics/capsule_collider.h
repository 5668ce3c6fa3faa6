#pragma once
#include "engine/physics/collider.h"

namespace Engine {

// A capsule along one local axis. With s the world scale and k the axis: its radius is radius times
// the larger of the two other components of s, its total length max(height * s_k, 2 * radius).
class CapsuleCollider final : public Collider {
public:
    const char* TypeName() const override { return "CapsuleCollider"; }
    void Visit(FieldVisitor& visitor) override;
    ColliderShape shape() const override { return ColliderShape::Capsule; }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    // Total length including both caps.
    float height() const { return height_; }
    void SetHeight(float value);
    // 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
