#pragma once
// The armies benchmark's heaviest frame (two armies of 20 fighting a melee under a volley of 30
// arrows, the battle screen laid out) with a castle keep of 200 stone box pieces beside the field
// collapsing under a strike: the strike breaks its middle (the nearest pieces fly as bodies, the
// next on scripted arcs, the rest shrink away), the regrouping 0.2 s later drops the unsupported
// top as one falling cluster, which breaks more pieces where it lands. A keep is built and settled
// off the clock every 300 frames and struck 3.3 s later; each run plays the same 1,200 frames.
//
// Budget: the mean frame within 5 % (835 us) and the worst within 15 % (2,505 us) of a 16.7 ms
// frame. Counters: worst_us, worst_cpu_us and the worst frame's own usage (as in the armies
// benchmark); where the worst frame's time went (physics with its contacts, routines — where the
// regrouping runs —, navigation, UI, the strike's blasts themselves, the rest); the blasts' cost
// per collapse; the pieces broken and regroupings per collapse.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_body_kinematic.h"
#include "battle/units/destruction/destruction_cluster.h"
#include "battle/units/destruction/destruction_clusterization.h"
#include "battle/units/destruction/destruction_material.h"
#include "bench/armies_battle.h"
#include "bench/frame_usage.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace CastleCollapse {

using namespace ArmiesBench;

inline constexpr int kColumns = 4, kDepth = 2, kRows = 25;  // 200 pieces, 12.5 high
inline constexpr int kCycleFrames = 300;
inline constexpr int kStrikeFrame = 200;
inline constexpr float kStrikeHeight = 5.0f;
inline constexpr const char* kLayersFile = BOWFOLK_ASSET_DIR "/Settings/PhysicsLayers.json";

// A keep of 1 × 0.5 × 1 stone boxes on the default layer (the one blasts break), the bottom row
// anchored, its graph prepared as the content command prepares it.
inline Bowfolk::DestructionBody* BuildKeep(Engine::World& world, Engine::Vector3 origin) {
    Engine::GameObject* root = world.CreateGameObject("Keep");
    root->transform().SetPosition(origin);
    root->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* body = root->AddComponent<Bowfolk::DestructionBody>();
    body->SetMaterial(Bowfolk::DestructionMaterial::Load(world, "Destruction/Stone"));
    for (int row = 0; row < kRows; ++row)
        for (int z = 0; z < kDepth; ++z)
            for (int x = 0; x < kColumns; ++x) {
                Engine::GameObject* piece = world.CreateGameObject(
                    "Piece" + std::to_string(x) + "_" + std::to_string(z) + "_" + std::to_string(row),
                    &root->transform());
                piece->transform().SetLocalPosition(
                    {static_cast<float>(x), 0.25f + 0.5f * static_cast<float>(row), static_cast<float>(z)});
                piece->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 0.5f, 1.0f});
                if (row == 0) piece->AddComponent<Bowfolk::DestructionBodyKinematic>();
            }
    body->CreatePieces();
    Bowfolk::DestructionClusterization::BuildGraph(*body);
    return body;
}

// Where a strike lands: the keep's middle, at kStrikeHeight.
inline Engine::Vector3 StrikePoint(Engine::Vector3 origin) {
    return origin + Engine::Vector3(0.5f * (kColumns - 1), kStrikeHeight, 0.5f * (kDepth - 1));
}

// The keep and everything it shed, destroyed together between collapses.
struct Keep {
    Engine::Ref<Bowfolk::DestructionBody> body;

    void Clear(Engine::World& world) {
        Bowfolk::DestructionBody* b = body.Get();
        if (!b) return;
        for (const auto& piece : b->brokenPieces())
            if (Bowfolk::DestructionPiece* p = piece.Get()) world.Destroy(&p->gameObject());
        for (const auto& cluster : b->clusters())
            if (Bowfolk::DestructionCluster* c = cluster.Get()) world.Destroy(&c->gameObject());
        world.Destroy(&b->gameObject());
        body = nullptr;
    }
};

// What a strike does on one frame of a cycle: set up off the clock, it hands back the work that
// lands on the clock (empty when nothing lands this frame).
using Strike = std::function<std::function<void()>(Battle& battle, Engine::Vector3 keepAt, int cycleFrame)>;

// The share of a frame's time between two readings of a phase timer.
struct PhaseReading {
    double physics = 0.0, routines = 0.0, navigation = 0.0, ui = 0.0;
};

