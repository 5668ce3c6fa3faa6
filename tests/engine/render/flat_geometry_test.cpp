/*
 * Checks the vertices and indices that lines and billboards append to a batch. Lines are flat
 * strips turned towards the eye position, so the same points spread along different axes when
 * viewed from different places. Billboards instead take the camera's right and up vectors.
 * Expected sizes come from two vertices per line point and six indices per segment or square.
 */
#include "engine/render/flat_geometry.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::FlatBatch;
using Engine::FlatGeometry;
using Engine::Vector3;

TEST(FlatGeometryTest, ALineShowsItsWidthToTheEye) {
    FlatBatch batch;
    const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}};
    const std::vector<float> widths{0.2f, 0.4f};
    const std::vector<Color> colors{Color::red(), Color::blue()};
    // Seen from -z the strip spreads along y.
    FlatGeometry::AppendLine(batch, points, widths, colors, {1, 0, -10}, false);
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_EQ(batch.indices.size(), 6u);
    // Vertices come in pairs per point, 0 and 1 at the first and 2 and 3 at the second, so the
    // distance within a pair is the width given for that point.
    EXPECT_NEAR(std::fabs(batch.vertices[0].position.y - batch.vertices[1].position.y), 0.2f, 1e-5f);
    EXPECT_NEAR(std::fabs(batch.vertices[2].position.y - batch.vertices[3].position.y), 0.4f, 1e-5f);
    EXPECT_NEAR(batch.vertices[0].position.z, 0.0f, 1e-5f);
    EXPECT_EQ(batch.vertices[3].color, Color::blue());
    // Seen from above it spreads along z instead.
    FlatBatch above;
    // The strip spreads at right angles to both the line and the view: along x and seen from y,
    // that leaves z.
    FlatGeometry::AppendLine(above, points, widths, colors, {1, 10, 0}, false);
    EXPECT_NEAR(std::fabs(above.vertices[0].position.z - above.vertices[1].position.z), 0.2f, 1e-5f);
}

TEST(FlatGeometryTest, ALoopClosesAndTooFewPointsDrawNothing) {
    FlatBatch batch;
    const std::vector<Vector3> triangle{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Widths and colours may be left empty. Closing the loop adds a segment from the last point to
    // the first, so three points give 18 indices, not 12.
    FlatGeometry::AppendLine(batch, triangle, {}, {}, {0, 0, -5}, true);
    EXPECT_EQ(batch.indices.size(), 3u * 6u);
    FlatBatch single;
    FlatGeometry::AppendLine(single, std::vector<Vector3>{{0, 0, 0}}, {}, {}, {0, 0, -5}, false);
    // One point has no direction to build a strip along, so the batch stays empty.
    EXPECT_TRUE(single.empty());
}

TEST(FlatGeometryTest, ABillboardLiesInTheCameraPlaneAndTurns) {
    FlatBatch batch;
    FlatGeometry::AppendBillboard(batch, {0, 0, 0}, 2.0f, 90.0f, Color::white(), {1, 0, 0}, {0, 1, 0});
    ASSERT_EQ(batch.vertices.size(), 4u);
    for (const auto& v : batch.vertices) {
        EXPECT_NEAR(v.position.z, 0.0f, 1e-6f);
        // Size 2 puts the corners 1 from the centre on each axis, and a quarter turn maps the
        // square onto itself, so this holds for all four.
        EXPECT_NEAR(std::fabs(v.position.x), 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(v.position.y), 1.0f, 1e-5f);
    }
    // Turned a quarter: the first corner (bottom-left unturned) is now bottom-right.
    EXPECT_NEAR(batch.vertices[0].position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(batch.vertices[0].position.y, -1.0f, 1e-5f);
}

}  // namespace
