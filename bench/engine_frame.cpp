// One frame of the loop with many active components.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {
class Spinner : public Engine::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += world().time().deltaTime(); }
};
}  // namespace

static void BM_FrameWithActiveComponents(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("spinner")->AddComponent<Spinner>();
    // One untimed frame takes the first-frame work of the new components out of the figure.
    world.Frame();
    for (auto _ : state) world.Frame();
    // Items are component updates: with the argument 10000, each timed frame counts 10,000 of
    // them.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(10000);
