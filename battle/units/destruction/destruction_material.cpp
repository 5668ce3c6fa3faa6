/*
 * Reads material settings from JSON assets and shares one object per name within a world. Load
 * asks a world system, whose map answers names it has seen and reads the asset for new ones.
 */
#include "battle/units/destruction/destruction_material.h"

#include <map>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Bowfolk {

namespace {

// Materials read so far in one world, by asset name (null for those that failed).
class DestructionMaterialLibrary final : public Engine::WorldSystem {
public:
    explicit DestructionMaterialLibrary(Engine::World& world) : world_(&world) {}

    std::shared_ptr<const DestructionMaterial> Get(std::string_view name) {
        if (auto it = materials_.find(name); it != materials_.end()) return it->second;
        std::shared_ptr<DestructionMaterial> material;
        const Engine::JsonAsset asset = world_->GetOrCreateSystem<Engine::AssetStore>().ReadJson(name);
        if (!asset) {
            Engine::Log::Error("[DestructionMaterial] {}: {}", asset.file, asset.error);
        } else {
            material = std::make_shared<DestructionMaterial>();
            Engine::JsonReaderOptions options;
            options.context = asset.file;
            Engine::JsonReader reader(*asset.document, options);
            material->Visit(reader);
            // Visit reads no name field, so the name is filled in here and is the asset name that
            // was asked for.
            material->name = std::string(name);
        }
        // Failures are stored too, as null, and the lookup at the top then finds them like any
        // other entry. The key is copied into a string because the view may not outlive the call.
        return materials_.emplace(std::string(name), std::move(material)).first->second;
    }

private:
    Engine::World* world_;
    // The transparent comparator lets find take a string_view directly, so a repeated request
    // builds no temporary string.
    std::map<std::string, std::shared_ptr<const DestructionMaterial>, std::less<>> materials_;
};

}  // namespace

void DestructionMaterial::Visit(Engine::FieldVisitor& v) {
    v.Field("density", density);
    v.Field("pieceDensity", pieceDensity);
    v.Field("breakLayers", breakLayers);
    v.Field("brokenPiecesLayer", brokenPiecesLayer);
    v.Field("breakThreshold", breakThreshold);
    v.Field("damageResistance", damageResistance);
    v.Field("breakRadiusImpulse", breakRadiusImpulse);
    v.Field("fadeOutTime", fadeOutTime);
}

std::shared_ptr<const DestructionMaterial> DestructionMaterial::Load(Engine::World& world,
                                                                     std::string_view name) {
    // Returns before the library is created or the asset store is asked, so nothing is logged or
    // remembered for it.
    if (name.empty()) return nullptr;
    return world.GetOrCreateSystem<DestructionMaterialLibrary>().Get(name);
}

}  // namespace Bowfolk
