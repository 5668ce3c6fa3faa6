#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_meshes.h"

namespace Engine {

// The world's meshes and materials by name: the built-in shapes ("Cube", "Sphere", ...) shared by
// every filter that names them, meshes from data ("Meshes/Tower" is Meshes/Tower.json in the
// asset store), and materials from data ("Materials/Stone"). Each is read once and shared.
class RenderAssets : public WorldSystem {
public:
    explicit RenderAssets(World& world);

    std::shared_ptr<Mesh> BuiltinMesh(PrimitiveType type);
    // A built-in shape's name or a data mesh's asset name; null after one error line when
    // neither (each missing name is reported once).
    std::shared_ptr<Mesh> LoadMesh(std::string_view name);
    // A data material by asset name; null after one error line when missing or broken.
    std::shared_ptr<Material> LoadMaterial(std::string_view name);
    // The grey-white material renderers draw with when they have none.
    const std::shared_ptr<Material>& defaultMaterial() const { return defaultMaterial_; }

private:
    World& world_;
    std::map<PrimitiveType, std::shared_ptr<Mesh>> builtins_;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::shared_ptr<Material> defaultMaterial_;
};

}  // namespace Engine
