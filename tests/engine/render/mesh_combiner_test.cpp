/*
 * Exercises the merging of mesh parts into one target mesh. A part names a source mesh, one of its
 * submeshes and a matrix; Combine copies the source's vertices for it, shifts its indices past
 * those already placed, and either keeps one submesh per part or merges them into one. The tests
 * trace exact vertices and indices through this, then cover normals under mirroring, defaults for
 * absent attributes, skipped parts and the width of the index format.
 */
#include "engine/render/mesh_combiner.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace {

using Engine::CombineInstance;
using Engine::IndexFormat;
using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::MeshCombiner;
using Engine::Quaternion;
using Engine::Vector3;

// A unit square facing -z: submesh 0 the lower-right triangle, submesh 1 the upper-left.
std::shared_ptr<Mesh> TwoPartSquare() {
    auto m = std::make_shared<Mesh>("Square");
    // Both submeshes use these four vertices, so a part that takes one triangle still brings all
    // four along.
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m->SetTriangles({0, 2, 3}, 0);
    m->SetTriangles({0, 1, 2}, 1);
    return m;
}

// `count` vertices on a line and one triangle through the first two and the last.
std::shared_ptr<Mesh> Strip(size_t count) {
    std::vector<Vector3> points(count);
    for (size_t i = 0; i < count; ++i) points[i] = Vector3(static_cast<float>(i), 0, 0);
    auto m = std::make_shared<Mesh>("Strip");
    // Set before the triangles, because a 16-bit mesh refuses a last index past 65535.
    m->SetIndexFormat(IndexFormat::UInt32);
    m->SetVertices(std::move(points));
    m->SetTriangles({0, 1, static_cast<uint32_t>(count - 1)});
    return m;
}

bool Near(const Vector3& a, const Vector3& b) {
    // Compares by distance, since rotated and normalised vectors carry rounding errors that exact
    // equality would reject.
    return (a - b).magnitude() < 1e-4f;
}

TEST(MeshCombinerTest, PartsArePlacedByTheirMatricesAndKeepTheirSubmeshUnlessMerged) {
    const auto square = TwoPartSquare();
    // The parts name submesh 1 before submesh 0, so the result shows that the target's submeshes
    // follow the order of the parts and not that of the source.
    const std::vector<CombineInstance> parts{{square, 1, Matrix4x4::Translate({10, 0, 0})},
                                             {square, 0, Matrix4x4::Scale({2, 2, 2})}};
    Mesh apart("Apart");
    ASSERT_TRUE(MeshCombiner::Combine(apart, parts, false));
    EXPECT_EQ(apart.name(), "Apart");
    ASSERT_EQ(apart.vertices().size(), 8u);
    // Vertex 2 is (1, 1, 0) moved by 10 in x. Vertex 6 is the same corner in the second copy, 4 +
    // 2, scaled by 2.
    EXPECT_EQ(apart.vertices()[2], Vector3(11, 1, 0));
    EXPECT_EQ(apart.vertices()[6], Vector3(2, 2, 0));
    ASSERT_EQ(apart.subMeshCount(), 2);
    EXPECT_EQ(apart.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2}));
    // The source triangle 0, 2, 3 is shifted by the first part's four vertices to 4, 6, 7.
    EXPECT_EQ(apart.GetTriangles(1), (std::vector<uint32_t>{4, 6, 7}));
    EXPECT_EQ(apart.bounds().min(), Vector3(0, 0, 0));
    // The moved square reaches x = 11 and the scaled one y = 2, so the bounds must cover both
    // parts as placed.
    EXPECT_EQ(apart.bounds().max(), Vector3(11, 2, 0));

    Mesh merged("Merged");
    ASSERT_TRUE(MeshCombiner::Combine(merged, parts, true));
    ASSERT_EQ(merged.subMeshCount(), 1);
    EXPECT_EQ(merged.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 4, 6, 7}));

    // Without matrices the parts stay where their meshes put them.
    Mesh unmoved("Unmoved");
    // The last argument turns the matrices off, so vertex 6 keeps its source position instead of
    // being doubled.
    ASSERT_TRUE(MeshCombiner::Combine(unmoved, parts, true, false));
    EXPECT_EQ(unmoved.vertices()[6], Vector3(1, 1, 0));
}

class MeshCombinerPlacement : public testing::TestWithParam<Matrix4x4> {};

// Stored normals must agree with the faces the triangles show: a wrong normal transform or a
// mirrored part left with its winding reversed (drawn inside out) both break this.
TEST_P(MeshCombinerPlacement, NormalsFollowThePlacementAndFrontsStayInFront) {
    auto square = std::make_shared<Mesh>("Square");
    square->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    square->SetTriangles({0, 1, 2, 0, 2, 3});
    square->RecalculateNormals();
    Mesh combined("Combined");
    ASSERT_TRUE(MeshCombiner::Combine(
        combined, {{square, 0, GetParam()}, {square, 0, Matrix4x4::Translate({0, 0, 4}) * GetParam()}},
        true));
    ASSERT_EQ(combined.normals().size(), 8u);
    // Works on a copy, so the combined mesh keeps its stored normals while the copy derives fresh
    // ones from positions and winding. Under a scale of -1 in x the stored normal stays (0, 0,
    // -1), but triangles left unturned would derive (0, 0, 1).
    Mesh faces = combined;
    faces.RecalculateNormals();
    for (size_t i = 0; i < combined.normals().size(); ++i)
        EXPECT_TRUE(Near(combined.normals()[i], faces.normals()[i]))
            << "vertex " << i << ": stored " << testing::PrintToString(combined.normals()[i]) << ", face "
            << testing::PrintToString(faces.normals()[i]);
}

