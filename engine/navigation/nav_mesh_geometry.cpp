// Ground geometry for the nav mesh, taken from the physics colliders of the scene.
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace Engine {
namespace {

// Appends a triangle with three vertices of its own, swapping b and c when its normal points
// against `outward`. For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0); with
// outward up the swap turns it into (0,1,0).
void AddTriangle(NavMeshBuildSource& out, const Vector3& a, const Vector3& b, const Vector3& c,
                 const Vector3& outward) {
    const int base = static_cast<int>(out.vertices.size());
    const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f;
    out.vertices.insert(out.vertices.end(), {a, flip ? c : b, flip ? b : c});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
}

// Emits six faces of two triangles each, 36 vertices in all. Corners are built in local space and
// then transformed, so the object's rotation and scale carry over.
void AddBox(NavMeshBuildSource& out, const BoxCollider& box) {
    const Transform& t = box.transform();
    const Vector3 h = box.size() * 0.5f;
    const Vector3 centre = t.TransformPoint(box.center());
    auto corner = [&](float sx, float sy, float sz) {
        return t.TransformPoint(box.center() + Vector3{sx * h.x, sy * h.y, sz * h.z});
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            std::array<Vector3, 4> q;
            // The signs walk round the face's rim, so neighbouring entries share an edge and the
            // diagonal from q[0] to q[2] splits the face in two.
            const float u[4] = {-1, -1, 1, 1}, v[4] = {-1, 1, 1, -1};
            for (int i = 0; i < 4; ++i) {
                if (axis == 0)
                    q[static_cast<size_t>(i)] = corner(s, u[i], v[i]);
                else if (axis == 1)
                    q[static_cast<size_t>(i)] = corner(u[i], s, v[i]);
                else
                    q[static_cast<size_t>(i)] = corner(u[i], v[i], s);
            }
            const Vector3 faceCentre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
            // Taken from world-space centres, so the winding comes out right without relying on
            // the corner order or on an unmirrored scale.
            const Vector3 outward = faceCentre - centre;
            AddTriangle(out, q[0], q[1], q[2], outward);
            AddTriangle(out, q[0], q[2], q[3], outward);
        }
    }
}

void AddMesh(NavMeshBuildSource& out, const MeshCollider& mc) {
    const auto& mesh = mc.sharedMesh();
    if (!mesh) return;
    const Transform& t = mc.transform();
    const int base = static_cast<int>(out.vertices.size());
    for (const Vector3& v : mesh->vertices) out.vertices.push_back(t.TransformPoint(v));
    // Testing i + 2 drops a trailing incomplete triple and copes with an empty index list.
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const int a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        const int n = static_cast<int>(mesh->vertices.size());
        // One index outside the mesh discards its whole triangle, before the offset could make it
        // point at another collider's vertices.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
    }
}

}  // namespace

void NavMeshBuildSource::Append(const NavMeshBuildSource& other) {
    // Read before the insert, because it is the offset of the appended vertices: with 4 already
    // present, index 2 becomes 6.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices) indices.push_back(base + i);
}

bool NavMesh::BuildFromColliders(int layerMask, const NavMeshBuildSettings& settings) {
    NavMeshBuildSource ground;
    for (Collider* c : world_.FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger() ||
            !LayerMask::Contains(layerMask, c->gameObject().layer()))
            continue;
        // Bodies moved by the simulation are left out; kinematic ones count as ground at their
        // current pose.
        if (Rigidbody* body = c->attachedRigidbody(); body && !body->isKinematic()) continue;
        // The shape tag is what justifies the casts; colliders of other shapes add nothing.
        if (c->shape() == ColliderShape::Box)
            AddBox(ground, static_cast<const BoxCollider&>(*c));
        else if (c->shape() == ColliderShape::Mesh)
            AddMesh(ground, static_cast<const MeshCollider&>(*c));
    }
    return Build(ground, settings);
}

}  // namespace Engine
