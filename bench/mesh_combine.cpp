// Merging a castle module of 200 box pieces (1 x 0.5 x 1, two materials, the module turned and
// raised) into its combined mesh: the whole builder's rebuild (collecting renderers, merging per
// material, then the final merge and the proxy object), and the engine's merge of the same boxes
// alone. Both run once per build, at a module's first enabling and when a skin changes it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/destruction/combined_mesh_proxy.h"
#include "battle/units/destruction/combined_mesh_proxy_runtime_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_combiner.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_math.h"

namespace {

constexpr int kPieces = 200;

// Stands for the module's breakable structure, which the proxy subscribes to.
class BenchStructure final : public Engine::Component, public Bowfolk::IBreakRequestSource {
public:
    Engine::Event<>& breakRequested() override { return onBreakPiece_; }

private:
    Engine::Event<> onBreakPiece_;
};

struct CastleModule {
    Engine::World world;
    Engine::GameObject* root = world.CreateGameObject("Meadow10_Module");
    std::vector<Engine::MeshRenderer*> pieces;
    Bowfolk::CombinedMeshProxyRuntimeBuilder* builder = nullptr;

    CastleModule() {
        root->transform().SetPosition({0, 12, 30});
        root->transform().SetEulerAngles({0, 180, 0});
        const auto stone = std::make_shared<Engine::Material>("Stone");
        const auto wood = std::make_shared<Engine::Material>("Wood");
        for (int i = 0; i < kPieces; ++i) {
            auto* go = world.CreateGameObject("Piece" + std::to_string(i), &root->transform());
            // Ten wide, twenty high: a wall of bricks.
            go->transform().SetLocalPosition(
                {static_cast<float>(i % 10), 0.5f * static_cast<float>(i / 10), 0});
            go->transform().SetLocalScale({1, 0.5f, 1});
            go->AddComponent<Engine::MeshFilter>()->SetMeshName("Cube");
            auto* renderer = go->AddComponent<Engine::MeshRenderer>();
            renderer->SetSharedMaterial(i % 5 == 0 ? wood : stone);
            pieces.push_back(renderer);
        }
        world.CreateGameObject("Structure", &root->transform())->AddComponent<BenchStructure>();
        builder = root->AddComponent<Bowfolk::CombinedMeshProxyRuntimeBuilder>();
    }
};

void BM_RebuildCombinedModule(benchmark::State& state) {
    CastleModule module;
    for (auto _ : state) {
        module.builder->Rebuild();
        benchmark::DoNotOptimize(module.builder->builtMeshes().back()->vertices().data());
        state.PauseTiming();
        module.world.Step(1);  // the replaced proxy goes at the end of the frame
        state.ResumeTiming();
    }
    state.counters["vertices"] = static_cast<double>(module.builder->builtMeshes().back()->vertices().size());
}
BENCHMARK(BM_RebuildCombinedModule)->Unit(benchmark::kMicrosecond);

void BM_CombineBoxes(benchmark::State& state) {
    CastleModule module;
    const Engine::Matrix4x4 toModule = Engine::RenderMath::LocalToWorld(module.root->transform()).inverse();
    std::vector<Engine::CombineInstance> parts;
    for (auto* piece : module.pieces)
        parts.push_back({piece->gameObject().GetComponent<Engine::MeshFilter>()->sharedMesh(), 0,
                         toModule * Engine::RenderMath::LocalToWorld(piece->transform())});
    for (auto _ : state) {
        Engine::Mesh combined("Combined");
        Engine::MeshCombiner::Combine(combined, parts, true);
        benchmark::DoNotOptimize(combined.vertices().data());
    }
}
BENCHMARK(BM_CombineBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
