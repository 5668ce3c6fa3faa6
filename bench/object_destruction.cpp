// Destroying many objects in one frame (a volley's arrows, debris, ragdolls) against creating them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/ui/ui_system.h"

namespace {

class Piece : public Engine::Component {
public:
    float hp = 1.0f;

protected:
    void Update() override { hp -= 0.0f; }
};
class Marker : public Engine::Component {};
class Tail : public Engine::Component {};

// A world with the systems that listen to object life cycles, as in the game.
struct Stage {
    Engine::World world;
    Engine::GameObject* parent = nullptr;
    explicit Stage(bool underOneParent) {
        world.GetOrCreateSystem<Engine::RoutineScheduler>();
        world.GetOrCreateSystem<Engine::UiSystem>();
        if (underOneParent) parent = world.CreateGameObject("Debris");
    }
    std::vector<Engine::GameObject*> Make(int count) {
        std::vector<Engine::GameObject*> made;
        made.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* go = world.CreateGameObject("piece", parent ? &parent->transform() : nullptr);
            go->AddComponent<Piece>();
            go->AddComponent<Marker>();
            go->AddComponent<Tail>();
            made.push_back(go);
        }
        return made;
    }
};

}  // namespace

// Creating N objects with three components each (the reference figure).
static void BM_CreateObjects(benchmark::State& state) {
    const bool underOneParent = state.range(1) != 0;
    std::unique_ptr<Stage> stage;
    for (auto _ : state) {
        state.PauseTiming();
        stage.reset();  // the previous world's teardown is not part of the figure
        stage = std::make_unique<Stage>(underOneParent);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage->Make(static_cast<int>(state.range(0))));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateObjects)->Args({1000, 0})->Args({1000, 1})->Args({4000, 0});

// Destroying the same N objects in one frame, measured from Destroy to the end of the frame.
static void BM_DestroyObjectsInOneFrame(benchmark::State& state) {
    const bool underOneParent = state.range(1) != 0;
    std::unique_ptr<Stage> stage;
    for (auto _ : state) {
        state.PauseTiming();
        stage.reset();
        stage = std::make_unique<Stage>(underOneParent);
        auto made = stage->Make(static_cast<int>(state.range(0)));
        stage->world.Frame();
        state.ResumeTiming();
        for (Engine::GameObject* go : made) Engine::Destroy(go);
        stage->world.Frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyObjectsInOneFrame)->Args({1000, 0})->Args({1000, 1})->Args({4000, 0});
