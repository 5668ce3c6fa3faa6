#pragma once
// A castle module for the combined-mesh tests: a headless world, piece objects with their own
// meshes, materials and renderers, and a stand-in structure that raises break requests.
#include <memory>
#include <string>
#include <vector>

#include "battle/units/destruction/combined_mesh_proxy.h"
#include "battle/units/destruction/combined_mesh_proxy_runtime_builder.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace CombinedMeshTest {

// A structure as the proxy sees it: an event raised on every break request.
class FakeStructure final : public Engine::Component, public Bowfolk::IBreakRequestSource {
public:
    Engine::Event<>& breakRequested() override { return onBreakPiece; }
    void RequestBreak() { onBreakPiece.Invoke(); }
    Engine::Event<> onBreakPiece;
};

// A unit square facing -z in one submesh, or `vertices` points with one triangle when more are
// asked for (a mesh as heavy as a detailed piece).
inline std::shared_ptr<Engine::Mesh> PieceMesh(size_t vertices = 4, int subMeshes = 1) {
    auto mesh = std::make_shared<Engine::Mesh>("Piece");
    if (vertices > Engine::Mesh::MaxVertices(Engine::IndexFormat::UInt16))
        mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
    std::vector<Engine::Vector3> points{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    points.resize(std::max<size_t>(vertices, 4), Engine::Vector3(0.5f, 0.5f, 0.5f));
    mesh->SetVertices(std::move(points));
    mesh->SetTriangles({0, 1, 2}, 0);
    for (int s = 1; s < subMeshes; ++s) mesh->SetTriangles({0, 2, 3}, s);
    return mesh;
}

inline std::shared_ptr<Engine::Material> NamedMaterial(const std::string& name) {
    return std::make_shared<Engine::Material>(name);
}

struct Module {
    Engine::World world;
    Engine::GameObject* root = world.CreateGameObject("Wall");

    // A piece object under the module (or under `parent`) drawing `mesh` with `materials`.
    Engine::MeshRenderer* AddPiece(const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                                   std::vector<std::shared_ptr<Engine::Material>> materials,
                                   const Engine::Vector3& position = {},
                                   Engine::Transform* parent = nullptr) {
        auto* go = world.CreateGameObject(name, parent ? parent : &root->transform());
        go->transform().SetLocalPosition(position);
        if (mesh) go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* renderer = go->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }
    FakeStructure* AddStructure(const std::string& name = "Structure") {
        return world.CreateGameObject(name, &root->transform())->AddComponent<FakeStructure>();
    }
    // Adding the builder to the active module builds at once.
    Bowfolk::CombinedMeshProxyRuntimeBuilder* AddBuilder() {
        return root->AddComponent<Bowfolk::CombinedMeshProxyRuntimeBuilder>();
    }
    // Every proxy in the world, inactive ones included.
    size_t ProxyCount() const { return world.FindObjectsOfType<Bowfolk::CombinedMeshProxy>(true).size(); }
};

}  // namespace CombinedMeshTest
