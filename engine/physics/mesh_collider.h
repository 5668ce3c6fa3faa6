#pragma once
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace Engine {

// Triangles for a mesh collider, in the object's local frame; shared between colliders.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    // Three indices per triangle.
    std::vector<int> indices;
};

// A triangle mesh (static or kinematic use) or, when convex, the convex hull of its vertices.
// A non-convex mesh on a dynamic body is simulated as its convex hull, with a warning.
class MeshCollider final : public Collider {
public:
    const char* TypeName() const override { return "MeshCollider"; }
    ColliderShape shape() const override { return ColliderShape::Mesh; }

    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool value);

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace Engine
