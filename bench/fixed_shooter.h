#pragma once
// A volley shooter for benchmarks: looses one plain arrow from a fixed point at every shot, as a
// player archer does, with no aiming and no pool.
#include <memory>
#include <utility>

#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace BenchSupport {

class FixedShooter final : public Bowfolk::IBarrageShooter {
public:
    FixedShooter(Engine::World& world, Engine::Vector3 at,
                 std::shared_ptr<const Bowfolk::ArrowSettings> settings, Engine::Transform& transform)
        : world_(world), at_(at), settings_(std::move(settings)), transform_(transform) {}
    int32_t ShootOrder() const override { return 0; }
    Engine::Vector2 DelayRange() const override { return {0.0f, 0.0f}; }
    int32_t FreezeMoves() const override { return 0; }
    void SetFreezeMoves(int32_t) override {}
    Engine::Transform& Transform() const override { return transform_; }
    Bowfolk::Projectile* PrepareProjectile() override { return nullptr; }
    Bowfolk::Projectile* Shoot() override {
        Engine::GameObject* go = world_.CreateGameObject("Arrow");
        world_.CreateGameObject("Mesh", &go->transform());
        auto* arrow = go->AddComponent<Bowfolk::Arrow>();
        arrow->SetSettings(settings_);
        arrow->SetDamage(5.0f);
        arrow->OnGetFromPool(at_, Engine::Quaternion::identity());
        return arrow;
    }
    void SetAim(float, float, bool) override {}

private:
    Engine::World& world_;
    Engine::Vector3 at_;
    std::shared_ptr<const Bowfolk::ArrowSettings> settings_;
    Engine::Transform& transform_;
};

}  // namespace BenchSupport
