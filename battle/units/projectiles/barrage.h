#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "battle/units/projectiles/barrage_hit_point.h"
#include "battle/units/projectiles/barrage_target.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {
class Camera;
class Collider;
class Component;
class World;
}  // namespace Engine

namespace Bowfolk {

class IBarrageShooter;
class Projectile;
class Unit;

// One side's salvo in one turn: every shooter looses one projectile, staggered in time, and each
// flies its own path to a target found along the side's aim path (or to the ground around where
// that path lands). Ticked once per frame by the volley controller, it also condenses its
// projectiles and hits into camera values. Built on the current aim it serves the aiming too:
// shooters hold a projectile while the player aims. Shooters, targets and projectiles belong to
// the scene and the pool: one destroyed meanwhile reads as missing and is skipped.
class Barrage {
public:
    static constexpr float TARGETS_UNION_RANGE = 5.0f;
    static constexpr int kTargetsBufferSize = 1000;
    static constexpr int kSampleLimit = 150;
    static constexpr float kSampleStep = 0.2f;
    static constexpr float kTimeOut = 5.0f;

    Barrage(Engine::World& world, const std::vector<IBarrageShooter*>& shooters,
            const ProjectilePath& referencePath, float projectileSpeed, float orderDelay,
            int32_t targetsLayers, int32_t groundMask, int32_t team,
            const Engine::Vector2& barrageAutoTargetingRange);
    ~Barrage();
    Barrage(const Barrage&) = delete;
    Barrage& operator=(const Barrage&) = delete;

    Engine::Event<Projectile*>& OnProjectileHitted() { return onProjectileHitted_; }
    Engine::Event<Projectile*>& OnProjectileShot() { return onProjectileShot_; }

    // --- set-up, before InitializeTargets
    // Keeps the given units that exist, are active and alive.
    void SetGuaranteedTargets(const std::vector<Unit*>& units);
    void SetTutorialFixedPositions(const std::vector<Engine::Vector3>& points);
    bool GuaranteedHit = false;
    bool TutorialBombSpread = false;
    int32_t TutorialBombCount = 3;

    // Target search, target order, tutorial bomb targets and shooter delays; once.
    void InitializeTargets();
    // Every unfrozen shooter holds a projectile; EndAiming gives them back to the pool.
    void Aiming();
    void EndAiming();
    // Every projectile this volley loosed that still exists goes back to its pool.
    void DestroySpawnedProjectiles();
    // One frame: shooting, moving, camera values, time-out.
    void Tick(float dt);
    void TrackProjectiles();

    // --- state
    float T() const { return t_; }
    float Distance() const { return distance_; }
    const Engine::Vector3& LookPoint() const { return lookPoint_; }
    const Engine::Vector3& TargetCenter() const { return targetCenter_; }
    const std::vector<std::shared_ptr<BarrageTarget>>& BarrageTargets() const { return barrageTargets_; }
    bool Ended() const { return ended_; }
    bool IsGoingToHitTargets() const { return isGoingToHitTargets_; }
    float HitTargetMinimalTime() const { return hitTargetMinimalTime_; }
    const Engine::Bounds& TargetsBounds() const { return targetsBounds_; }
    const ProjectilePath& referencePath() const { return referencePath_; }
    float projectileSpeed() const { return projectileSpeed_; }
    int32_t team() const { return team_; }
    const std::vector<std::shared_ptr<BarrageTarget>>& targets() const { return targets_; }
    // The delays of the shooters, in shooting order.
    const std::vector<float>& delays() const { return delays_; }
    const std::vector<IBarrageShooter*> shooters() const;
    const Engine::Vector3& groundPoint() const { return groundPoint_; }
    float groundHitT() const { return groundHitT_; }
    const Engine::Vector3& halfExtents() const { return halfExtents_; }
    const Engine::Vector3& projectilesMiddle() const { return projectilesMiddle_; }
    const std::vector<BarrageHitPoint>& targetCenters() const { return targetCenters_; }
    const std::vector<BarrageHitPoint>& hitPoints() const { return hitPoints_; }
    bool allProjectilesLeft() const { return allProjectilesLeft_; }
    bool unitsHitted() const { return unitsHitted_; }
    size_t projectilesInFlight() const { return inFlight_.size(); }
    // The path of a projectile still in flight; null for one that is not.
    const ProjectilePath* PathOf(const Projectile* projectile) const;
    std::vector<Projectile*> spawnedProjectiles() const;
    std::vector<Projectile*> preparedProjectiles() const;
    std::vector<std::shared_ptr<BarrageTarget>> tutorialBombTargets() const {
        return {tutorialBombTargets_.begin(), tutorialBombTargets_.end()};
    }
    const std::vector<Engine::Vector3>& DebugPoints() const { return debugPoints_; }

private:
    struct Shooter {
        IBarrageShooter* shooter = nullptr;
        // Set when the shooter is a scene component, so a destroyed one reads as missing; for a
        // shadow shooter it is its archer: it goes with it.
        Engine::Ref<Engine::Component> component;
        bool isComponent = false;
        // A shadow shooter its archer drops meanwhile still looses this volley's arrow.
        std::shared_ptr<IBarrageShooter> keepAlive;
        // A shadow shooter's archer among this volley's shooters, else null.
        IBarrageShooter* origin = nullptr;
        IBarrageShooter* Get() const { return !isComponent || component ? shooter : nullptr; }
    };
    struct InFlight {
        const Projectile* key = nullptr;
        Engine::Ref<Projectile> projectile;
        ProjectilePath path;
    };