// Plays the armies' frames beside a keep that `strike` knocks down every cycle, and reports.
inline void RunCollapses(benchmark::State& state, Battle& battle, const Strike& strike) {
    if (!battle.nav->HasNavMesh()) {
        state.SkipWithError("the nav plane gave no mesh");
        return;
    }
    Engine::World& world = battle.world;
    // The shipped layer names and pairs: the wake-up looks for "Units".
    world.GetOrCreateSystem<Engine::PhysicsWorld>().layers().LoadOverrides(kLayersFile);
    const Engine::Vector3 keepAt(46.0f, 0.0f, 12.0f);
    PhaseTimer physics, routines, navigation, ui;
    physics.Around(world, Engine::FramePhase::FixedStep, Engine::HookOrder::Physics - 1,
                   Engine::HookOrder::Contacts + 1);
    routines.Around(world, Engine::FramePhase::Update, Engine::HookOrder::Routines - 1,
                    Engine::HookOrder::Routines + 1);
    navigation.Around(world, Engine::FramePhase::Update, Engine::NavMesh::UpdateOrder - 1,
                      Engine::NavMesh::UpdateOrder + 1);
    ui.Around(world, Engine::FramePhase::Input, Engine::InputHookOrder::Layout - 1,
              Engine::InputHookOrder::Events + 1);
    auto& input = world.GetOrCreateSystem<Engine::Input>();
    Keep keep;
    BenchSupport::WorstFrame worst;
    double strikes = 0.0;
    PhaseReading atWorst;
    double worstStrike = 0.0, worstDraw = 0.0;
    int worstCycleFrame = -1;
    size_t frames = 0, collapses = 0, broken = 0, regroupings = 0;
    float y = 0.0f;
    for (auto _ : state) {
        const int c = static_cast<int>(frames % kCycleFrames);
        if (c == 0) {
            // Off the clock: the last keep goes, a new one is built and started.
            if (Bowfolk::DestructionBody* b = keep.body.Get()) {
                broken += b->brokenPieces().size();
                regroupings += static_cast<size_t>(b->clusterizations());
            }
            keep.Clear(world);
            world.Step(1);
            keep.body = BuildKeep(world, keepAt);
            world.Step(1);
            ++collapses;
        }
        if (!battle.fightRoutine.IsRunning()) battle.StartFight();
        if (frames % kVolleyFrames == 0) battle.StartVolley();
        y = y >= 1800.0f ? 0.0f : y + 37.0f;
        input.QueuePointerMove({540.0f, y});
        const std::function<void()> lands = keep.body ? strike(battle, keepAt, c) : std::function<void()>{};
        const PhaseReading before{physics.total, routines.total, navigation.total, ui.total};
        const BenchSupport::ThreadUsage start = BenchSupport::ThreadUsage::Now();
        double struck = 0.0;
        if (lands) {
            lands();
            struck = Seconds(start.wall, Clock::now());
        }
        world.Frame();
        battle.barrage->Tick(1.0f / 60.0f);
        const auto drawStart = Clock::now();
        benchmark::DoNotOptimize(battle.DrawUi());
        const BenchSupport::ThreadUsage end = BenchSupport::ThreadUsage::Now();
        const BenchSupport::FrameUsage frame = BenchSupport::FrameUsage::Between(start, end);
        strikes += struck;
        if (worst.Add(frame, static_cast<int64_t>(frames))) {
            atWorst = {physics.total - before.physics, routines.total - before.routines,
                       navigation.total - before.navigation, ui.total - before.ui};
            worstStrike = struck;
            worstDraw = Seconds(drawStart, end.wall);
            worstCycleFrame = c;
        }
        state.SetIterationTime(frame.wallSeconds);
        ++frames;
    }
    if (Bowfolk::DestructionBody* b = keep.body.Get()) {
        broken += b->brokenPieces().size();
        regroupings += static_cast<size_t>(b->clusterizations());
    }
    keep.Clear(world);
    const double perCollapse = static_cast<double>(std::max<size_t>(collapses, 1));
    worst.Report(state);
    state.counters["worst_frame_of_cycle"] = worstCycleFrame;
    state.counters["worst_physics_us"] = atWorst.physics * 1e6;
    state.counters["worst_routines_us"] = atWorst.routines * 1e6;
    state.counters["worst_navigation_us"] = atWorst.navigation * 1e6;
    state.counters["worst_ui_us"] = (atWorst.ui + worstDraw) * 1e6;
    state.counters["worst_blast_us"] = worstStrike * 1e6;
    state.counters["worst_rest_us"] = (worst.frame.wallSeconds - atWorst.physics - atWorst.routines - atWorst.navigation -
                                       atWorst.ui - worstDraw - worstStrike) *
                                      1e6;
    state.counters["blast_us"] = strikes / perCollapse * 1e6;
    state.counters["brokenPerCollapse"] = static_cast<double>(broken) / perCollapse;
    state.counters["regroupingsPerCollapse"] = static_cast<double>(regroupings) / perCollapse;
}

}  // namespace CastleCollapse
