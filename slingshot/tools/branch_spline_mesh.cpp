/*
 * Samples one spline at even steps of t, puts a ring of corners round each sample and stitches the
 * rings into a tube. Enabling, a change of the spline, a designer's edit and the per-frame option
 * lead to Rebuild, which finds the components, empties or creates the generated mesh, has
 * BuildMesh fill it and then hands it to the mesh filter. BuildMesh writes into generatedMesh_
 * without checking it, so it must run after that step.
 */
#include "slingshot/tools/branch_spline_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/vector2.h"
#include "engine/path/spline_container.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace SlingshotGame {

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Compared with squared lengths, so it stands for a length of 0.001.
constexpr float kTinySquared = 0.000001f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The mesh's arrays while they are filled.
struct TubeArrays {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> triangles;

    uint32_t Add(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { triangles.insert(triangles.end(), {a, b, c}); }
};

// Direction from the ring's centre to a corner. With 6 sides, j = 1 is 60 degrees: 0.5 right plus
// about 0.87 up. Passing j = sides comes back to corner 0 but for rounding.
Vector3 Corner(const BranchSplineMesh::Frame& frame, int j, int sides) {
    const float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(sides);
    return frame.right * std::cos(angle) + frame.up * std::sin(angle);
}

}  // namespace

void DesignerToolMode::Remove(Engine::World& world, Engine::GameObject& generated) {
    if (!playing_) {
        world.DestroyImmediate(&generated);
        return;
    }
    generated.SetActive(false);
    generated.transform().SetParent(nullptr, false);
    world.Destroy(&generated);
}

BranchSplineMesh::BranchSplineMesh() : radiusAlongSpline_(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f)) {}

BranchSplineMesh::~BranchSplineMesh() = default;

void BranchSplineMesh::Visit(Engine::FieldVisitor& v) {
    v.Field("splineContainer", splineContainer_);
    v.Field("splineIndex", splineIndex_);
    v.Field("startRadius", startRadius_);
    v.Field("endRadius", endRadius_);
    v.Field("branchLengthScale", branchLengthScale_);
    v.Field("radiusAlongSpline", radiusAlongSpline_);
    v.Field("sides", sides_);
    v.Field("lengthSegments", lengthSegments_);
    v.Field("facetedSides", facetedSides_);
    v.Field("capStart", capStart_);
    v.Field("capEnd", capEnd_);
    v.Field("autoRebuildInEditor", autoRebuildInEditor_);
    v.Field("rebuildEveryFrameAtRuntime", rebuildEveryFrameAtRuntime_);
    v.Field("updateMeshCollider", updateMeshCollider_);
    v.Field("showSplineHandles", showSplineHandles_);
    v.Field("showTangentHandles", showTangentHandles_);
    v.Field("showRotationHandles", showRotationHandles_);
    // Data is held to the same limits as a designer's edit.
    if (v.IsReading()) ClampValues();
}

// Lower limits only: three sides are the fewest that enclose a space, and at least two segments
// keep the division by ringCount - 1 in BuildMesh away from zero. The upper end of the spline
// index depends on the container, so it is checked at use.
void BranchSplineMesh::ClampValues() {
    splineIndex_ = std::max(splineIndex_, 0);
    sides_ = std::max(sides_, 3);
    lengthSegments_ = std::max(lengthSegments_, 2);
    startRadius_ = std::max(startRadius_, 0.0001f);
    endRadius_ = std::max(endRadius_, 0.0001f);
    branchLengthScale_ = std::max(branchLengthScale_, 0.0001f);
}

void BranchSplineMesh::OnValuesEdited() {
    ClampValues();
    if (!DesignerToolMode::IsPlaying() && autoRebuildInEditor_) {
        Subscribe();
        Rebuild();
    }
}

