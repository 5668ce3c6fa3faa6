/*
 * Builds a module's merged picture on its first enabling. Build gathers the usable submeshes below
 * the module, groups them by material, merges each group into a mesh of its own and joins those
 * into the final mesh. It then switches off the renderers it took from and puts the result on a
 * new child, whose CombinedMeshProxy gets the same renderers and the break sources. Rebuild undoes
 * all this before it calls Build again. The meshes, the proxy reference and the list of disabled
 * renderers are kept between calls for that purpose.
 */
#include "battle/units/destruction/combined_mesh_proxy_runtime_builder.h"

#include <string>

#include "battle/units/destruction/combined_mesh_proxy.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_math.h"

namespace Bowfolk {
namespace {

// The parts drawn with one material, in the order the renderers gave them.
struct MaterialEntries {
    std::shared_ptr<Engine::Material> material;
    std::vector<Engine::CombineInstance> entries;
};

std::shared_ptr<Engine::Mesh> NewMesh(std::string name, const std::vector<Engine::CombineInstance>& entries) {
    auto mesh = std::make_shared<Engine::Mesh>(std::move(name));
    // The index width has to suit the vertices about to come in: 65000 in total stay with 16 bits,
    // 65001 go to 32. It is chosen here, before the caller combines anything into the mesh.
    if (CombinedMeshProxyRuntimeBuilder::TotalVertexCount(entries) >
        CombinedMeshProxyRuntimeBuilder::kMaxSixteenBitVertices)
        mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
    return mesh;
}

}  // namespace

void CombinedMeshProxyRuntimeBuilder::OnEnable() {
    if (!_built) Build();
}

void CombinedMeshProxyRuntimeBuilder::OnDestroy() {
    DestroyBuiltMeshes();
}

void CombinedMeshProxyRuntimeBuilder::Build() {
    const std::string& name = gameObject().name();
    // Set ahead of the early returns, so a module with nothing to merge is not searched again at
    // every enabling; only Rebuild clears the flag.
    _built = true;
    const std::vector<Engine::MeshRenderer*> renderers =
        gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true);
    if (renderers.empty()) {
        Engine::Log::Warning("[CombinedMeshProxyRuntimeBuilder] '{}' has no MeshRenderers in children.",
                             name);
        return;
    }

    // Vertices are merged in the module's own space. The proxy later hangs under the module with
    // an identity local pose, so the merged pieces appear exactly where the originals stand.
    const Engine::Matrix4x4 worldToLocal = Engine::RenderMath::LocalToWorld(transform()).inverse();
    std::vector<MaterialEntries> byMaterial;
    std::vector<Engine::Ref<Engine::MeshRenderer>> combined;
    for (Engine::MeshRenderer* renderer : renderers) {
        // A proxy's mesh already merges pieces found here; taking it in would draw them twice.
        if (renderer->gameObject().GetComponent<CombinedMeshProxy>()) continue;
        // The module wakes before its pieces: their data meshes and materials may not be loaded yet.
        renderer->ResolveMaterialNames();
        auto* filter = renderer->gameObject().GetComponent<Engine::MeshFilter>();
        if (filter && !filter->sharedMesh() && !filter->meshName().empty())
            filter->SetMeshName(filter->meshName());
        if (!filter || !filter->sharedMesh()) continue;
        const std::shared_ptr<Engine::Mesh>& mesh = filter->sharedMesh();
        const Engine::Matrix4x4 m = worldToLocal * Engine::RenderMath::LocalToWorld(renderer->transform());
        // Mirrored objects keep their own renderer.
        if (m.determinant() < 0.0f) continue;
        const auto& materials = renderer->sharedMaterials();
        // The smaller count keeps j valid in both lists: a mesh of 3 submeshes with 2 materials
        // gives submeshes 0 and 1.
        const int n = std::min(mesh->subMeshCount(), static_cast<int>(materials.size()));
        bool gave = false;
        for (int j = 0; j < n; ++j) {
            const std::shared_ptr<Engine::Material>& material = materials[static_cast<size_t>(j)];
            if (!material) continue;
            // Materials match by pointer, so two equal copies make two groups. A vector searched
            // in order keeps the groups as first met, and that order becomes the submesh order.
            auto it = std::find_if(byMaterial.begin(), byMaterial.end(),
                                   [&](const MaterialEntries& e) { return e.material == material; });
            if (it == byMaterial.end())
                it = byMaterial.insert(byMaterial.end(), MaterialEntries{material, {}});
            it->entries.push_back({mesh, j, m});
            gave = true;
        }
        // Only a renderer that gave a submesh is listed for switching off; the ones skipped above
        // go on drawing themselves.
        if (gave) combined.emplace_back(renderer);
    }
    if (byMaterial.empty()) {
        Engine::Log::Warning(
            "[CombinedMeshProxyRuntimeBuilder] '{}' has no valid mesh/material pairs to combine.", name);
        return;
    }

