/*
 * Checks the polygons and quads that UI images are drawn with. The fill cases configure an image,
 * ask for its fill polygon in unit-rectangle coordinates (y up) and test it by area plus one point
 * that must be covered and one that must not. Area alone would not notice a fill growing from the
 * wrong side; the two points do. The last test takes the limits of the fill amount and the
 * aspect-preserving quad.
 */
#include "engine/render/ui_geometry.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using Engine::FillMethod;
using Engine::Vector2;

// Area of a polygon given as a fan around its first point.
float FanArea(const std::vector<Vector2>& p) {
    // Sums the triangles p[0], p[i], p[i+1]. Each area is taken absolute, so either winding gives
    // the same sum. Fewer than three points give 0, and writing the bound as i + 1 < size avoids
    // the unsigned wrap that size - 1 would have on an empty list.
    float area = 0.0f;
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const Vector2 a = p[i] - p[0], b = p[i + 1] - p[0];
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// Whether a point lies in one of the fan's triangles.
bool Covers(const std::vector<Vector2>& p, Vector2 q) {
    // The sign tells on which side of the line o-a the point b lies. A point is inside a triangle
    // when its three signs do not disagree; a zero counts for neither side, so points on an edge
    // are covered and both windings work.
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const float d1 = cross(p[0], p[i], q), d2 = cross(p[i], p[i + 1], q), d3 = cross(p[i + 1], p[0], q);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vector2 inside;
    Vector2 outside;
};

class UiGeometryTest : public ::testing::TestWithParam<FillCase> {
protected:
    Engine::World world;
    // The RectTransform has to be handed over in the creation options, so that the object has it
    // before the Image is added. The world is a fixture member and outlives the returned pointer's
    // use in the test.
    Engine::Image* MakeImage() {
        Engine::GameObjectOptions options;
        options.transform = std::make_unique<Engine::RectTransform>();
        return world.CreateGameObject("Image", std::move(options))->AddComponent<Engine::Image>();
    }
};

TEST_P(UiGeometryTest, AFillCoversItsShareOfTheRectangleFromItsOrigin) {
    const FillCase& c = GetParam();
    auto* image = MakeImage();
    image->SetType(Engine::ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    const auto polygon = Engine::UiGeometry::FillPolygon(*image);
    EXPECT_NEAR(FanArea(polygon), c.area, 0.002f);
    EXPECT_TRUE(Covers(polygon, c.inside));
    EXPECT_FALSE(Covers(polygon, c.outside));
}

// Radial amounts are shares of the angle, not of the area. For 0.7 of a full turn the uncovered
// part is the lower right quarter, 0.25, plus a sliver of 0.5 * 0.5 * 0.5 * tan(18 degrees) =
// 0.0406, which leaves 0.7094.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiGeometryTest,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
                      FillCase{FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
                      FillCase{FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
                      FillCase{FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
                      // From the bottom, clockwise on the screen: the left side fills first.
                      FillCase{FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.1f, 0.2f}, {0.9f, 0.2f}},
                      FillCase{FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.9f, 0.2f}, {0.1f, 0.2f}},
                      // 252 degrees: past the top to 18 degrees above the right edge's middle.
                      FillCase{FillMethod::Radial360, 0, true, 0.7f, 0.7094f, {0.5f, 0.9f}, {0.9f, 0.2f}},
                      FillCase{FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
                      FillCase{FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.2f}, {0.8f, 0.2f}},
                      FillCase{FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
                      FillCase{FillMethod::Radial90, 0, false, 0.5f, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}}));

TEST(UiGeometryImageTest, EmptyAndFullFillsAndAspectFitting) {
    Engine::World world;
    Engine::GameObjectOptions options;
    options.transform = std::make_unique<Engine::RectTransform>();
    auto* image = world.CreateGameObject("Image", std::move(options))->AddComponent<Engine::Image>();
    image->SetType(Engine::ImageType::Filled);
    image->SetFillAmount(0.0f);
    // An amount of 0 must give no points at all, not a degenerate polygon.
    EXPECT_TRUE(Engine::UiGeometry::FillPolygon(*image).empty());
    image->SetFillAmount(1.0f);
    EXPECT_NEAR(FanArea(Engine::UiGeometry::FillPolygon(*image)), 1.0f, 1e-5f);

    // A 200 x 100 rectangle showing a square sprite with its aspect kept: a centred 100 x 100.
    image->SetType(Engine::ImageType::Simple);
    image->SetPreserveAspect(true);
    Engine::FlatBatch batch;
    // Corners run bottom left, top left, top right, bottom right, so vertex 0 and vertex 2 below
    // are opposite corners.
    const std::array<Engine::Vector3, 4> corners{{{0, 0, 0}, {0, 100, 0}, {200, 100, 0}, {200, 0, 0}}};
    // The 64 x 64 sprite is limited by the height: 100 / 64 scales it to 100 x 100, and the spare
    // 200 - 100 is split evenly, putting the sides at x = 50 and x = 150.
    Engine::UiGeometry::AppendImage(batch, *image, corners, Engine::Color::white(), Vector2(64, 64));
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(batch.vertices[0].position.x, 50.0f);
    EXPECT_FLOAT_EQ(batch.vertices[2].position.x, 150.0f);
    EXPECT_FLOAT_EQ(batch.vertices[2].position.y, 100.0f);
    EXPECT_EQ(batch.indices.size(), 6u);
}

}  // namespace
