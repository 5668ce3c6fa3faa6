/*
 * Hands out shared meshes and materials by name, building or reading each on first request and
 * returning the cached pointer afterwards. A mesh name is tried as a built-in shape first, so a
 * data mesh with such a name is not reached; then come the cache and the asset store. Data assets
 * fill their object through Visit with a JSON reader.
 */
#include "engine/render/render_assets.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Engine {

RenderAssets::RenderAssets(World& world)
    : world_(world), defaultMaterial_(std::make_shared<Material>("Default-Material")) {}

std::shared_ptr<Mesh> RenderAssets::BuiltinMesh(PrimitiveType type) {
    auto& slot = builtins_[type];
    if (!slot) slot = PrimitiveMeshes::Create(type);
    return slot;
}

std::shared_ptr<Mesh> RenderAssets::LoadMesh(std::string_view name) {
    if (auto type = PrimitiveMeshes::FromName(name)) return BuiltinMesh(*type);
    // std::less<> in the map type lets find take the string_view without building a string.
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    const JsonAsset asset = world_.GetOrCreateSystem<AssetStore>().ReadJson(name);
    if (!asset) {
        Log::Error("[RenderAssets] Mesh {} cannot be read: {}", name, asset.error);
    } else {
        mesh = std::make_shared<Mesh>(std::string(name));
        JsonReader reader(*asset.document, {asset.file});
        mesh->Visit(reader);
        if (mesh->vertices().empty()) Log::Warning("[RenderAssets] Mesh {} has no vertices", name);
    }
    // A failed read is stored too, as null, so later calls return null without reading or logging
    // again.
    meshes_.emplace(std::string(name), mesh);
    return mesh;
}

std::shared_ptr<Material> RenderAssets::LoadMaterial(std::string_view name) {
    if (auto it = materials_.find(name); it != materials_.end()) return it->second;
    std::shared_ptr<Material> material;
    const JsonAsset asset = world_.GetOrCreateSystem<AssetStore>().ReadJson(name);
    if (!asset) {
        Log::Error("[RenderAssets] Material {} cannot be read: {}", name, asset.error);
    } else {
        material = std::make_shared<Material>(std::string(name));
        JsonReader reader(*asset.document, {asset.file});
        material->Visit(reader);
    }
    // Null is remembered here as well, as for meshes.
    materials_.emplace(std::string(name), material);
    return material;
}

}  // namespace Engine
