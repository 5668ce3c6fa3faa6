/*
 * Manages a renderer's materials, its entry in the render registry and its visibility test.
 * ownCopy_ runs parallel to materials_ and marks the slots that hold a private copy; the setters
 * clear the mark, and material() and materials() copy every unmarked slot first, so edits do not
 * reach other renderers. Inline materials read by Visit win over the names that Awake resolves.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_math.h"
#include "engine/render/render_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // No slot may hold null, because MakeOwnCopies and Visit dereference each one.
    std::erase(materials, nullptr);
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), false);
}

// Replaces only the first slot and keeps the others; null clears them all.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (!material) {
        SetSharedMaterials({});
        return;
    }
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownCopy_.assign(1, false);
    } else {
        materials_.front() = std::move(material);
        ownCopy_.front() = false;
    }
}

void Renderer::MakeOwnCopies() {
    // material() returns the first slot, so an empty list gets a fresh material, marked as own.
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
        ownCopy_.assign(1, true);
    }
    for (size_t i = 0; i < materials_.size(); ++i) {
        // A slot copied before is kept, so repeated calls give the same material with its earlier
        // edits.
        if (ownCopy_[i]) continue;
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->SetName(copy->name() + " (Instance)");
        materials_[i] = std::move(copy);
        ownCopy_[i] = true;
    }
}

Material& Renderer::material() {
    MakeOwnCopies();
    return *materials_.front();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    MakeOwnCopies();
    return materials_;
}

const Material* Renderer::MaterialFor(int subMesh) const {
    if (materials_.empty()) return nullptr;
    // With 2 materials, submesh 5 gives min(5, 1) = 1; a negative index counts as 0.
    const size_t i = std::min(static_cast<size_t>(std::max(subMesh, 0)), materials_.size() - 1);
    return materials_[i].get();
}

void Renderer::Visit(FieldVisitor& v) {
    std::vector<Material> inline_;
    if (!v.IsReading())
        for (const auto& m : materials_) inline_.push_back(*m);
    v.Field("materials", inline_);
    v.Field("materialNames", materialNames_);
    v.Field("sortingOrder", sortingOrder_);
    if (!v.IsReading()) return;
    std::vector<std::shared_ptr<Material>> read;
    for (auto& m : inline_) read.push_back(std::make_shared<Material>(std::move(m)));
    // An empty list clears the materials only when the field is present in the data; if it is
    // absent, those already set stay.
    if (!read.empty() || v.Peek("materials") == FieldPresence::Present) SetSharedMaterials(std::move(read));
}

void Renderer::Awake() {
    ResolveMaterialNames();
}

void Renderer::ResolveMaterialNames() {
    // Named data materials stand in when no inline ones were given.
    if (!materials_.empty() || materialNames_.empty()) return;
    auto& assets = world().GetOrCreateSystem<RenderAssets>();
    std::vector<std::shared_ptr<Material>> loaded;
    for (const auto& name : materialNames_)
        loaded.push_back(name.empty() ? nullptr : assets.LoadMaterial(name));
    // Names that are empty or failed to load are null here and get dropped.
    SetSharedMaterials(std::move(loaded));
}

void Renderer::OnEnable() {
    world().GetOrCreateSystem<RenderRegistry>().Add(this);
}

void Renderer::OnDisable() {
    // Does not create a registry just to remove something from it.
    if (auto* registry = world().TryGetSystem<RenderRegistry>()) registry->Remove(this);
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    const int layer = gameObject().layer();
    // The mask has 32 bits, and shifting by a layer outside 0 to 31 would be undefined.
    if (layer < 0 || layer >= 32) return false;
    for (Camera* camera : Camera::allCameras(world())) {
        if (!camera || (static_cast<uint32_t>(camera->cullingMask()) >> layer & 1u) == 0) continue;
        // Without culling, a camera whose mask includes the layer is enough.
        if (!cullable()) return true;
        const Frustum frustum =
            RenderMath::FrustumOf(camera->projectionMatrix() * camera->worldToCameraMatrix());
        if (frustum.Intersects(bounds())) return true;
    }
    return false;
}

}  // namespace Engine
