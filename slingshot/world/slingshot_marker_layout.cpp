/*
 * Finds places for screen markers on the border of a rectangle. ProjectToEdge turns a direction
 * into the wished border point, and TryPlace keeps that point if it is free or else searches the
 * border for the nearest free one. Nothing is stored between calls: the caller passes in the
 * centres already taken.
 */
#include "slingshot/world/slingshot_marker_layout.h"

#include <cmath>
#include <limits>

namespace SlingshotGame {

namespace {
constexpr float kShortDirection = 0.0001f;
}

Engine::Vector2 SlingshotMarkerLayout::ProjectToEdge(const Engine::Rect& bounds, Engine::Vector2 direction) {
    // Too short a direction has no usable heading, so it becomes straight down. The test is on the
    // squared length, which makes the limit 0.01 units.
    if (direction.x * direction.x + direction.y * direction.y < kShortDirection) direction = {0.0f, -1.0f};
    const float w = bounds.width * 0.5f;
    const float h = bounds.height * 0.5f;
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Scale at which the ray meets the left or right edge; infinity takes a nearly vertical
    // direction out of the choice and avoids dividing by almost zero.
    const float sx = std::abs(direction.x) > kShortDirection ? w / std::abs(direction.x) : infinity;
    const float sy = std::abs(direction.y) > kShortDirection ? h / std::abs(direction.y) : infinity;
    // The smaller scale hits first: in bounds 200 by 100, direction (1, 1) gives 100 and 50, so
    // the point lies 50 right of and 50 above the centre.
    return bounds.center() + direction * std::min(sx, sy);
}

bool SlingshotMarkerLayout::Fits(const Engine::Vector2& point, const Engine::Vector2& size, float gap,
                                 const std::vector<Engine::Vector2>& occupied) {
    // Two markers clash only when they are too close on both axes. With width 210 and gap 12,
    // centres 222 apart in x fit whatever their y.
    for (const Engine::Vector2& c : occupied)
        if (std::abs(point.x - c.x) < size.x + gap && std::abs(point.y - c.y) < size.y + gap) return false;
    return true;
}

bool SlingshotMarkerLayout::TryPlace(const std::vector<Engine::Vector2>& occupied, const Engine::Rect& bounds,
                                     const Engine::Vector2& desired, const Engine::Vector2& size, float gap,
                                     Engine::Vector2& position) {
    if (Fits(desired, size, gap, occupied)) {
        position = desired;
        return true;
    }
    const float perimeter = 2.0f * (bounds.width + bounds.height);
    // About one sample per 8 units of border: a perimeter of 600 gives 75. The minimum of four
    // keeps a tiny or empty rectangle from giving no samples.
    const int samples = std::max(4, static_cast<int>(std::ceil(perimeter * 0.125f)));
    bool found = false;
    float best = 0.0f;
    for (int k = 0; k < samples; ++k) {
        const Engine::Vector2 candidate = PointOnPerimeter(bounds, perimeter * static_cast<float>(k) / samples);
        if (!Fits(candidate, size, gap, occupied)) continue;
        const Engine::Vector2 d = candidate - desired;
        const float distance = d.x * d.x + d.y * d.y;
        // Squared distances are enough for comparing, and a tie keeps the earlier sample.
        if (found && distance >= best) continue;
        found = true;
        best = distance;
        position = candidate;
    }
    return found;
}

Engine::Vector2 SlingshotMarkerLayout::PointOnPerimeter(const Engine::Rect& rect, float d) {
    const Engine::Vector2 min = rect.min();
    const float width = rect.width;
    const float height = rect.height;
    // Walks from the minimum corner along the minimum y edge, up the far side, back along the top
    // and down. In a 200 by 100 rectangle, d = 350 leaves 50 for the top edge, giving x = min.x +
    // 150.
    if (d <= width) return {min.x + d, min.y};
    if (d - width <= height) return {min.x + width, min.y + (d - width)};
    const float top = d - width - height;
    if (top <= width) return {min.x + width - top, min.y + height};
    return {min.x, min.y + height - (top - width)};
}

}  // namespace SlingshotGame
