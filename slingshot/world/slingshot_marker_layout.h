#pragma once
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace SlingshotGame {

// Where markers go on the panel's edge rectangle, in the panel's local space: the point in a
// target's direction, or the nearest free point along the edge when that one is taken.
class SlingshotMarkerLayout {
public:
    // The point where the ray from the bounds' centre along `direction` leaves them; a direction
    // too short to point anywhere points down.
    static Engine::Vector2 ProjectToEdge(const Engine::Rect& bounds, Engine::Vector2 direction);
    // `desired` if it is free, else the free sample point of the edge nearest to it.
    static bool TryPlace(const std::vector<Engine::Vector2>& occupied, const Engine::Rect& bounds,
                         const Engine::Vector2& desired, const Engine::Vector2& size, float gap,
                         Engine::Vector2& position);
    // No placed marker closer than a footprint plus the gap on both axes.
    static bool Fits(const Engine::Vector2& point, const Engine::Vector2& size, float gap,
                     const std::vector<Engine::Vector2>& occupied);
    // The point `distance` along the rectangle's edge from its minimum corner, anticlockwise.
    static Engine::Vector2 PointOnPerimeter(const Engine::Rect& rect, float distance);
};

}  // namespace SlingshotGame
