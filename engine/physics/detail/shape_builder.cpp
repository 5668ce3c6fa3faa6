// Turns a collider's description into a Bullet shape at the object's world scale.
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/detail/physics_impl.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace Engine::PhysicsDetail {
namespace {
constexpr float kPi = 3.14159265358979f;
// Floor for half extents and radii, so a collider scaled or sized to zero still gets a shape with
// some thickness and a volume above zero.
constexpr float kMinExtent = 1e-4f;

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float Component(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// The collider's size is the full edge length, Bullet wants halves. Size (2, 0, 4) at scale 1
// gives half extents (1, 0.0001, 2) and a volume of 0.0016.
std::unique_ptr<btCollisionShape> MakeBox(const BoxCollider& box, const Vector3& scale, float& volume) {
    const Vector3 s = Vector3::Scale(box.size(), scale);
    const btVector3 half(std::max(s.x * 0.5f, kMinExtent), std::max(s.y * 0.5f, kMinExtent),
                         std::max(s.z * 0.5f, kMinExtent));
    volume = 8.0f * half.x() * half.y() * half.z();
    auto shape = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; thin boxes need a thinner margin.
    const float minHalf =
        std::min({static_cast<float>(half.x()), static_cast<float>(half.y()), static_cast<float>(half.z())});
    // A smallest half extent of 0.08 gets a margin of 0.02; from 0.16 up the margin stays at 0.04.
    shape->setMargin(std::min(0.04f, 0.25f * minHalf));
    return shape;
}

std::unique_ptr<btCollisionShape> MakeSphere(const SphereCollider& sphere, const Vector3& scale,
                                             float& volume) {
    // A sphere cannot stretch along one axis, so the largest scale wins: radius 0.5 at scale (1,
    // 3, 2) becomes 1.5.
    const float r = std::max(sphere.radius() * std::max({scale.x, scale.y, scale.z}), kMinExtent);
    volume = 4.0f / 3.0f * kPi * r * r * r;
    return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> MakeCapsule(const CapsuleCollider& capsule, const Vector3& scale,
                                              float& volume) {
    const int k = capsule.direction();
    // The two axes across the capsule, found by wrapping round: for k = 1 they are 2 and 0. The
    // larger of their scales sets the radius.
    const float across = std::max(Component(scale, (k + 1) % 3), Component(scale, (k + 2) % 3));
    const float r = std::max(capsule.radius() * across, kMinExtent);
    const float length = capsule.height() * Component(scale, k);
    // Half the straight part between the cap centres. Height 2 with radius 0.5 gives 0.5; height
    // 0.6 with the same radius is raised to 1 and gives 0, a plain sphere.
    const float half = std::max(0.0f, std::max(length, 2.0f * r) * 0.5f - r);
    // A cylinder plus the two end caps, which together make one whole sphere.
    volume = kPi * r * r * (2.0f * half) + 4.0f / 3.0f * kPi * r * r * r;
    if (half <= 0.0f) return std::make_unique<btSphereShape>(r);
    // Bullet's capsule height leaves out the caps, hence twice the half length and not the
    // collider's own height.
    if (k == 0) return std::make_unique<btCapsuleShapeX>(r, 2.0f * half);
    if (k == 2) return std::make_unique<btCapsuleShapeZ>(r, 2.0f * half);
    return std::make_unique<btCapsuleShape>(r, 2.0f * half);
}

float BoxVolume(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    return std::max(0.0f, static_cast<float>(d.x() * d.y() * d.z()));
}

}  // namespace

// Replaces the record's shape and everything it is made of. Bullet objects hold plain pointers to
// their shape, so none may go on using the old one after this call.
void PhysicsImpl::BuildShape(ColliderRecord& rec) {
    Collider& c = *rec.collider;
    const Vector3 scale = Abs(c.transform().lossyScale());
    // Released from the outside in: the scaled shape points to the inner one, that one to the mesh
    // array, and the array into the mesh's own data.
    rec.shape.reset();
    rec.innerShape.reset();
    rec.meshArray.reset();
    rec.meshData.reset();
    rec.builtScale = c.transform().lossyScale();
    rec.shapeDirty = false;
    float volume = 0.0f;
    switch (c.shape()) {
        case ColliderShape::Box:
            rec.shape = MakeBox(static_cast<const BoxCollider&>(c), scale, volume);
            break;
        case ColliderShape::Sphere:
            rec.shape = MakeSphere(static_cast<const SphereCollider&>(c), scale, volume);
            break;
        case ColliderShape::Capsule:
            rec.shape = MakeCapsule(static_cast<const CapsuleCollider&>(c), scale, volume);
            break;
        case ColliderShape::Mesh: {
            const auto& mc = static_cast<const MeshCollider&>(c);
            const auto& mesh = mc.sharedMesh();
            if (!mesh || mesh->vertices.empty()) {
                rec.shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Holds on to the mesh, because a triangle shape reads its vertices and indices in
            // place for as long as it exists.
            rec.meshData = mesh;
            // Kinematic bodies and triggers are left out of this, so they may keep a non-convex
            // mesh as triangles.
            const bool onDynamicBody = rec.body && !rec.body->component->isKinematic() && !rec.trigger;
            bool convex = mc.convex();
            if (!convex && onDynamicBody) {
                if (!rec.meshWarned)
                    Log::Warning(
                        "[Physics] A non-convex mesh collider on a dynamic body is simulated as its convex "
                        "hull: {}",
                        c.gameObject().name());
                // Stays set across rebuilds, so a collider that changes scale often does not
                // repeat the warning.
                rec.meshWarned = true;
                convex = true;
            }
            // Whole triangles only: 7 indices count as 2. With fewer than three indices there is
            // no surface, and the vertices become a hull instead.
            const size_t triangles = mesh->indices.size() / 3;
            if (convex || triangles == 0) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds, which are then computed once after the last
                // point and not for every vertex.
                for (const Vector3& v : mesh->vertices) hull->addPoint(ToBt(v), false);
                hull->recalcLocalAabb();
                hull->setLocalScaling(ToBt(scale));
                hull->setMargin(0.01f);
                rec.shape = std::move(hull);
                break;
            }
            bool indicesValid = true;
            // Bullet looks vertices up by index without a check, so a single bad index would read
            // outside the array. One is enough to leave the whole collider empty.
            for (int i : mesh->indices)
                if (i < 0 || static_cast<size_t>(i) >= mesh->vertices.size()) indicesValid = false;
            if (!indicesValid) {
                Log::Error("[Physics] Mesh collider with an index out of range, left empty: {}",
                           c.gameObject().name());
                rec.shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Describes the mesh's arrays without copying them. The strides and types must match
            // the storage: three ints per triangle, and floats at the start of each Vector3.
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(triangles);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(mesh->vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
            part.m_vertexStride = sizeof(Vector3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            rec.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            rec.meshArray->addIndexedMesh(part, PHY_INTEGER);
            // The tree is built over the unscaled mesh and the wrapper applies the scale. The
            // wrapper keeps only a plain pointer to it, so innerShape has to own it.
            auto bvh = std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true, true);
            auto scaled = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
            rec.innerShape = std::move(bvh);
            rec.shape = std::move(scaled);
            break;
        }
    }
    // Only hulls get here without a volume, and they take that of their bounding box, which is an
    // overestimate: a corner tetrahedron fills just a sixth of its box. Triangle meshes and empty
    // shapes count as concave in Bullet and stay at zero.
    if (volume <= 0.0f && rec.shape && !rec.shape->isConcave()) volume = BoxVolume(*rec.shape);
    rec.volume = volume;
}

}  // namespace Engine::PhysicsDetail