    void SearchTargets();
    void DrawDelays();
    void OnShot(Projectile& projectile);
    // The path toward the target, or false when the target is gone (aim at the ground instead).
    // Exploding arrows of a tutorial volley: the next fixed point gives the path (true), else the
    // next bomb target replaces `target`.
    bool SteerTutorialBomb(Projectile& projectile, std::shared_ptr<BarrageTarget>& target,
                           ProjectilePath& path);
    bool AimAtTarget(Projectile& projectile, const BarrageTarget& target, ProjectilePath& path);
    ProjectilePath AimAtGround(const Projectile& projectile);
    void OnHit(const Projectile* key, Unit* unit);
    static Engine::Vector3 PositionOf(const Projectile& projectile);

    Engine::World* world_;
    Engine::Event<Projectile*> onProjectileHitted_;
    Engine::Event<Projectile*> onProjectileShot_;
    std::vector<Shooter> shooters_;
    std::vector<InFlight> inFlight_;
    std::vector<float> delays_;
    std::vector<bool> shootState_;
    float t_ = 0.0f;
    Engine::Vector3 projectilesMiddle_;
    ProjectilePath referencePath_;
    std::vector<std::shared_ptr<BarrageTarget>> targets_;
    Engine::Vector3 lookPoint_;
    float projectileSpeed_ = 1.0f;
    Engine::Vector3 groundPoint_;
    float groundHitT_ = 0.0f;
    float distance_ = 0.0f;
    bool unitsHitted_ = false;
    std::vector<Engine::Ref<Projectile>> preparedProjectiles_;
    Engine::Vector3 targetCenter_;
    float orderDelay_ = 0.0f;
    int32_t targetsLayers_ = 0;
    int32_t groundMask_ = 0;
    int32_t team_ = 0;
    Engine::Vector2 barrageAutoTargetingRange_;
    bool allProjectilesLeft_ = false;
    bool targetCenterCalculated_ = false;
    std::vector<std::shared_ptr<BarrageTarget>> barrageTargets_;
    Engine::Ref<Engine::Camera> camera_;
    std::vector<BarrageHitPoint> targetCenters_;
    std::vector<BarrageHitPoint> hitPoints_;
    std::vector<Engine::Ref<Projectile>> spawnedProjectiles_;
    Engine::Vector3 halfExtents_;
    std::deque<std::shared_ptr<BarrageTarget>> tutorialBombTargets_;
    std::deque<Engine::Vector3> tutorialFixedPositions_;
    std::vector<Engine::Ref<Unit>> guaranteedTargets_;
    bool hasGuaranteedTargets_ = false;
    std::unique_ptr<std::array<Engine::Collider*, kTargetsBufferSize>> targetsColliders_;
    bool ended_ = false;
    bool isGoingToHitTargets_ = false;
    float hitTargetMinimalTime_ = 0.0f;
    Engine::Bounds targetsBounds_;
    std::vector<Engine::Vector3> debugPoints_;
    bool firstBarrageSeparator_ = true;
    int loosed_ = 0;
    std::vector<Engine::Connection> hitConnections_;
};

}  // namespace Bowfolk
