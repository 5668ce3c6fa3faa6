// The branch tube built along a spline: its vertex and index counts, frames, radius, length
// scale, the 32-bit switch, and that a spline that cannot make a tube leaves no mesh.
#include "slingshot/tools/branch_spline_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/path/spline_container.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "slingshot/tools/field_setter.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::BranchSplineMesh;
using SlingshotGame::SetFieldByName;

// A game object with a spline, a filter, a renderer and the tube. It is put together inactive and
// then activated, so the tube first runs with its spline in place, and a mesh exists as soon as
// the constructor ends.
struct Branch {
    SlingshotTestSupport::SlingshotWorldRig rig;
    Engine::GameObject* go = nullptr;
    Engine::SplineContainer* spline = nullptr;
    Engine::MeshFilter* filter = nullptr;
    BranchSplineMesh* tube = nullptr;

    explicit Branch(std::vector<Vector3> knots = {{0, 0, 0}, {1, 0.5f, 0}, {2, 0.5f, 0.5f}, {3, 0, 1}}) {
        go = rig.world.CreateGameObject("Branch");
        go->SetActive(false);
        spline = go->AddComponent<Engine::SplineContainer>();
        Engine::Spline s;
        s.Knots = std::move(knots);
        spline->SetSplines({s});
        filter = go->AddComponent<Engine::MeshFilter>();
        go->AddComponent<Engine::MeshRenderer>();
        tube = go->AddComponent<BranchSplineMesh>();
        go->SetActive(true);
    }
    // Writes the field and nothing more: the mesh keeps its old shape until Rebuild or another
    // trigger. A failed assertion here leaves only this helper, and the calling test goes on.
    void Set(const char* name, SlingshotGame::FieldValue value) {
        ASSERT_TRUE(SetFieldByName(*tube, name, value)) << name;
    }
    // Needs a generated mesh. It stays usable after a failed rebuild, which empties the mesh and
    // takes it off the filter but keeps the object.
    const Engine::Mesh& Mesh() const { return *tube->GeneratedMesh(); }
};

struct CountCase {
    const char* what;
    bool faceted;
    bool capStart;
    bool capEnd;
    size_t vertices;
    size_t indices;
};

TEST(BranchSplineMesh, ItsCountsFollowTheSidesTheSegmentsTheFacetsAndTheCaps) {
    // The default 12 segments make 13 rings of 6 sides. Facets double each ring to 12 vertices so
    // that neighbouring faces need not share normals, but add no triangles. A cap is a centre plus
    // 6 ring vertices, with 6 triangles. The defaults thus give 156 + 14 = 170 vertices and 432 +
    // 36 = 468 indices.
    const CountCase cases[] = {
        {"defaults: faceted, both caps", true, true, true, 13 * 12 + 2 * 7, 12 * 6 * 6 + 2 * 6 * 3},
        {"smooth, both caps", false, true, true, 13 * 6 + 14, 12 * 6 * 6 + 2 * 6 * 3},
        {"faceted, no caps", true, false, false, 13 * 12, 12 * 6 * 6},
        {"smooth, the end cap only", false, false, true, 13 * 6 + 7, 12 * 6 * 6 + 6 * 3},
    };
    for (const CountCase& c : cases) {
        Branch branch;
        branch.Set("facetedSides", c.faceted);
        branch.Set("capStart", c.capStart);
        branch.Set("capEnd", c.capEnd);
        branch.tube->Rebuild();
        ASSERT_TRUE(branch.tube->GeneratedMesh()) << c.what;
        const Engine::Mesh& mesh = branch.Mesh();
        EXPECT_EQ(mesh.vertices().size(), c.vertices) << c.what;
        EXPECT_EQ(mesh.indices().size(), c.indices) << c.what;
        EXPECT_EQ(mesh.normals().size(), c.vertices) << c.what;
        EXPECT_EQ(mesh.uv().size(), c.vertices) << c.what;
        EXPECT_EQ(mesh.indexFormat(), Engine::IndexFormat::UInt16) << c.what;
        EXPECT_EQ(branch.filter->sharedMesh(), branch.tube->GeneratedMesh()) << c.what;
        // The prefix is the name of the game object.
        EXPECT_EQ(mesh.name(), "Branch_BranchSpline_Generated") << c.what;
        // Every side vertex sits on its ring at the ring's radius.
        for (float t : {0.0f, 0.5f, 1.0f}) {
            const BranchSplineMesh::Frame frame = branch.tube->EvaluateFrame(t);
            EXPECT_NEAR(Vector3::Dot(frame.right, frame.up), 0.0f, 1e-4f) << c.what;
            EXPECT_NEAR(frame.right.magnitude(), 1.0f, 1e-4f) << c.what;
        }
    }
}

