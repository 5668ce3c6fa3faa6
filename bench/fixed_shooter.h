#pragma once
// Volley shooters and their range for benchmarks: a shooter looses one fresh projectile from a
// fixed point at every shot, as a player archer does, with no aiming and no pool; the range is a
// long ground with rows of targets near x = 80 and the shooters' points at the player's castle,
// so the aim path climbs high and the projectiles stay in the air for seconds.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"

namespace BenchSupport {

// Makes one projectile with the range's settings, not yet placed.
using ProjectileMaker =
    std::function<Bowfolk::Projectile*(Engine::World&, const std::shared_ptr<const Bowfolk::ArrowSettings>&)>;

// A plain arrow with its mesh child.
inline Bowfolk::Projectile* MakeArrow(Engine::World& world,
                                      const std::shared_ptr<const Bowfolk::ArrowSettings>& settings) {
    Engine::GameObject* go = world.CreateGameObject("Arrow");
    world.CreateGameObject("Mesh", &go->transform());
    auto* arrow = go->AddComponent<Bowfolk::Arrow>();
    arrow->SetSettings(settings);
    arrow->SetDamage(5.0f);
    return arrow;
}

class FixedShooter final : public Bowfolk::IBarrageShooter {
public:
    FixedShooter(Engine::World& world, Engine::Vector3 at,
                 std::shared_ptr<const Bowfolk::ArrowSettings> settings, Engine::Transform& transform,
                 ProjectileMaker make = MakeArrow)
        : world_(world),
          at_(at),
          settings_(std::move(settings)),
          transform_(transform),
          make_(std::move(make)) {}
    int32_t ShootOrder() const override { return 0; }
    Engine::Vector2 DelayRange() const override { return {0.0f, 0.0f}; }
    int32_t FreezeMoves() const override { return 0; }
    void SetFreezeMoves(int32_t) override {}
    Engine::Transform& Transform() const override { return transform_; }
    Bowfolk::Projectile* PrepareProjectile() override { return nullptr; }
    Bowfolk::Projectile* Shoot() override {
        Bowfolk::Projectile* projectile = make_(world_, settings_);
        projectile->OnGetFromPool(at_, Engine::Quaternion::identity());
        return projectile;
    }
    void SetAim(float, float, bool) override {}

private:
    Engine::World& world_;
    Engine::Vector3 at_;
    std::shared_ptr<const Bowfolk::ArrowSettings> settings_;
    Engine::Transform& transform_;
    ProjectileMaker make_;
};

// The range: the world with physics, the ground, `count` targets (each handed to `eachTarget`)
// and as many shooters of the maker's projectiles.
struct ShootingRange {
    Engine::World world;
    std::shared_ptr<Bowfolk::ArrowSettings> settings = std::make_shared<Bowfolk::ArrowSettings>();
    std::vector<std::unique_ptr<FixedShooter>> shooters;
    Engine::GameObject* ground = nullptr;

    ShootingRange(int count, ProjectileMaker make,
                  const std::function<void(Engine::GameObject&)>& eachTarget = {}) {
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        Bowfolk::RegisterBattleComponents(Engine::ComponentRegistry::Of(world));
        world.time().SetFixedDeltaTime(0.033f);
        world.GetOrCreateSystem<Engine::PhysicsWorld>();
        settings->hitMask = 2369;
        settings->ragdollMask = 1024;
        settings->defenceMask = 2048;
        ground = world.CreateGameObject("Ground");
        ground->SetLayer(8);
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({600, 1, 100});
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* go = world.CreateGameObject("Target");
            go->SetLayer(6);
            go->transform().SetPosition(
                {78.0f + 0.5f * static_cast<float>(i % 10), 10.0f + 2.0f * (i / 10), 0});
            go->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
            if (eachTarget) eachTarget(*go);
        }
        for (int i = 0; i < count; ++i)
            shooters.push_back(std::make_unique<FixedShooter>(
                world, Engine::Vector3(-80.0f + 0.4f * static_cast<float>(i), 12.0f, 0.0f), settings,
                ground->transform(), make));
    }

    // A volley of every shooter along the high aim path.
    std::unique_ptr<Bowfolk::Barrage> Build() {
        std::vector<Bowfolk::IBarrageShooter*> list;
        for (auto& s : shooters) list.push_back(s.get());
        const Bowfolk::ProjectilePath aim({-80, 12, 0}, {80, 11, 0}, 60.0f);
        return std::make_unique<Bowfolk::Barrage>(world, list, aim, 1.0f, 0.5f, 1 << 6, 1 << 8, 0,
                                                  Engine::Vector2(10.0f, 10.0f));
    }
};

}  // namespace BenchSupport
