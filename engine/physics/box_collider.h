#pragma once
#include "engine/physics/collider.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// A box in the object's local frame, by centre and size.
class BoxCollider final : public Collider {
    BOWFOLK_COMPONENT(BoxCollider)

public:
    ColliderShape shape() const override { return ColliderShape::Box; }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& value);

    // "center", "size" and the trigger flag, so templates can carry boxes.
    void Visit(FieldVisitor& visitor) override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace Engine
