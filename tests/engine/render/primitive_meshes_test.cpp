/*
 * Builds each listed primitive and checks its geometry against a row of expected values. The
 * parameterised test takes its shape, size and facing from the table handed to gtest, so a new
 * shape needs a new row there. Size and centre are checked first, because the winding test for
 * closed shapes measures outwards from the origin.
 */
#include "engine/render/primitive_meshes.h"

#include <gtest/gtest.h>

namespace {

using Engine::PrimitiveMeshes;
using Engine::PrimitiveType;
using Engine::Vector3;

struct ShapeCase {
    PrimitiveType type;
    Vector3 size;
    // Closed shapes have their centre inside; open ones face one way.
    bool closed;
    // Read only for open shapes; closed ones leave it empty, since their outward direction comes
    // from the triangle itself.
    Vector3 facing;
};

class PrimitiveMeshesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshesTest, HasTheOriginalSizeAndEveryTriangleFacesOutwards) {
    const ShapeCase& c = GetParam();
    const auto mesh = PrimitiveMeshes::Create(c.type);
    ASSERT_GT(mesh->triangleCount(), 0u);
    const Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    EXPECT_EQ(mesh->bounds().center(), Vector3::zero());
    // These stop the test on a mismatch because the loop below looks up normals with vertex
    // indices.
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = v[idx[t]], b = v[idx[t + 1]], c3 = v[idx[t + 2]];
        // The order of the indices decides the sign. For (0,0,0), (0,1,0), (1,0,0) the edges are
        // (0,1,0) and (1,0,0), and their cross product is (0,0,-1), the way the quad faces.
        // Swapping two indices turns it round, and a triangle without area gives zero, which fails
        // too.
        const Vector3 face = Vector3::Cross(b - a, c3 - a);
        const Vector3 outward = c.closed ? (a + b + c3) * (1.0f / 3.0f) : c.facing;
        ASSERT_GT(Vector3::Dot(face, outward), 0.0f) << "triangle " << t / 3;
        // Vertex normals agree with the face they belong to.
        for (int k = 0; k < 3; ++k) ASSERT_GT(Vector3::Dot(mesh->normals()[idx[t + k]], face), 0.0f);
    }
    for (const auto& n : mesh->normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    for (const auto& uv : mesh->uv()) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
    EXPECT_EQ(PrimitiveMeshes::FromName(PrimitiveMeshes::Name(c.type)), c.type);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshesTest,
                         ::testing::Values(ShapeCase{PrimitiveType::Cube, {1, 1, 1}, true, {}},
                                           ShapeCase{PrimitiveType::Sphere, {1, 1, 1}, true, {}},
                                           ShapeCase{PrimitiveType::Capsule, {1, 2, 1}, true, {}},
                                           ShapeCase{PrimitiveType::Cylinder, {1, 2, 1}, true, {}},
                                           ShapeCase{PrimitiveType::Plane, {10, 0, 10}, false, {0, 1, 0}},
                                           ShapeCase{PrimitiveType::Quad, {1, 1, 0}, false, {0, 0, -1}}));

TEST(PrimitiveMeshesNamesTest, UnknownNamesAreNoShape) {
    // Names are matched with their case: the lower-case spelling is no shape.
    EXPECT_FALSE(PrimitiveMeshes::FromName("cube").has_value());
    EXPECT_FALSE(PrimitiveMeshes::FromName("").has_value());
}

}  // namespace
