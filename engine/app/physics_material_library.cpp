/*
 * Turns a material's asset name into a shared PhysicsMaterial. Load looks in its map first and
 * otherwise reads the JSON asset, fills a new material through its setters and stores the result.
 * Failures are stored as well.
 */
#include "engine/app/physics_material_library.h"

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Engine {

namespace {

// The numbers have to agree with PhysicsMaterialCombine, since VisitCombine casts between the two.
inline constexpr EnumEntry kCombineNames[] = {
    {"Average", 0}, {"Minimum", 1}, {"Multiply", 2}, {"Maximum", 3}};

void VisitCombine(FieldVisitor& v, std::string_view name, PhysicsMaterialCombine& mode) {
    // Enum works on a 64-bit number, so the mode is widened for the call and cast back after it.
    int64_t value = static_cast<int64_t>(mode);
    v.Enum(name, value, {"PhysicsMaterialCombine", kCombineNames, 0, 3});
    mode = static_cast<PhysicsMaterialCombine>(value);
}

}  // namespace

std::shared_ptr<PhysicsMaterial> PhysicsMaterialLibrary::Load(std::string_view name) {
    // A stored null counts as a hit, so an asset that failed is neither read nor reported again.
    if (auto it = materials_.find(name); it != materials_.end()) return it->second;
    std::shared_ptr<PhysicsMaterial> material;
    const JsonAsset asset = world_->GetOrCreateSystem<AssetStore>().ReadJson(name);
    if (!asset) {
        Log::Error("[PhysicsMaterialLibrary] Physics material {} cannot be read: {}", name, asset.error);
    } else {
        material = std::make_shared<PhysicsMaterial>(std::string(name));
        // The locals start from the new material's own values, so a field the reader leaves alone
        // keeps its default.
        float dynamicFriction = material->dynamicFriction();
        float staticFriction = material->staticFriction();
        float bounciness = material->bounciness();
        PhysicsMaterialCombine friction = material->frictionCombine();
        PhysicsMaterialCombine bounce = material->bounceCombine();
        JsonReader reader(*asset.document, {asset.file});
        reader.Float("dynamicFriction", dynamicFriction, nullptr);
        reader.Float("staticFriction", staticFriction, nullptr);
        reader.Float("bounciness", bounciness, nullptr);
        VisitCombine(reader, "frictionCombine", friction);
        VisitCombine(reader, "bounceCombine", bounce);
        material->SetDynamicFriction(dynamicFriction);
        material->SetStaticFriction(staticFriction);
        material->SetBounciness(bounciness);
        material->SetFrictionCombine(friction);
        material->SetBounceCombine(bounce);
    }
    // Runs on failure too, with a null material.
    materials_.emplace(std::string(name), material);
    return material;
}

}  // namespace Engine