// Fills only the references that are empty, so a container set by a designer wins over one on this
// object. A collider already present is found even with updateMeshCollider_ off; a new one is
// added only with it on.
void BranchSplineMesh::ResolveReferences() {
    Engine::GameObject& go = gameObject();
    if (!meshFilter_.Get()) meshFilter_ = go.GetComponent<Engine::MeshFilter>();
    if (!splineContainer_.Get()) splineContainer_ = go.GetComponent<Engine::SplineContainer>();
    if (!meshCollider_.Get()) {
        meshCollider_ = go.GetComponent<Engine::MeshCollider>();
        if (!meshCollider_.Get() && updateMeshCollider_) meshCollider_ = go.AddComponent<Engine::MeshCollider>();
    }
}

void BranchSplineMesh::Subscribe() {
    Engine::SplineContainer* container = splineContainer_.Get();
    if (container == subscribedTo_.Get() && splineChanged_.connected()) return;
    splineChanged_.Disconnect();
    subscribedTo_ = container;
    // The handler captures this, so OnDisable and OnDestroy must drop the connection before the
    // component goes.
    if (container) splineChanged_ = container->Changed().Subscribe([this] { HandleSplineChanged(); });
}

void BranchSplineMesh::OnEnable() {
    // Comes first because Subscribe reads the container that this may have just found.
    ResolveReferences();
    Subscribe();
    Rebuild();
}

void BranchSplineMesh::OnDisable() {
    splineChanged_.Disconnect();
    subscribedTo_ = nullptr;
}

void BranchSplineMesh::Update() {
    if (rebuildEveryFrameAtRuntime_ && DesignerToolMode::IsPlaying()) Rebuild();
}

void BranchSplineMesh::OnDestroy() {
    splineChanged_.Disconnect();
    ClearMesh();
    generatedMesh_.reset();
}

void BranchSplineMesh::HandleSplineChanged() {
    const Engine::SplineContainer* container = splineContainer_.Get();
    if (!isActiveAndEnabled() || !container) return;
    if (splineIndex_ < 0 || splineIndex_ >= static_cast<int>(container->Splines().size())) return;
    Rebuild();
}

void BranchSplineMesh::ClearMesh() {
    if (!generatedMesh_) return;
    generatedMesh_->Clear();
    // A filter that has since been given another mesh keeps it.
    if (Engine::MeshFilter* filter = meshFilter_.Get(); filter && filter->sharedMesh() == generatedMesh_)
        filter->SetSharedMesh(nullptr);
    if (Engine::MeshCollider* collider = meshCollider_.Get(); collider && collider->sharedMesh())
        collider->SetSharedMesh(nullptr);
}

void BranchSplineMesh::Rebuild() {
    ResolveReferences();
    Engine::MeshFilter* filter = meshFilter_.Get();
    const Engine::SplineContainer* container = splineContainer_.Get();
    if (!filter || !container) return;
    const auto& splines = container->Splines();
    if (splineIndex_ < 0 || splineIndex_ >= static_cast<int>(splines.size()) ||
        splines[static_cast<size_t>(splineIndex_)].Knots.size() < 2) {
        ClearMesh();
        return;
    }
    if (!generatedMesh_)
        generatedMesh_ = std::make_shared<Engine::Mesh>(gameObject().name() + "_BranchSpline_Generated");
    else
        generatedMesh_->Clear();
    BuildMesh();
    filter->SetSharedMesh(generatedMesh_);
    if (Engine::MeshCollider* collider = meshCollider_.Get(); collider && updateMeshCollider_) {
        collider->SetSharedMesh(nullptr);
        // The collider gets its own copy, positions and signed indices only, so refilling the
        // drawn mesh does not alter the collision shape.
        auto shape = std::make_shared<Engine::CollisionMesh>();
        shape->vertices = generatedMesh_->vertices();
        for (uint32_t index : generatedMesh_->indices()) shape->indices.push_back(static_cast<int>(index));
        collider->SetSharedMesh(std::move(shape));
    }
}

