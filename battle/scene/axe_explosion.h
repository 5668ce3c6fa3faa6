#pragma once
#include <memory>
#include <string>

#include "battle/units/projectiles/explosion.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/tween/sequence.h"

namespace Engine {
class Collider;
class Injector;
struct Collision;
}  // namespace Engine

namespace Bowfolk {
class IBattleLevel;
class Unit;
struct ProjectileHitInfo;
}  // namespace Bowfolk

namespace Gameplay {

// The heavy axe a hero throws: on impact it cuts the unit it struck in two and, when more units
// stand near, spins on through the enemy line as a blade (its killing volume) before it ends; with
// nobody near it breaks what it hit and ends at once.
class AxeExplosion final : public Bowfolk::Explosion {
    BOWFOLK_COMPONENT(AxeExplosion)

public:
    // Contacts of the launched load (bodies and volumes) start the strike.
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the level, or none.
    void Use(Bowfolk::IBattleLevel* level);

    // The projectile's report of a direct hit on a unit.
    void OnProjectileHit(const Bowfolk::ProjectileHitInfo& info);

    bool hitted() const { return hitted_; }
    bool spinning() const { return spin_.IsActive(); }
    Engine::Vector3 maxForce;
    std::string blood;
    bool useSlowMotion = true;
    float forwardDistance = 20.0f;
    float delayRotationPower = 1000.0f;
    float rotationPower = 6000.0f;
    float delayTime = 0.5f;
    float moveTime = 2.0f;
    Engine::GameObject* trail() const { return trail_.Get(); }
    Engine::GameObject* trailParticle() const { return trailParticle_.Get(); }
    Engine::GameObject* mesh() const { return mesh_.Get(); }
    void SetParts(Engine::GameObject* trail, Engine::GameObject* trailParticle, Engine::GameObject* mesh);

    // Data: the base's fields, then maxForce, blood (effect template), trail, trailParticle, mesh
    // (objects of the template), useSlowMotion, the three flight sounds, forwardDistance,
    // delayRotationPower, rotationPower, delayTime, moveTime.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A contact of the launched axe with a body or a volume.
    void Contact(Engine::GameObject* other, bool slowMotion);
    void Cut(Bowfolk::Unit& unit);
    void Strike();
    void Spin();
    void Finish();
    void Play(const std::shared_ptr<Bowfolk::SoundData>& sound);

    Engine::Ref<Bowfolk::IBattleLevel> level_;
    Engine::Ref<Engine::GameObject> trail_;
    Engine::Ref<Engine::GameObject> trailParticle_;
    Engine::Ref<Engine::GameObject> mesh_;
    std::string flyingAxeSFXName_, flyingHitAxeSFXName_, flyingEndAxeSFXName_;
    std::shared_ptr<Bowfolk::SoundData> flyingAxeSFX_, flyingHitAxeSFX_, flyingEndAxeSFX_;
    bool hitted_ = false;
    bool finished_ = false;
    Engine::Sequence spin_;
    Engine::Connection hitConnection_;
};

}  // namespace Gameplay