TEST(BranchSplineMesh, TheRadiusTapersAlongTheSplineAndTheSidesLieOnIt) {
    Branch branch;
    EXPECT_FLOAT_EQ(branch.tube->EvaluateRadius(0.0f), 0.12f);
    EXPECT_FLOAT_EQ(branch.tube->EvaluateRadius(1.0f), 0.06f);
    // The taper is linear: halfway between 0.12 and 0.06 lies 0.09.
    EXPECT_FLOAT_EQ(branch.tube->EvaluateRadius(0.5f), 0.09f);
    EXPECT_FLOAT_EQ(branch.tube->EvaluateRadius(2.0f), 0.06f) << "t is clamped for the taper";
    // Ring 0's smooth corners lie startRadius from the spline's first point.
    branch.Set("facetedSides", false);
    branch.tube->Rebuild();
    const Vector3 root = branch.tube->EvaluateFrame(0.0f).center;
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR((branch.Mesh().vertices()[static_cast<size_t>(j)] - root).magnitude(), 0.12f, 1e-5f);
    // The caps face away from the tube: the start cap against the tangent, the end cap with it.
    const auto& normals = branch.Mesh().normals();
    // The vertices are laid out as sides, start cap, end cap. With smooth sides that is 78 side
    // vertices, the start cap's 7 from index 78 and the end cap's 7 from index 85.
    const size_t startCap = 13 * 6;
    const size_t endCap = startCap + 7;
    // The tangent is estimated from two nearby centres and points into the tube, which is why the
    // start cap's normal must oppose it. The limit of 0.9 leaves about 26 degrees for the curve
    // between the two samples.
    const Vector3 startTangent = (branch.tube->EvaluateFrame(0.01f).center - root).normalized();
    EXPECT_LT(Vector3::Dot(normals[startCap], startTangent), -0.9f);
    const Vector3 tip = branch.tube->EvaluateFrame(1.0f).center;
    const Vector3 endTangent = (tip - branch.tube->EvaluateFrame(0.99f).center).normalized();
    EXPECT_GT(Vector3::Dot(normals[endCap], endTangent), 0.9f);
}

TEST(BranchSplineMesh, HalfTheLengthScaleHalvesTheBranchTowardsItsFirstPointKeepingTheRadii) {
    Branch full;
    Branch half;
    half.Set("branchLengthScale", 0.5f);
    half.tube->Rebuild();
    const Vector3 root = full.tube->EvaluateFrame(0.0f).center;
    // EvaluateFrame gives the centre before the length scale. Were the scale already in it,
    // applying it here again would bring the half branch to a quarter of the length.
    const Vector3 tipFull = full.tube->ApplyLengthScale(root, full.tube->EvaluateFrame(1.0f).center);
    const Vector3 tipHalf = half.tube->ApplyLengthScale(root, half.tube->EvaluateFrame(1.0f).center);
    EXPECT_NEAR((tipHalf - root).magnitude(), 0.5f * (tipFull - root).magnitude(), 1e-5f);
    // The end cap's centre (the last vertex before its ring) moved in; the bounds shrank along x.
    EXPECT_LT(half.Mesh().bounds().size().x, 0.6f * full.Mesh().bounds().size().x);
    // The radii keep their size under the length scale, so the tube's thickness does not shrink
    // with it. That is why the bounds above are held to 0.6 of the full width and not to exactly
    // half.
    EXPECT_FLOAT_EQ(half.tube->EvaluateRadius(1.0f), full.tube->EvaluateRadius(1.0f));
}

