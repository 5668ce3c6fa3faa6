// One frame of a volley with 30 thrown axes in flight: every axe steps its path and casts its
// look-ahead ray (the volley's tick), and the world's tween update turns the 30 endless spins.
// Budget: 1 % of a 16.7 ms frame (167 us). Counters: worst_us (wall time of the slowest frame)
// and the axes in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/axe.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kThrowers = 30;
constexpr float kFrame = 1.0f / 60.0f;

// A thrower that looses a fresh axe (its four models and a trail-less body) from a fixed point.
class AxeThrower final : public Bowfolk::IBarrageShooter {
public:
    AxeThrower(Engine::World& world, Engine::Vector3 at,
               std::shared_ptr<const Bowfolk::ArrowSettings> settings, Engine::Transform& transform)
        : world_(world), at_(at), settings_(std::move(settings)), transform_(transform) {}
    int32_t ShootOrder() const override { return 0; }
    Engine::Vector2 DelayRange() const override { return {0.0f, 0.0f}; }
    int32_t FreezeMoves() const override { return 0; }
    void SetFreezeMoves(int32_t) override {}
    Engine::Transform& Transform() const override { return transform_; }
    Bowfolk::Projectile* PrepareProjectile() override { return nullptr; }
    Bowfolk::Projectile* Shoot() override {
        Engine::GameObject* go = world_.CreateGameObject("Axe");
        Engine::GameObject* models[4];
        for (auto*& model : models) model = world_.CreateGameObject("Model", &go->transform());
        for (int i = 0; i < 3; ++i) models[i]->SetActive(false);
        auto* axe = go->AddComponent<Bowfolk::Axe>();
        axe->SetSettings(settings_);
        axe->SetDamage(5.0f);
        axe->SetRotationSpeed(2.5f);
        axe->SetModels(models[0], models[3], models[1], models[2]);
        axe->OnGetFromPool(at_, Engine::Quaternion::identity());
        return axe;
    }
    void SetAim(float, float, bool) override {}

private:
    Engine::World& world_;
    Engine::Vector3 at_;
    std::shared_ptr<const Bowfolk::ArrowSettings> settings_;
    Engine::Transform& transform_;
};

// The enemy's 30 targets near x = 80 on a long ground, 30 throwers at the player's castle; the aim
// path climbs high, so the axes stay in the air for seconds.
struct Field {
    Engine::World world;
    std::shared_ptr<Bowfolk::ArrowSettings> settings = std::make_shared<Bowfolk::ArrowSettings>();
    std::vector<std::unique_ptr<AxeThrower>> throwers;

    Field() {
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        Bowfolk::RegisterBattleComponents(Engine::ComponentRegistry::Of(world));
        world.time().SetFixedDeltaTime(0.033f);
        world.GetOrCreateSystem<Engine::PhysicsWorld>();
        settings->hitMask = 2369;
        settings->ragdollMask = 1024;
        settings->defenceMask = 2048;
        Engine::GameObject* ground = world.CreateGameObject("Ground");
        ground->SetLayer(8);
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({600, 1, 100});
        for (int i = 0; i < kThrowers; ++i) {
            Engine::GameObject* go = world.CreateGameObject("Target");
            go->SetLayer(6);
            go->transform().SetPosition(
                {78.0f + 0.5f * static_cast<float>(i % 10), 10.0f + 2.0f * (i / 10), 0});
            go->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
        }
        for (int i = 0; i < kThrowers; ++i)
            throwers.push_back(std::make_unique<AxeThrower>(
                world, Engine::Vector3(-80.0f + 0.4f * static_cast<float>(i), 12.0f, 0.0f), settings,
                ground->transform()));
    }

    std::unique_ptr<Bowfolk::Barrage> Build() {
        std::vector<Bowfolk::IBarrageShooter*> list;
        for (auto& s : throwers) list.push_back(s.get());
        const Bowfolk::ProjectilePath aim({-80, 12, 0}, {80, 11, 0}, 60.0f);
        return std::make_unique<Bowfolk::Barrage>(world, list, aim, 1.0f, 0.5f, 1 << 6, 1 << 8, 0,
                                                  Engine::Vector2(10.0f, 10.0f));
    }
};

void BM_VolleyFrameThirtyAxesInFlight(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Field field;
    Engine::TweenManager& tweens = Engine::Tweens::ManagerOf(field.world);
    std::unique_ptr<Bowfolk::Barrage> barrage;
    int frames = 0;
    size_t inFlight = 0, samples = 0;
    double worst = 0.0;
    for (auto _ : state) {
        // A fresh volley, every axe thrown, every 90 frames (about 1.5 s of a 4 s flight).
        if (frames % 90 == 0) {
            state.PauseTiming();
            if (barrage) barrage->DestroySpawnedProjectiles();
            field.world.Step(1);
            barrage = field.Build();
            barrage->InitializeTargets();
            barrage->Tick(0.001f);
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        barrage->Tick(kFrame);
        tweens.Update(kFrame, kFrame);
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        inFlight += barrage->projectilesInFlight();
        ++samples;
        ++frames;
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["axesInFlight"] = static_cast<double>(inFlight) / static_cast<double>(samples);
}
BENCHMARK(BM_VolleyFrameThirtyAxesInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
