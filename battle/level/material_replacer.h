#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// One swap of the material replacer: wherever currentMaterial is drawn, draw newMaterial.
struct MaterialReplacerSettings {
    std::shared_ptr<Engine::Material> currentMaterial;
    std::shared_ptr<Engine::Material> newMaterial;
};

// A tool for authoring castle contents: lists the materials drawn under its object, swaps them
// by a table, and lines its children up in a row. In data the table names materials by asset
// name ("Materials/Stone"); nothing in the game calls it.
class MaterialReplacer final : public Engine::Component {
    BOWFOLK_COMPONENT(MaterialReplacer)

public:
    // Refills the table with one (material, material) pair per material the active mesh
    // renderers draw, each once, in the order first met.
    void Load();
    // Gives every active mesh renderer a new material list in which each material matching the
    // current material of a pair (the first such pair) becomes that pair's new material.
    void Replace();
    // Puts the direct children in a row: child i at local (i × step, 0, 0).
    void PlaceCastles();

    float step() const { return step_; }
    std::vector<MaterialReplacerSettings>& materialReplacerSettings() { return settings_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    float step_ = 50.0f;
    std::vector<MaterialReplacerSettings> settings_;
    // The table as data names it, resolved on Awake.
    std::vector<std::pair<std::string, std::string>> names_;
};

}  // namespace Bowfolk
