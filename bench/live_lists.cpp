// The per-frame costs of knowing what is live: a frame of a world with thousands of behaviours of
// which a part is disabled or under inactive objects, and a drawn frame's stand-ins among many
// objects that are neither particle systems nor trails.
#include <benchmark/benchmark.h>

#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/animation_stand_ins.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace {

class Counter : public Engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

class Idle : public Engine::Component {};

// Groups of ten objects under a parent: of every group, two components are disabled, two objects
// are deactivated, and every fourth group's parent is inactive.
void FillBehaviours(Engine::World& world, int count) {
    Engine::GameObject* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) parent = world.CreateGameObject("group");
        auto* go = world.CreateGameObject("unit", &parent->transform());
        auto* c = go->AddComponent<Counter>();
        go->AddComponent<Idle>();
        if (i % 10 == 1 || i % 10 == 2) c->SetEnabled(false);
        if (i % 10 == 3 || i % 10 == 4) go->SetActive(false);
        if (i % 10 == 9 && (i / 10) % 4 == 0) parent->SetActive(false);
    }
}

}  // namespace

static void BM_FrameWithSomeInactiveBehaviours(benchmark::State& state) {
    Engine::World world;
    FillBehaviours(world, static_cast<int>(state.range(0)));
    world.Frame();
    for (auto _ : state) world.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSomeInactiveBehaviours)->Arg(4000);

static void BM_StandInsCollectAmongManyObjects(benchmark::State& state) {
    Engine::World world;
    auto* eye = world.CreateGameObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    FillBehaviours(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 16; ++i) {
        auto* sparks = world.CreateGameObject("sparks")->AddComponent<Engine::ParticleSystem>();
        sparks->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        Engine::ParticleEmitParams params;
        params.position = Engine::Vector3(static_cast<float>(i), 0, 0);
        params.velocity = Engine::Vector3::zero();
        params.startLifetime = 1000.0f;
        sparks->Emit(params, 8);
        auto* trail = world.CreateGameObject("arrow")->AddComponent<Engine::TrailRenderer>();
        trail->SetEmitting(false);
        trail->SetTime(1000.0f);
        trail->AddPositions(
            std::vector<Engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {2, static_cast<float>(i), 0}});
    }
    Engine::CameraDrawList list;
    list.camera = camera;
    list.view = camera->worldToCameraMatrix();
    for (auto _ : state) {
        list.flats.clear();
        list.transparentOrder.clear();
        Engine::DrawSink sink(list);
        Engine::AnimationStandIns::Collect(world, *camera, sink);
        benchmark::DoNotOptimize(list.flats.data());
    }
    if (list.flats.size() != 32) state.SkipWithError("expected 32 stand-ins");
}
BENCHMARK(BM_StandInsCollectAmongManyObjects)->Arg(4000);
