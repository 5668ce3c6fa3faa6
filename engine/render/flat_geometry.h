#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

class Camera;
class Material;

// One corner of flat geometry, in world space.
struct FlatVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// Unlit triangles in world space with one texture: sprites, lines, trails, particle stand-ins.
struct FlatBatch {
    // Asset name of the texture; empty draws the vertex colours alone.
    std::string texture;
    // Multiplies the vertex colours when set (a renderer's material); must outlive the frame.
    const Material* material = nullptr;
    std::vector<FlatVertex> vertices;
    std::vector<uint32_t> indices;
    // Flat geometry draws with the transparent queue: lower sorting orders first, then far to near.
    int sortingOrder = 0;
    float depth = 0.0f;

    bool empty() const { return indices.empty(); }
};

// Something that draws flat geometry without being a Renderer (particle systems, trails).
// It adds itself to the world's RenderRegistry while enabled.
class IFlatGeometrySource {
public:
    virtual ~IFlatGeometrySource() = default;
    // Layer of the object, for the camera's culling mask.
    virtual int flatGeometryLayer() const = 0;
    virtual void AppendFlatGeometry(const Camera& camera, std::vector<FlatBatch>& out) const = 0;
};

// Builders of flat shapes.
class FlatGeometry {
public:
    // A quad over four corners (bottom-left, top-left, top-right, bottom-right) with UVs 0..1
    // (flipped per axis when asked).
    static void AppendQuad(FlatBatch& batch, const std::array<Vector3, 4>& corners, const Color& color,
                           bool flipX = false, bool flipY = false);
    // A square of `size` facing the camera (right and up are the camera's axes), turned by
    // `rotationDegrees` about the view direction: the particle stand-in.
    static void AppendBillboard(FlatBatch& batch, const Vector3& center, float size, float rotationDegrees,
                                const Color& color, const Vector3& cameraRight, const Vector3& cameraUp);
    // A strip through the points, as wide as given at each point (one width and colour per point),
    // turned to face the viewer at `eye`; `loop` joins the last point to the first.
    static void AppendLine(FlatBatch& batch, std::span<const Vector3> points, std::span<const float> widths,
                           std::span<const Color> colors, const Vector3& eye, bool loop);
};

}  // namespace Engine