// The first two placements keep the handedness. The other four negate one or three axes and so
// mirror the part, some with uneven scales or rotations on top.
INSTANTIATE_TEST_SUITE_P(
    Placements, MeshCombinerPlacement,
    testing::Values(Matrix4x4::identity(), Matrix4x4::Rotate(Quaternion::Euler({0, 90, 0})),
                    Matrix4x4::Scale({-1, 1, 1}), Matrix4x4::Scale({1, -2, 0.5f}),
                    Matrix4x4::TRS({3, 1, -2}, Quaternion::Euler({30, 45, 0}), {-2, 1, 3}),
                    Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler({0, 0, 70}), {-1, -1, -1})));

TEST(MeshCombinerTest, AnAttributeOnOnePartIsGivenToAllWithDefaults) {
    auto painted = TwoPartSquare();
    painted->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    painted->SetColors(std::vector<Engine::Color>(4, Engine::Color::red()));
    painted->RecalculateNormals();
    // This square has no UVs, colours or normals. It fills vertices 4 to 7 of the result, so index
    // 5 below is its second vertex and index 1 the matching one of the painted square.
    const auto plain = TwoPartSquare();
    Mesh combined("Combined");
    ASSERT_TRUE(MeshCombiner::Combine(
        combined, {{painted, 0, Matrix4x4::identity()}, {plain, 0, Matrix4x4::identity()}}, true));
    ASSERT_EQ(combined.uv().size(), 8u);
    ASSERT_EQ(combined.colors().size(), 8u);
    ASSERT_EQ(combined.normals().size(), 8u);
    EXPECT_EQ(combined.uv()[1], Engine::Vector2(0, 1));
    EXPECT_EQ(combined.uv()[5], Engine::Vector2(0, 0));
    EXPECT_EQ(combined.colors()[1], Engine::Color::red());
    EXPECT_EQ(combined.colors()[5], Engine::Color::white());
    // The part without normals gets its smooth ones, not zeros.
    EXPECT_TRUE(Near(combined.normals()[5], {0, 0, -1}));
}

TEST(MeshCombinerTest, PartsWithoutAMeshOrWithAMissingSubmeshAreSkippedWithAWarning) {
    const auto square = TwoPartSquare();
    Engine::LogCapture capture;
    Mesh combined("Wall");
    // The result is false because parts were skipped, yet the target still receives the part that
    // was usable. The source has submeshes 0 and 1, so asking for 2 is just past the end.
    EXPECT_FALSE(MeshCombiner::Combine(combined,
                                       {{nullptr, 0, Matrix4x4::identity()},
                                        {square, 2, Matrix4x4::identity()},
                                        {square, 0, Matrix4x4::identity()}},
                                       false));
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "[MeshCombiner] Wall: part 0 has no mesh; skipped",
                  "[MeshCombiner] Wall: part 1 asks for submesh 2 of 'Square', which has 2; skipped"}));
    // Skipped parts leave no empty submesh behind: the third part becomes submesh 0, with its
    // indices unshifted.
    EXPECT_EQ(combined.subMeshCount(), 1);
    EXPECT_EQ(combined.GetTriangles(0), (std::vector<uint32_t>{0, 2, 3}));
}

TEST(MeshCombinerTest, TheTotalCountsEveryUseOfAMeshAndNothingForAMissingOne) {
    const auto square = TwoPartSquare();
    // A part counts its whole source mesh whichever submesh it names, so the square used twice
    // gives 4 + 4, and the part without a mesh adds 0.
    EXPECT_EQ(MeshCombiner::TotalVertexCount({{square, 0, {}}, {square, 1, {}}, {nullptr, 0, {}}}), 8u);
    EXPECT_EQ(MeshCombiner::TotalVertexCount({}), 0u);
}

// One run of the width test: the total number of vertices over both parts, the format the target
// has beforehand, the format it must end with, and whether widening is reported.
struct WidthCase {
    size_t vertices;
    IndexFormat target;
    IndexFormat expected;
    bool warned;
};

class MeshCombinerWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(MeshCombinerWidth, ATargetTooNarrowForTheVerticesWidensWithAWarning) {
    const auto& c = GetParam();
    // Two parts, so the second part's indices are the ones pushed past 16 bits.
    const auto first = Strip(c.vertices / 2);
    // Taking the remainder keeps the total exact for odd counts: 65537 splits into 32768 and
    // 32769.
    const auto second = Strip(c.vertices - c.vertices / 2);
    Mesh combined("Keep");
    combined.SetIndexFormat(c.target);
    Engine::LogCapture capture;
    ASSERT_TRUE(MeshCombiner::Combine(combined, {{first, 0, {}}, {second, 0, {}}}, false, false));
    EXPECT_EQ(combined.indexFormat(), c.expected);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.warned ? 1u : 0u);
    // The last index of the second part must come through uncut: 32768 within its strip plus the
    // 32768 vertices before it is 65536, one less than the total.
    EXPECT_EQ(combined.GetTriangles(1).back(), static_cast<uint32_t>(c.vertices - 1));
}

// 65536 vertices end at index 65535, the highest that 16 bits hold, and one more vertex forces 32
// bits. A target that is already 32-bit is not narrowed, even for 12 vertices.
INSTANTIATE_TEST_SUITE_P(Widths, MeshCombinerWidth,
                         testing::Values(WidthCase{65536, IndexFormat::UInt16, IndexFormat::UInt16, false},
                                         WidthCase{65537, IndexFormat::UInt16, IndexFormat::UInt32, true},
                                         WidthCase{65537, IndexFormat::UInt32, IndexFormat::UInt32, false},
                                         WidthCase{12, IndexFormat::UInt32, IndexFormat::UInt32, false}));

}  // namespace
