// Physics step and ray casts at the sizes the battle reaches.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

using namespace Engine;

namespace {

void Floor(World& world, float size) {
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({size, 1, size});
}

}  // namespace

// One fixed step with 1,000 awake bodies (boxes and capsules) piled on a floor.
static void BM_StepThousandActiveBodies(benchmark::State& state) {
    World world;
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    Floor(world, 200);
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = world.CreateGameObject("Body");
        go->transform().SetPosition({static_cast<float>(i % 25) * 1.5f - 18.0f,
                                     0.6f + static_cast<float>(i / 625) * 1.3f,
                                     static_cast<float>((i / 25) % 25) * 1.5f - 18.0f});
        if (i % 2 == 0) {
            go->AddComponent<BoxCollider>();
        } else {
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->SetRadius(0.4f);
            cap->SetHeight(1.2f);
        }
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetSleepThreshold(0.0f);  // never sleeps: every step simulates every body
        rb->SetVelocity({0.5f * static_cast<float>(i % 3 - 1), 0, 0.5f * static_cast<float>(i % 5 - 2)});
    }
    for (int i = 0; i < 10; ++i) physics.Simulate(0.033f);
    for (auto _ : state) physics.Simulate(0.033f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StepThousandActiveBodies)->Unit(benchmark::kMillisecond);

// 10,000 ray casts (closest hit, default mask) into a scene of 2,000 static colliders.
static void BM_TenThousandRaysIntoTwoThousandColliders(benchmark::State& state) {
    World world;
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    Floor(world, 400);
    for (int i = 0; i < 1999; ++i) {
        GameObject* go = world.CreateGameObject("Prop");
        go->transform().SetPosition({static_cast<float>(i % 50) * 4.0f - 100.0f,
                                     1.0f + static_cast<float>(i % 7) * 0.5f,
                                     static_cast<float>(i / 50) * 4.0f - 80.0f});
        if (i % 3 == 0)
            go->AddComponent<CapsuleCollider>();
        else
            go->AddComponent<BoxCollider>()->SetSize({1.5f, 2.0f, 1.5f});
    }
    physics.SyncTransforms();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const float x = static_cast<float>(i % 100) * 2.0f - 100.0f;
            const float z = static_cast<float>(i / 100) * 1.6f - 80.0f;
            RaycastHit hit;
            // Alternating straight down and slanted across the props.
            const Vector3 dir = i % 2 == 0 ? Vector3{0, -1, 0} : Vector3{0.7f, -0.3f, 0.2f};
            if (physics.Raycast({x, 50, z}, dir, hit)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandRaysIntoTwoThousandColliders)->Unit(benchmark::kMillisecond);
