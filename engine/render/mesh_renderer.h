#pragma once
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// Draws its object's MeshFilter mesh, submesh i with material i (the last material serves the
// rest), lit by the world's directional light.
class MeshRenderer : public Renderer {
    BOWFOLK_COMPONENT(MeshRenderer)

public:
    Bounds bounds() const override;
    void CollectDraws(DrawSink& sink) const override;
};

}  // namespace Engine