// Builds perpendicular axes round the spline in world space, then turns them into local space. If
// the spline cannot be evaluated or its tangent is almost zero, the container's right axis stands
// in as the tangent.
BranchSplineMesh::Frame BranchSplineMesh::EvaluateFrame(float t) const {
    Vector3 position;
    Vector3 tangent;
    Vector3 up;
    const Engine::SplineContainer* container = splineContainer_.Get();
    const bool evaluated = container && container->Evaluate(splineIndex_, std::clamp(t, 0.0f, 1.0f), position, tangent, up);
    if (!evaluated || tangent.sqrMagnitude() < kTinySquared)
        tangent = container ? container->transform().right() : Vector3::right();
    const Vector3 forward = tangent.normalized();
    // Crossing two nearly parallel vectors gives no usable direction. A dot product above 0.999
    // means the spline's up lies within about 2.6 degrees of the tangent's line, and world up is
    // tried instead.
    Vector3 reference = up;
    if (up.sqrMagnitude() < kTinySquared || std::fabs(Vector3::Dot(forward, up.normalized())) > 0.999f)
        reference = Vector3::up();
    Vector3 right = Vector3::Cross(reference, forward).normalized();
    // When the tangent runs along world up, the cross product above vanishes; world forward is at
    // a right angle to it and serves instead.
    if (right.sqrMagnitude() < kTinySquared) right = Vector3::Cross(Vector3::forward(), forward).normalized();
    // With right along x and forward along z this gives y, so right cross up points along forward;
    // the triangle order and the cap normals in BuildMesh depend on that.
    const Vector3 side = Vector3::Cross(forward, right).normalized();
    const Engine::Transform& own = transform();
    return {own.InverseTransformPoint(position), own.InverseTransformDirection(right).normalized(),
            own.InverseTransformDirection(side).normalized()};
}

// Multiplies the taper by the extra curve, whose value is held to at least 0.001 so that a ring
// keeps some width; a curve without keys counts as 1. With radii 0.12 and 0.06 and a curve value
// of 1, t = 0.5 gives 0.09.
float BranchSplineMesh::EvaluateRadius(float t) const {
    const float along = radiusAlongSpline_.length() > 0 ? std::max(radiusAlongSpline_.Evaluate(t), 0.001f) : 1.0f;
    return along * (startRadius_ + (endRadius_ - startRadius_) * std::clamp(t, 0.0f, 1.0f));
}

// Moves a ring's centre along its line from the root and leaves radius and axes alone: at scale 2,
// a centre 3 units from the root ends up 6 units away.
Vector3 BranchSplineMesh::ApplyLengthScale(const Vector3& rootCenter, const Vector3& center) const {
    return rootCenter + (center - rootCenter) * branchLengthScale_;
}

