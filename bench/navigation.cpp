// A crowd of 200 agents crossing a flat field.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"

using namespace Engine;

static void BM_CrowdOfTwoHundredAgents(benchmark::State& state) {
    World world;
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height the agents
    // are placed at.
    ground->AddComponent<BoxCollider>()->SetSize({160, 1, 80});
    auto& nav = world.GetOrCreateSystem<NavMesh>();
    if (!nav.BuildFromColliders(LayerMask::AllLayers)) {
        state.SkipWithError("nav mesh did not build");
        return;
    }
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = world.CreateGameObject("Agent");
        // Two armies of 100 face each other and walk through one another.
        const bool left = i < 100;
        // Index within the army, laid out ten by ten: i = 123 gives k = 23, so x = 40 + 3 * 1.6 =
        // 44.8 and z = -8 + 2 * 1.6 = -4.8. The 1.6 spacing exceeds two radii of 0.5, so none
        // overlap at the start.
        const int k = i % 100;
        go->transform().SetPosition(
            {left ? -40.0f - (k % 10) * 1.6f : 40.0f + (k % 10) * 1.6f, 0, -8.0f + (k / 10) * 1.6f});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetSpeed(5.0f);
        a->SetRadius(0.5f);
        agents.push_back(a);
    }
    auto aim = [&](bool forward) {
        for (size_t i = 0; i < agents.size(); ++i) {
            // Must split the indices as the spawning loop does, or part of an army would be sent
            // the wrong way.
            const bool left = i < 100;
            const float x = (left == forward) ? 45.0f : -45.0f;
            // Keeping its own z gives each agent a target straight across the field.
            agents[i]->SetDestination({x, 0, agents[i]->transform().position().z});
        }
    };
    aim(true);
    int frame = 0;
    for (auto _ : state) {
        nav.UpdateAgents(1.0f / 60.0f);
        if (++frame % 1200 == 0) aim(frame % 2400 != 0);
    }
    // Counts one item per agent per update.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_CrowdOfTwoHundredAgents)->Unit(benchmark::kMicrosecond);
