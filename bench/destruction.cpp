// The castle collapse beside the armies (bench/castle_collapse.h) with a bomb as the strike: one
// blast of the bomb's force and damage in the keep's middle. BM_KeepRegroupsAfterTheBlast times one
// regrouping of the blown keep alone.
#include <memory>

#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/destruction/explosion_bricks_settings.h"
#include "bench/castle_collapse.h"

namespace {

using namespace CastleCollapse;

// The blast reaches this far; pieces within about half of it take enough to break.
constexpr float kBlastRadius = 6.0f;

// Breaks structures on the default layer with the bomb's force and damage; the wake-up runs on
// `routines`, as the battle scene injects its runner.
Bowfolk::DestructionExplosion* MakeBlast(Engine::World& world, Engine::Vector3 at,
                                         std::shared_ptr<Thornvale::Utils::ICoroutineProvider> routines,
                                         std::shared_ptr<const Bowfolk::ExplosionBricksSettings> bricks) {
    Engine::GameObject* go = world.CreateGameObject("Bomb");
    go->transform().SetPosition(at);
    auto* blast = go->AddComponent<Bowfolk::DestructionExplosion>();
    blast->SetRadius(kBlastRadius);
    blast->SetForce(1000.0f);
    blast->SetDamage(1000.0f);
    blast->SetMask(1 << 0);
    blast->Use(std::move(routines), std::move(bricks));
    return blast;
}

// A runner the benchmark's world owns, shared without ownership.
std::shared_ptr<Thornvale::Utils::ICoroutineProvider> Routines(Thornvale::Utils::CoroutineProvider* host) {
    return {std::shared_ptr<void>{}, host};
}

void BM_CastleCollapsesBesideTheArmies(benchmark::State& state) {
    Battle battle;
    const auto bricks = std::make_shared<const Bowfolk::ExplosionBricksSettings>();
    RunCollapses(state, battle, [&](Battle& b, Engine::Vector3 keepAt, int frame) -> std::function<void()> {
        if (frame != kStrikeFrame) return {};
        Bowfolk::DestructionExplosion* bomb =
            MakeBlast(b.world, StrikePoint(keepAt), Routines(b.host), bricks);
        return [&b, bomb] {
            bomb->Explode();
            b.world.Destroy(&bomb->gameObject());
        };
    });
}

// One regrouping of a keep just blown in its middle, alone: a fresh keep in a world of its own
// is built, started and blown off the clock each iteration.
void BM_KeepRegroupsAfterTheBlast(benchmark::State& state) {
    const auto bricks = std::make_shared<const Bowfolk::ExplosionBricksSettings>();
    size_t clusters = 0, iterations = 0;
    for (auto _ : state) {
        Engine::WorldOptions options;
        options.seed = 1;
        Engine::World world(options);
        auto& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterFrameworkComponents(registry);
        Bowfolk::RegisterBattleComponents(registry);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(BOWFOLK_ASSET_DIR);
        world.time().SetFixedDeltaTime(0.033f);
        world.GetOrCreateSystem<Engine::PhysicsWorld>().layers().LoadOverrides(kLayersFile);
        auto* host = world.CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>();
        Bowfolk::DestructionBody* keep = BuildKeep(world, {});
        // Every hidden piece's body at once, so the regrouping times itself alone (in play the
        // waiting ones are long out by the time it comes).
        keep->SetHiddenBodiesPerStep(1 << 20);
        world.Step(2);
        MakeBlast(world, StrikePoint({}), Routines(host), bricks)->Explode();
        const auto start = Clock::now();
        keep->Clusterize();
        state.SetIterationTime(Seconds(start, Clock::now()));
        clusters += keep->clusters().size();
        ++iterations;
    }
    state.counters["clusters"] =
        static_cast<double>(clusters) / static_cast<double>(std::max<size_t>(iterations, 1));
}

}  // namespace

BENCHMARK(BM_CastleCollapsesBesideTheArmies)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200)
    ->Repetitions(3);
BENCHMARK(BM_KeepRegroupsAfterTheBlast)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);