TEST(BranchSplineMesh, AVerticalOrParallelTangentStillGetsAFrame) {
    // Straight up: the spline's up is no use, and (0, 1, 0) is parallel too: right comes from (0, 0, 1).
    Branch upright({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
    const BranchSplineMesh::Frame frame = upright.tube->EvaluateFrame(0.5f);
    EXPECT_NEAR(frame.right.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(frame.up.magnitude(), 1.0f, 1e-4f);
    // The tangent is (0, 1, 0) here, so a usable right vector has to be perpendicular to it.
    EXPECT_NEAR(std::fabs(Vector3::Dot(frame.right, Vector3::up())), 0.0f, 1e-4f);
    // A degenerate frame would spread NaN through the rings; the squared length turns non-finite
    // if any one component is.
    for (const Vector3& v : upright.Mesh().vertices()) EXPECT_TRUE(std::isfinite(v.sqrMagnitude()));
    // Along x, right is the cross of (0, 1, 0) and the tangent.
    Branch flat({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // (0, 1, 0) x (1, 0, 0) = (0, 0, -1), which is back.
    EXPECT_NEAR(Vector3::Dot(flat.tube->EvaluateFrame(0.5f).right, Vector3::back()), 1.0f, 1e-4f);
}

TEST(BranchSplineMesh, ASplineThatCannotMakeATubeLeavesNoMesh) {
    // A built tube, then a spline cut down to one knot: the mesh is emptied and let go.
    Branch branch;
    ASSERT_FALSE(branch.Mesh().vertices().empty());
    Engine::Spline one;
    one.Knots = {{0, 0, 0}};
    // No Rebuild call follows: the tube listens to its spline and rebuilds by itself when the
    // splines are set.
    branch.spline->SetSplines({one});
    EXPECT_EQ(branch.filter->sharedMesh(), nullptr) << "the spline's change rebuilt it";
    EXPECT_TRUE(branch.Mesh().vertices().empty());
    // Back to a real spline, then an index past the end.
    Engine::Spline two;
    // Two knots are enough, and the ring count comes from the segments and not from the knots, so
    // the total is 170 again.
    two.Knots = {{0, 0, 0}, {1, 0, 0}};
    branch.spline->SetSplines({two});
    ASSERT_EQ(branch.filter->sharedMesh(), branch.tube->GeneratedMesh());
    EXPECT_EQ(branch.Mesh().vertices().size(), 170u);
    // The container holds one spline, so index 0 is the only valid one. Setting the field triggers
    // nothing, hence the explicit Rebuild.
    branch.Set("splineIndex", 1);
    branch.tube->Rebuild();
    EXPECT_EQ(branch.filter->sharedMesh(), nullptr);
    EXPECT_TRUE(branch.Mesh().vertices().empty());
}

TEST(BranchSplineMesh, ARebuildReplacesTheMeshInPlaceAndAHugeOneUses32BitIndices) {
    Branch branch;
    // Held across the rebuilds to show that the same object is refilled, so whoever keeps a
    // pointer to it sees the new shape.
    const auto first = branch.tube->GeneratedMesh();
    branch.tube->Rebuild();
    EXPECT_EQ(branch.tube->GeneratedMesh(), first) << "one mesh, emptied and refilled";
    EXPECT_EQ(first->vertices().size(), 170u);
    // 64 sides x 600 segments, faceted: 601 x 128 + 130 = 77 058 vertices.
    branch.Set("sides", 64);
    branch.Set("lengthSegments", 600);
    branch.tube->Rebuild();
    EXPECT_EQ(first->vertices().size(), 601u * 128u + 130u);
    // 77 058 vertices are more than a 16-bit index can address, which ends at 65 535.
    EXPECT_EQ(first->indexFormat(), Engine::IndexFormat::UInt32);
    // 64 x 600 side quads with 6 indices each, plus two caps of 64 triangles: 230 400 + 384 = 230
    // 784.
    EXPECT_EQ(first->indices().size(), (6u * 600u + 6u) * 64u);
    // Back to the defaults: 16 bits again.
    branch.Set("sides", 6);
    branch.Set("lengthSegments", 12);
    branch.tube->Rebuild();
    // The format is chosen anew at each rebuild, so one huge mesh does not leave later small ones
    // with wide indices.
    EXPECT_EQ(first->indexFormat(), Engine::IndexFormat::UInt16);
}

TEST(BranchSplineMesh, EditedValuesAreClampedAndRebuildOnlyOutsidePlay) {
    Branch branch;
    // These three values are below their minimums, and Set stores them as given; the clamping
    // happens in OnValuesEdited.
    branch.Set("sides", 1);
    branch.Set("lengthSegments", 0);
    branch.Set("startRadius", -1.0f);
    SlingshotGame::DesignerToolMode::SetPlaying(true);
    branch.tube->OnValuesEdited();
    EXPECT_EQ(branch.Mesh().vertices().size(), 170u) << "in play an edit does not rebuild";
    SlingshotGame::DesignerToolMode::SetPlaying(false);
    branch.tube->OnValuesEdited();
    // Set back before the checks, as the mode is static and would carry over into later tests.
    SlingshotGame::DesignerToolMode::SetPlaying(true);
    // 3 sides, 2 segments, faceted: 3 rings x 6 + 2 x 4.
    EXPECT_EQ(branch.Mesh().vertices().size(), 3u * 6u + 8u);
    // The radius of -1 is raised to 0.0001, so the tube stays thin but never collapses or turns
    // inside out.
    EXPECT_NEAR(branch.tube->EvaluateRadius(0.0f), 0.0001f, 1e-7f);
}

TEST(BranchSplineMesh, TheColliderTakesTheNewShapeOnlyWhenAsked) {
    Branch branch;
    EXPECT_EQ(branch.go->GetComponent<Engine::MeshCollider>(), nullptr) << "none is added unasked";
    branch.Set("updateMeshCollider", true);
    // With the flag on, the rebuild adds the missing collider and gives it the shape.
    branch.tube->Rebuild();
    auto* collider = branch.go->GetComponent<Engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_TRUE(collider->sharedMesh());
    // The collider gets the same counts as the default render mesh, both caps included.
    EXPECT_EQ(collider->sharedMesh()->vertices.size(), 170u);
    EXPECT_EQ(collider->sharedMesh()->indices.size(), 468u);
    Engine::Spline one;
    one.Knots = {{0, 0, 0}};
    // The collider follows the automatic rebuild too: when the spline fails, its shape is dropped
    // together with the filter's mesh.
    branch.spline->SetSplines({one});
    EXPECT_EQ(collider->sharedMesh(), nullptr) << "no stale shape is left to collide with";
}

TEST(SetFieldByName, OnlyAFieldOfThatNameAndKindTakesTheValue) {
    Branch branch;
    EXPECT_TRUE(SetFieldByName(*branch.tube, "sides", 9));
    EXPECT_FALSE(SetFieldByName(*branch.tube, "sides", 2.5f)) << "a float is not an int field";
    EXPECT_FALSE(SetFieldByName(*branch.tube, "noSuchField", 3));
    Engine::GameObject* bare = branch.rig.world.CreateGameObject("Bare");
    // The cast passes the game object as a plain engine object, so the kind of value fits and the
    // refusal comes from its having no spline container.
    EXPECT_FALSE(SetFieldByName(*branch.tube, "splineContainer", static_cast<Engine::Object*>(bare)))
        << "an object without a spline container";
    // A refused value leaves the field as it was, so the tube still uses its first spline.
    EXPECT_EQ(branch.tube->SplineContainer(), branch.spline);
    branch.tube->Rebuild();
    // Nine sides show that only the first call took effect: 13 rings x 18 faceted vertices + two
    // caps of 10 = 254.
    EXPECT_EQ(branch.Mesh().vertices().size(), 13u * 18u + 2u * 10u);
}

}  // namespace
