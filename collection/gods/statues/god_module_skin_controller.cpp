/*
 * Puts one god's material on the module's renderers and then has the combined mesh builder above
 * it rebuild. Enabling the component applies the selected god's material, while an upgrade in the
 * shop applies the upgraded god's. Both paths end in ApplyMaterial, whose index counts through the
 * material list, so that list must follow the order of the gods' collection. Materials are loaded
 * on first use and kept in a list parallel to their names.
 */
#include "collection/gods/statues/god_module_skin_controller.h"

#include "battle/units/destruction/combined_mesh_proxy_runtime_builder.h"
#include "collection/gods/god_level_access.h"
#include "collection/gods/gods_shop.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

void GodModuleSkinController::Inject(Engine::Injector& injector) {
    Use(injector.TryGet<GodLevelAccess>(), injector.TryGet<GodsShop>(),
        injector.TryGet<GodsCollectionInstance>());
}

void GodModuleSkinController::Use(std::shared_ptr<GodLevelAccess> levels, std::shared_ptr<GodsShop> shop,
                                  std::shared_ptr<GodsCollectionInstance> gods) {
    levels_ = std::move(levels);
    shop_ = std::move(shop);
    gods_ = std::move(gods);
    // Subscribe does nothing while connected, so the connection to the previous shop has to go
    // first. A disabled component subscribes later, in OnEnable.
    upgraded_.Disconnect();
    if (isActiveAndEnabled()) Subscribe();
}

void GodModuleSkinController::Subscribe() {
    if (!shop_ || upgraded_.connected()) return;
    // An upgrade shows in the upgraded god's colours.
    upgraded_ = shop_->UpgradeSucceededEvent().Subscribe([this](const Thornvale::Bowfolk::GodAsset& god) {
        const auto collection = gods_ ? gods_->S() : nullptr;
        // Without a collection the index is -1, which ApplyMaterial ignores, so the current
        // colours stay.
        ApplyMaterial(collection ? collection->GetIndexByAsset(&god) : -1);
    });
}

void GodModuleSkinController::OnEnable() {
    // Upgrades are not followed while disabled, so the colours are brought up to the selected god
    // here.
    Refresh();
    Subscribe();
}

void GodModuleSkinController::OnDisable() {
    upgraded_.Disconnect();
}

void GodModuleSkinController::Configure(std::vector<std::string> godMaterials,
                                        std::vector<Engine::MeshRenderer*> renderers) {
    godMaterials_ = std::move(godMaterials);
    // MaterialAt notices a new list only by its length, so without this a list of equal length
    // would keep giving the old materials.
    loaded_.clear();
    renderers_.clear();
    for (Engine::MeshRenderer* renderer : renderers)
        if (renderer) renderers_.emplace_back(renderer);
}

void GodModuleSkinController::Refresh() {
    ApplyMaterial(levels_ ? levels_->GetSelectedGodIndex() : -1);
}

std::shared_ptr<Engine::Material> GodModuleSkinController::MaterialAt(size_t index) {
    // Also sizes the cache for names read through Visit. An empty slot means not loaded yet or
    // failed to load, so a failed load is tried again at the next request. The index must already
    // be in range.
    if (loaded_.size() != godMaterials_.size()) loaded_.assign(godMaterials_.size(), nullptr);
    if (!loaded_[index])
        loaded_[index] = world().GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial(godMaterials_[index]);
    return loaded_[index];
}

void GodModuleSkinController::ApplyMaterial(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= godMaterials_.size()) return;
    std::shared_ptr<Engine::Material> material = MaterialAt(static_cast<size_t>(index));
    if (!material) return;
    for (const Engine::Ref<Engine::MeshRenderer>& renderer : renderers_)
        if (Engine::MeshRenderer* r = renderer.Get()) r->SetSharedMaterial(material);
    // Comes after the loop, so the rebuild finds the new material on the renderers.
    if (auto* builder = gameObject().GetComponentInParent<CombinedMeshProxyRuntimeBuilder>(true))
        builder->Rebuild();
}

void GodModuleSkinController::Visit(Engine::FieldVisitor& v) {
    v.Field("_godMaterials", godMaterials_);
    v.Field("_renderers", renderers_);
}

}  // namespace Bowfolk
