#pragma once
// A small range for the projectile tests: a headless world on the battle's 0.033 s physics step,
// arrows made in code with settings given in code, thin walls to shoot at, and stand-ins for
// damageables, targets and shooters.
#include <memory>
#include <string>
#include <vector>

#include "battle/units/i_barrage_shooter.h"
#include "battle/units/i_barrage_targetable.h"
#include "battle/units/i_damagable.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/projectile.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"

namespace ProjectileTestSupport {

inline constexpr int kUnits = 6, kGround = 8, kRagdoll = 10, kDefence = 11;
// Default, Units, Ground and Defence.
inline constexpr int kHitMask = 2369;

inline std::shared_ptr<Bowfolk::ArrowSettings> Settings() {
    auto s = std::make_shared<Bowfolk::ArrowSettings>();
    s->hitMask = kHitMask;
    s->ragdollMask = 1 << kRagdoll;
    s->defenceMask = 1 << kDefence;
    return s;
}

// Something with health that records every hit it takes.
class FakeDamagable final : public Engine::Component, public Bowfolk::IDamagable {
public:
    Engine::Event<const Bowfolk::DamageReserved&>& OnDamageReserved() override { return reserved; }
    float Health() const override { return health; }
    void Damage(const Bowfolk::DamageInfo& info) override {
        hits.push_back(info);
        health -= info.damage;
        reserved.Invoke(Bowfolk::DamageReserved{info.damage, info.force, info.point});
    }
    float health = 100.0f;
    std::vector<Bowfolk::DamageInfo> hits;
    Engine::Event<const Bowfolk::DamageReserved&> reserved;
};

// A volley target with the numbers a test gives it.
class FakeTargetable final : public Engine::Component, public Bowfolk::IBarrageTargetable {
public:
    float Height() const override { return height; }
    float Health() const override { return health; }
    float HitChance() const override { return hitChance; }
    int32_t Team() const override { return team; }
    int32_t Priority() const override { return priority; }
    int32_t MaxProjectiles() const override { return maxProjectiles; }
    int32_t DeathDoorProjectilesCount() const override { return deathDoor; }
    Engine::Bounds TargetableBounds() const override { return {}; }
    float height = 2.0f, health = 30.0f, hitChance = 1.0f;
    int32_t team = 1, priority = 1, maxProjectiles = 10, deathDoor = 100;
};

class Range {
public:
    Range() {
        world.time().SetFixedDeltaTime(0.033f);
        world.GetOrCreateSystem<Engine::PhysicsWorld>();
    }

    // A wall thin along x at `x`, tall and wide, on `layer`.
    Engine::BoxCollider* Wall(float x, int layer = 0,
                              std::shared_ptr<Engine::PhysicsMaterial> material = nullptr,
                              const char* name = "Wall") {
        Engine::GameObject* go = world.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform().SetPosition({x, 0, 0});
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({0.02f, 40, 40});
        if (material) box->SetSharedMaterial(std::move(material));
        return box;
    }

    // An active arrow at `at` with the settings, the way the pool hands one out.
    Bowfolk::Arrow* MakeArrow(std::shared_ptr<const Bowfolk::ArrowSettings> settings, Engine::Vector3 at = {},
                              float damage = 10.0f) {
        Engine::GameObject* go = world.CreateGameObject("Arrow");
        world.CreateGameObject("Mesh", &go->transform());
        auto* arrow = go->AddComponent<Bowfolk::Arrow>();
        arrow->SetSettings(std::move(settings));
        arrow->SetDamage(damage);
        arrow->OnGetFromPool(at, Engine::Quaternion::identity());
        return arrow;
    }

    Engine::World world;
};

// A shooter that looses projectiles made in code at its own place; `arrows` makes arrows,
// `bombs` gives each an exploding blast.
class FakeShooter final : public Bowfolk::IBarrageShooter {
public:
    FakeShooter(Engine::World& world, Engine::Vector3 at, int order = 0,
                Engine::Vector2 delays = {0.0f, 0.4f})
        : world_(world), order_(order), delays_(delays) {
        object_ = world.CreateGameObject("Shooter");
        object_->transform().SetPosition(at);
    }
    int32_t ShootOrder() const override { return order_; }
    Engine::Vector2 DelayRange() const override { return delays_; }
    int32_t FreezeMoves() const override { return freeze; }
    void SetFreezeMoves(int32_t moves) override { freeze = moves; }
    Engine::Transform& Transform() const override { return object_->transform(); }
    Bowfolk::Projectile* PrepareProjectile() override { return Make(); }
    Bowfolk::Projectile* Shoot() override {
        ++shots;
        Bowfolk::Projectile* p = Make();
        p->SetDamage(damage);
        return p;
    }
    void SetAim(float, float, bool) override {}

    int32_t freeze = 0;
    float damage = 10.0f;
    int shots = 0;
    bool arrows = false;
    bool bombs = false;
    std::shared_ptr<const Bowfolk::ArrowSettings> settings;
    std::vector<Bowfolk::Projectile*> made;

private:
    Bowfolk::Projectile* Make() {
        Engine::GameObject* go = world_.CreateGameObject("Projectile");
        go->transform().SetPosition(object_->transform().position());
        Bowfolk::Projectile* p;
        if (arrows) {
            auto* arrow = go->AddComponent<Bowfolk::Arrow>();
            arrow->SetSettings(settings);
            arrow->OnGetFromPool(object_->transform().position(), Engine::Quaternion::identity());
            p = arrow;
        } else {
            p = go->AddComponent<Bowfolk::Projectile>();
            p->SetSettings(settings);
        }
        if (bombs) go->AddComponent<Bowfolk::ArrowExplosion>();
        made.push_back(p);
        return p;
    }
    Engine::World& world_;
    Engine::GameObject* object_;
    int order_;
    Engine::Vector2 delays_;
};

}  // namespace ProjectileTestSupport