    // The second merge keeps the groups apart, so submesh i of the final mesh belongs to
    // materialList[i]; both lists must grow together. Say piece A is stone, B has a stone and a
    // wood submesh, and C is wood: two groups of two entries become two meshes, then one mesh with
    // two submeshes.
    std::vector<Engine::CombineInstance> finalEntries;
    std::vector<std::shared_ptr<Engine::Material>> materialList;
    for (const MaterialEntries& group : byMaterial) {
        auto sub = NewMesh(name + "_" + group.material->name() + "_sub", group.entries);
        Engine::MeshCombiner::Combine(*sub, group.entries, true, true);
        _builtMeshes.push_back(sub);
        finalEntries.push_back({sub, 0, Engine::Matrix4x4::identity()});
        materialList.push_back(group.material);
    }
    auto finalMesh = NewMesh(name + "_Combined", finalEntries);
    // Its bounds come with its vertices.
    Engine::MeshCombiner::Combine(*finalMesh, finalEntries, false, false);
    _builtMeshes.push_back(finalMesh);

    // Left until the merge is made, so that the early returns above leave the pieces visible.
    for (const auto& renderer : combined) {
        renderer->SetEnabled(false);
        _disabledRenderers.push_back(renderer);
    }

    std::vector<Engine::Ref<IBreakRequestSource>> bodies;
    for (IBreakRequestSource* body : gameObject().GetComponentsInChildren<IBreakRequestSource>(true))
        bodies.emplace_back(body);
    // Noted now because the list is moved into the proxy before the warning below needs the
    // answer.
    const bool noBodies = bodies.empty();

    Engine::GameObjectOptions options;
    options.parent = &transform();
    // Created inactive so that the proxy's OnEnable runs only after Setup has handed it the
    // structures; enabled sooner, it would subscribe to an empty list and miss the breaks.
    options.active = false;
    Engine::GameObject* proxy = world().CreateGameObject(name + "_CombinedProxy", std::move(options));
    proxy->SetLayer(gameObject().layer());
    proxy->transform().SetLocalPosition(Engine::Vector3::zero());
    proxy->transform().SetLocalRotation(Engine::Quaternion::identity());
    proxy->transform().SetLocalScale(Engine::Vector3::one());
    proxy->AddComponent<Engine::MeshFilter>()->SetSharedMesh(finalMesh);
    proxy->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(std::move(materialList));
    proxy->AddComponent<CombinedMeshProxy>()->Setup(combined, std::move(bodies));
    _proxyGo = proxy;
    proxy->SetActive(true);

    if (noBodies)
        Engine::Log::Warning(
            "[CombinedMeshProxyRuntimeBuilder] '{}' has no DestructionBody in children — proxy will never "
            "swap.",
            name);
}

void CombinedMeshProxyRuntimeBuilder::Rebuild() {
    if (Engine::GameObject* proxy = _proxyGo.Get()) {
        proxy->SetActive(false);
        // Detached so the collection below does not find its renderer while it waits to go.
        proxy->transform().SetParent(nullptr);
        Engine::Destroy(proxy);
    }
    // Build may return without making a proxy, and proxyObject() must then give null, not the old
    // one.
    _proxyGo = nullptr;
    // Switched on before building, since Build turns off only what it merges this time; a piece
    // that no longer qualifies has to draw itself.
    for (const auto& renderer : _disabledRenderers)
        if (Engine::MeshRenderer* r = renderer.Get()) r->SetEnabled(true);
    _disabledRenderers.clear();
    DestroyBuiltMeshes();
    _built = false;
    Build();
}

void CombinedMeshProxyRuntimeBuilder::DestroyBuiltMeshes() {
    // Emptied at once, so nothing still holding one (a proxy waiting for its end-of-frame
    // destruction) draws stale geometry; the memory goes with the last holder.
    for (const auto& mesh : _builtMeshes)
        if (mesh) mesh->Clear();
    _builtMeshes.clear();
}

}  // namespace Bowfolk
