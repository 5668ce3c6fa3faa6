#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3_int.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// Authoring data of a scene's visibility grid: its cell divisions and which renderer fell in which
// cell. The game keeps it for the scene files; nothing reads it at run time.
class CullingGrid final : public Engine::Component {
    BOWFOLK_COMPONENT(CullingGrid)

public:
    const Engine::Vector3Int& divisions() const { return divisions_; }
    const std::vector<Engine::Ref<Engine::MeshRenderer>>& renderers() const { return renderers_; }
    const std::vector<bool>& cellsFilled() const { return cellsFilled_; }
    const std::vector<int32_t>& cellIdPerRenderer() const { return cellIdPerRenderer_; }

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("divisions", divisions_);
        v.Field("renderers", renderers_);
        v.Field("cellsFilled", cellsFilled_);
        v.Field("cellIdPerRenderer", cellIdPerRenderer_);
    }

private:
    Engine::Vector3Int divisions_;
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers_;
    std::vector<bool> cellsFilled_;
    std::vector<int32_t> cellIdPerRenderer_;
};

}  // namespace Bowfolk
