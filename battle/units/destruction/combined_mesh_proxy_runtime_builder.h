#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_combiner.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class GameObject;
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace Bowfolk {

// Sits on a castle module: merges its pieces' meshes into one mesh with one submesh per material,
// switches the pieces' renderers off and shows the merge on a proxy child that hands back to the
// pieces at the first break. It owns every mesh it makes.
class CombinedMeshProxyRuntimeBuilder final : public Engine::Component {
    BOWFOLK_COMPONENT(CombinedMeshProxyRuntimeBuilder)

public:
    // Up to this many vertices a merged mesh keeps 16-bit indices; one more switches it to 32-bit.
    static constexpr size_t kMaxSixteenBitVertices = 65000;

    // Merges the renderers under this object (inactive ones included) and makes the proxy.
    void Build();
    // Removes the proxy and the meshes, turns the pieces' renderers on again and builds anew (after
    // the module's materials changed).
    void Rebuild();
    // Vertices the entries will bring into a merged mesh.
    static size_t TotalVertexCount(const std::vector<Engine::CombineInstance>& entries) {
        return Engine::MeshCombiner::TotalVertexCount(entries);
    }

    bool built() const { return _built; }
    const std::vector<std::shared_ptr<Engine::Mesh>>& builtMeshes() const { return _builtMeshes; }
    // The proxy object made by the last build; null when none.
    Engine::GameObject* proxyObject() const { return _proxyGo.Get(); }
    const std::vector<Engine::Ref<Engine::MeshRenderer>>& disabledRenderers() const {
        return _disabledRenderers;
    }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void DestroyBuiltMeshes();

    bool _built = false;
    std::vector<std::shared_ptr<Engine::Mesh>> _builtMeshes;
    Engine::Ref<Engine::GameObject> _proxyGo;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _disabledRenderers;
};

}  // namespace Bowfolk
