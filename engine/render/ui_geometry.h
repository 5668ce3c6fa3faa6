#pragma once
#include <array>
#include <optional>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/flat_geometry.h"

namespace Engine {

class Image;

// Turns UI images into triangles over their world corners (bottom-left, top-left, top-right,
// bottom-right): simple and filled images (horizontal, vertical and the radial fills), with
// the sprite stretched over the rectangle, or fitted inside it when the image keeps its aspect.
// Sliced and tiled images draw stretched: sprites carry no border data here.
class UiGeometry {
public:
    // `textureSize` is the sprite's size in pixels when known (for preserveAspect).
    static void AppendImage(FlatBatch& batch, const Image& image, const std::array<Vector3, 4>& corners,
                            const Color& color, std::optional<Vector2> textureSize = std::nullopt);
    // The part of the unit square a fill covers, as a polygon around the fill's centre (the first
    // point); empty when nothing shows. Simple images give the four corners.
    static std::vector<Vector2> FillPolygon(const Image& image);
};

}  // namespace Engine
