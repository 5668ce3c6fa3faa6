/*
 * Swaps the materials drawn by the active, enabled mesh renderers under one object through a table
 * of pairs, and can space that object's children along x. In data the table is pairs of names:
 * Visit reads them and Awake resolves them to materials, so a table from data takes effect only
 * after Awake. Load instead rebuilds the table from what is drawn, and the second half of its
 * pairs can be edited before Replace applies them.
 */
#include "battle/level/material_replacer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {

std::vector<Engine::MeshRenderer*> ActiveMeshRenderers(const Engine::GameObject& root) {
    std::vector<Engine::MeshRenderer*> out;
    for (Engine::MeshRenderer* renderer : root.GetComponentsInChildren<Engine::MeshRenderer>(false))
        if (renderer->enabled()) out.push_back(renderer);
    return out;
}

// One table row as data writes it.
struct NamedPair {
    std::string currentMaterial;
    std::string newMaterial;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("currentMaterial", currentMaterial);
        v.Field("newMaterial", newMaterial);
    }
};

}  // namespace

void MaterialReplacer::Awake() {
    // With no names read from data the table is left as it is, so pairs filled in by code survive
    // Awake.
    if (names_.empty()) return;
    auto& assets = world().GetOrCreateSystem<Engine::RenderAssets>();
    settings_.clear();
    // An empty name becomes a null material, so a row with an empty current name matches empty
    // slots in Replace.
    for (const auto& [current, replacement] : names_)
        settings_.push_back({current.empty() ? nullptr : assets.LoadMaterial(current),
                             replacement.empty() ? nullptr : assets.LoadMaterial(replacement)});
}

void MaterialReplacer::Load() {
    settings_.clear();
    std::vector<const Engine::Material*> seen;
    for (Engine::MeshRenderer* renderer : ActiveMeshRenderers(gameObject()))
        for (const std::shared_ptr<Engine::Material>& material : renderer->sharedMaterials()) {
            // Compared by pointer: two distinct materials with the same name get a row each.
            if (std::find(seen.begin(), seen.end(), material.get()) != seen.end()) continue;
            seen.push_back(material.get());
            // Mapped to itself, so Replace changes nothing until newMaterial is edited.
            settings_.push_back({material, material});
        }
}

void MaterialReplacer::Replace() {
    for (Engine::MeshRenderer* renderer : ActiveMeshRenderers(gameObject())) {
        std::vector<std::shared_ptr<Engine::Material>> materials = renderer->sharedMaterials();
        for (std::shared_ptr<Engine::Material>& material : materials) {
            // Each slot is looked up once, so pairs do not chain: with A to B and B to C, a slot
            // holding A ends as B.
            const auto pair = std::find_if(settings_.begin(), settings_.end(),
                                           [&](const auto& s) { return s.currentMaterial == material; });
            if (pair != settings_.end()) material = pair->newMaterial;
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
}

void MaterialReplacer::PlaceCastles() {
    // With the default step of 50, three children stand at x 0, 50 and 100; their local y and z
    // become 0.
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->SetLocalPosition({static_cast<float>(i) * step_, 0.0f, 0.0f});
}

void MaterialReplacer::Visit(Engine::FieldVisitor& v) {
    v.Field("step", step_);
    std::vector<NamedPair> rows;
    // Written from the resolved table, not from names_; a null material is written as an empty
    // name, which Awake turns back into null.
    if (!v.IsReading())
        for (const auto& s : settings_)
            rows.push_back({s.currentMaterial ? s.currentMaterial->name() : std::string(),
                            s.newMaterial ? s.newMaterial->name() : std::string()});
    v.Field("materialReplacerSettings", rows);
    if (v.IsReading()) {
        names_.clear();
        for (const NamedPair& row : rows) names_.emplace_back(row.currentMaterial, row.newMaterial);
    }
}

}  // namespace Bowfolk