void BranchSplineMesh::BuildMesh() {
    const int s = sides_;
    const int ringCount = lengthSegments_ + 1;
    TubeArrays mesh;
    // Room for both caps is counted even when they are off. With 6 sides, 12 segments and faceted
    // sides: 6 * 13 * 2 + 14 = 170 vertices, and below (72 + 6) * 6 = 468 indices.
    const size_t vertexRoom = static_cast<size_t>(s) * static_cast<size_t>(ringCount) * (facetedSides_ ? 2u : 1u) +
                              2u * static_cast<size_t>(s) + 2u;
    mesh.vertices.reserve(vertexRoom);
    mesh.normals.reserve(vertexRoom);
    mesh.uvs.reserve(vertexRoom);
    mesh.triangles.reserve((6u * static_cast<size_t>(lengthSegments_) + 6u) * static_cast<size_t>(s));
    const Vector3 root = EvaluateFrame(0.0f).center;
    const auto frameAt = [&](float t) {
        Frame frame = EvaluateFrame(t);
        frame.center = ApplyLengthScale(root, frame.center);
        return frame;
    };
    const auto u = [s](int j) { return static_cast<float>(j) / static_cast<float>(s); };

    for (int i = 0; i < ringCount; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(ringCount - 1);
        const Frame frame = frameAt(t);
        const float r = EvaluateRadius(t);
        for (int j = 0; j < s; ++j) {
            if (facetedSides_) {
                // Each side owns its two vertices on each ring and gives both one normal, midway
                // between the corners, so light breaks at the edges instead of blending across
                // them.
                const Vector3 a = Corner(frame, j, s);
                const Vector3 b = Corner(frame, j + 1, s);
                const Vector3 normal = (a + b).normalized();
                mesh.Add(frame.center + a * r, normal, {u(j), t});
                mesh.Add(frame.center + b * r, normal, {u(j + 1), t});
            } else {
                const Vector3 d = Corner(frame, j, s);
                mesh.Add(frame.center + d * r, d.normalized(), {u(j), t});
            }
        }
    }
    for (int i = 0; i + 1 < ringCount; ++i)
        for (int j = 0; j < s; ++j) {
            if (facetedSides_) {
                // A ring holds 2 * s vertices. With s = 6, ring 1, side 2: a = 12 + 4 = 16, giving
                // triangles 16, 17, 28 and 17, 29, 28.
                const auto a = static_cast<uint32_t>(i * 2 * s + 2 * j);
                const auto ring = static_cast<uint32_t>(2 * s);
                mesh.Triangle(a, a + 1, a + ring);
                mesh.Triangle(a + 1, a + 1 + ring, a + ring);
            } else {
                // Wraps the last corner to the first: with 6 sides, corner 5 joins corner 0.
                const int next = (j + 1) % s;
                const auto at = [s](int ring, int corner) { return static_cast<uint32_t>(ring * s + corner); };
                mesh.Triangle(at(i, j), at(i, next), at(i + 1, j));
                mesh.Triangle(at(i, next), at(i + 1, next), at(i + 1, j));
            }
        }

    // A cap has vertices of its own, because its normal points along the tube while the sides'
    // normals point outward. Right cross up is the forward direction, which fits the end; the
    // start takes the opposite and swaps its rim corners to match.
    const auto cap = [&](float t, bool end) {
        const Frame frame = frameAt(t);
        const float r = EvaluateRadius(t);
        Vector3 normal = Vector3::Cross(frame.right, frame.up).normalized();
        if (!end) normal = normal * -1.0f;
        const uint32_t c = mesh.Add(frame.center, normal, {0.5f, 0.5f});
        const auto f = static_cast<uint32_t>(mesh.vertices.size());
        for (int j = 0; j < s; ++j) {
            const float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(s);
            mesh.Add(frame.center + Corner(frame, j, s) * r, normal,
                     {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
        }
        for (int j = 0; j < s; ++j) {
            const auto here = f + static_cast<uint32_t>(j);
            const auto next = f + static_cast<uint32_t>((j + 1) % s);
            if (end)
                mesh.Triangle(c, here, next);
            else
                mesh.Triangle(c, next, here);
        }
    };
    if (capStart_) cap(0.0f, false);
    if (capEnd_) cap(1.0f, true);

    Engine::Mesh& out = *generatedMesh_;
    // 16-bit indices reach 65 535 vertices; a longer or finer tube needs 32 bits (the mesh was
    // emptied, so the switch back down always succeeds).
    out.SetIndexFormat(mesh.vertices.size() > 65535u ? Engine::IndexFormat::UInt32 : Engine::IndexFormat::UInt16);
    // Moving gives the local array away, so its size had to be read for the index format before
    // this.
    out.SetVertices(std::move(mesh.vertices));
    out.SetTriangles(mesh.triangles);
    out.SetNormals(std::move(mesh.normals));
    out.SetUVs(std::move(mesh.uvs));
    out.RecalculateBounds();
}

}  // namespace SlingshotGame
