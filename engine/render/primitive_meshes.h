#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace Engine {

// The built-in shapes, with the sizes scenes are laid out for: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across along y, a 10 x 10 plane facing up
// and a unit quad facing -z.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Builds the built-in meshes. Front faces wind clockwise as the viewer sees them, so the cross
// product of a triangle's edges points out of the shape.
class PrimitiveMeshes {
public:
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad" (the names data uses).
    static std::optional<PrimitiveType> FromName(std::string_view name);
    static std::string_view Name(PrimitiveType type);

    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int longitudes = 24, int latitudes = 16);
    static std::shared_ptr<Mesh> Capsule(int longitudes = 24, int latitudes = 16);
    static std::shared_ptr<Mesh> Cylinder(int longitudes = 24);
    static std::shared_ptr<Mesh> Plane(int cells = 10);
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace Engine
