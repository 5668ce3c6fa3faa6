#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"

namespace Engine {

class DrawSink;

// Base of the components that put something in the world's picture (mesh, sprite and line
// renderers). It holds the materials, shared by default: material() gives this renderer its own
// copy on first use, so a colour the game sets on it stays on this object. Enabled renderers are
// listed in the world's RenderRegistry; the backend asks each for its draws every frame, so the
// game builds renderers the same way with or without a window.
class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material; null when there is none.
    std::shared_ptr<Material> sharedMaterial() const {
        return materials_.empty() ? nullptr : materials_.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own first material, copied from the shared one (or made) on first use.
    Material& material();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();
    // The material submesh i draws with: the last one serves the submeshes past the list.
    const Material* MaterialFor(int subMesh) const;

    // Draws later than lower orders within the transparent pass (sprites, lines).
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Loads the named data materials now when no materials are set (waking does it; a parent woken
    // first that gathers its children's materials calls it).
    void ResolveMaterialNames();

    // World-space box around what it draws; empty (zero size at the origin) when nothing.
    virtual Bounds bounds() const = 0;
    // False when bounds() cannot be trusted for culling (lines in world space follow their points).
    virtual bool cullable() const { return true; }
    // Hands this frame's draws for the sink's camera.
    virtual void CollectDraws(DrawSink& sink) const = 0;

    // Whether some enabled camera of the world that draws this object's layer has it in view now:
    // active and enabled, and its box inside the camera's view volume (a renderer that is never
    // culled counts as in view). The same test the picture uses to skip what it cannot see.
    bool isVisible() const;

    // Data: "materials" (inline descriptions) and "materialNames" (data materials by asset name,
    // used when there are no inline ones), "sortingOrder".
    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeOwnCopies();

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::string> materialNames_;
    std::vector<bool> ownCopy_;
    int sortingOrder_ = 0;
};

}  // namespace Engine
