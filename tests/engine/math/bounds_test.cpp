/*
 * Checks the box and rectangle types: their corners, growth, containment, overlap and ray hits.
 * The types differ at their edges, and the tests pin this down: Bounds counts its faces as inside
 * and as touching, while Rect, RectInt and BoundsInt leave out the maximum edge. Expected values
 * are exact where the arithmetic is, and otherwise compared within a small tolerance.
 */
#include "engine/math/bounds.h"

#include <gtest/gtest.h>

#include "engine/math/bounds_int.h"
#include "engine/math/rect.h"
#include "engine/math/rect_int.h"
#include "tests/engine/math/math_test_helpers.h"

using Engine::Bounds;
using Engine::Ray;
using Engine::Vector3;
using MathTest::Near;

namespace {

TEST(Bounds, CentreExtentsMinMax) {
    // The arguments are the centre and the full size, so each side lies half a size away: 1 - 1, 2
    // - 2 and 3 - 3 give the zero minimum.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents(), Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    b.SetMinMax({-1, -1, -1}, {1, 3, 5});
    EXPECT_EQ(b.center(), Vector3(0, 1, 2));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    // The amount is added to the whole size, so each face moves out by 1 and the centre stays.
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(4, 6, 8));
    EXPECT_EQ(b.center(), Vector3(0, 1, 2));
}

TEST(Bounds, EncapsulateGrowsToCoverPointsAndBoxes) {
    // A box of size zero still covers its centre, so the origin stays part of the box as it grows.
    Bounds b({0, 0, 0}, {0, 0, 0});
    b.Encapsulate(Vector3(2, -1, 0));
    b.Encapsulate(Vector3(-1, 3, 1));
    EXPECT_EQ(b.min(), Vector3(-1, -1, 0));
    EXPECT_EQ(b.max(), Vector3(2, 3, 1));
    // This box reaches from (9, -1, -1) to (11, 1, 1), so it moves only the lowest z and the
    // highest x.
    b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(11, 3, 1));
    // A box already inside changes nothing.
    const Bounds before = b;
    b.Encapsulate(Bounds({0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(b, before);
}

TEST(Bounds, ContainsIntersectsAndClosestPoint) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    const std::pair<Vector3, bool> points[] = {{{0, 0, 0}, true},
                                               {{1, 1, 1}, true},
                                               {{1.001f, 0, 0}, false},
                                               {{0, -1, 0}, true},
                                               {{0, 0, -2}, false}};
    for (const auto& [p, inside] : points) EXPECT_EQ(b.Contains(p), inside) << MathTest::Str(p);
    const std::pair<Bounds, bool> boxes[] = {
        {Bounds({1.5f, 0, 0}, {1, 1, 1}), true},                                             // overlapping
        {Bounds({2, 0, 0}, {2, 2, 2}), true},                                                // touching faces
        {Bounds({2.01f, 0, 0}, {2, 2, 2}), false}, {Bounds({0, 0, 0}, {10, 10, 10}), true},  // containing
        {Bounds({0, 5, 0}, {1, 1, 1}), false},
    };
    // Asked both ways round, since the answer must not depend on which box is the caller.
    for (const auto& [other, hit] : boxes) {
        EXPECT_EQ(b.Intersects(other), hit) << MathTest::Str(other.center());
        EXPECT_EQ(other.Intersects(b), hit);
    }
    // Each axis is clamped to -1..1 by itself: 5 becomes 1, 0.5 stays and -3 becomes -1. A point
    // inside is its own closest point.
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(b.ClosestPoint({0.2f, 0.3f, 0.4f}), Vector3(0.2f, 0.3f, 0.4f));
    // The nearest face is at x = 1, 2 away, and the result is the square of that.
    EXPECT_NEAR(b.SqrDistance({3, 0, 0}), 4.0f, 1e-6f);
}

TEST(Bounds, IntersectRay) {
    const Bounds b({0, 0, 5}, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // The box spans 4 to 6 in z. The last ray reaches the edge at (-1, 0, 4) after 2 units on both
    // x and z, so the distance is the true length 2√2 and not a multiple of the unnormalised
    // direction.
    const Case cases[] = {
        {Ray({0, 0, 0}, {0, 0, 1}), true, 4.0f},
        {Ray({0, 0, 0}, {0, 0, -1}), false, 0},  // box behind
        {Ray({0, 3, 0}, {0, 0, 1}), false, 0},   // passes above
        {Ray({-5, 0, 5}, {1, 0, 0}), true, 4.0f},
        {Ray({0, 0, 5}, {1, 0, 0}), true, -1.0f},  // starts inside: entry is behind the origin
        {Ray({-3, 0, 2}, {1, 0, 1}), true, 2.0f * std::sqrt(2.0f)},  // enters through an edge
    };
    for (const Case& c : cases) {
        // No case expects -100, so a hit that leaves the distance unset fails.
        float d = -100.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit) << MathTest::Str(c.ray.origin());
        if (c.hit) {
            EXPECT_NEAR(d, c.distance, 1e-4f) << MathTest::Str(c.ray.origin());
        }
    }
}

TEST(Rect, EdgesContainmentAndOverlap) {
    Engine::Rect r(1, 2, 4, 3);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.center(), Engine::Vector2(3, 3.5f));
    EXPECT_TRUE(r.Contains(Engine::Vector2(1, 2)));
    EXPECT_FALSE(r.Contains(Engine::Vector2(5, 2)));  // max edge exclusive
    // The rectangles share the square from 4 to 5 on both axes. The next one starts exactly at
    // xMax, which is no overlap here, unlike touching Bounds.
    EXPECT_TRUE(r.Overlaps({4, 4, 2, 2}));
    EXPECT_FALSE(r.Overlaps({5, 2, 2, 2}));  // touching only
    r.SetXMin(0);
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.width, 5.0f);  // right edge stayed at 5
    EXPECT_EQ(Engine::Rect::MinMaxRect(1, 1, 3, 4), Engine::Rect(1, 1, 2, 3));

    // The loop tries 16 cells around the rectangle, and only those with x and y of 0 or 1 count.
    const Engine::RectInt ri(0, 0, 2, 2);
    int cells = 0;
    for (int x = -1; x <= 2; ++x)
        for (int y = -1; y <= 2; ++y) cells += ri.Contains({x, y}) ? 1 : 0;
    EXPECT_EQ(cells, 4);

    // The first argument is the minimum corner here, not the centre as in Bounds, so the maximum
    // is simply the size and the centre can fall on halves.
    const Engine::BoundsInt bi({0, 0, 0}, {2, 3, 1});
    EXPECT_TRUE(bi.Contains({1, 2, 0}));
    EXPECT_FALSE(bi.Contains({2, 0, 0}));
    EXPECT_EQ(bi.max(), Engine::Vector3Int(2, 3, 1));
    EXPECT_TRUE(Near(bi.center(), {1, 1.5f, 0.5f}));
}

}  // namespace
