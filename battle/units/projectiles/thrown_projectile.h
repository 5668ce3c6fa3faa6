#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "battle/units/damage_info.h"
#include "battle/units/projectiles/arrow_interactions.h"
#include "battle/units/projectiles/flight_step.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/stuck_attachment.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace Engine {
class Collider;
class MeshRenderer;
class PhysicsMaterial;
}  // namespace Engine

namespace Bowfolk {

class IProjectileTrail;
class Unit;

// What the projectiles a shooter looses by hand (arrows, axes, balls) share: the team look, the
// trail they find among their children, the surface rules of their settings, the clamped move along
// their path with its look-ahead ray, and the pieces of a strike: hurting what was hit, tumbling off
// as a body of its own, and the trail, buzz and hit event that end every strike.
class ThrownProjectile : public Projectile {
public:
    // The flight step clamp: a thrown projectile never moves faster than this many units per path
    // second.
    static constexpr float kMaxStepSpeed = 55.0f;

    int32_t Team() const override { return team_; }
    // Team 0 shows the player's material and team 1 the enemy's, each when the settings have one.
    void SetTeam(int32_t team) override;
    void OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) override;

    float ArrowLenght() const;
    const Engine::Vector3& TargetPosition() const { return targetPosition_; }
    IProjectileTrail* trail() const;
    Engine::MeshRenderer* meshRenderer() const { return meshRenderer_.Get(); }
    float pathTime() const { return pathTime_; }
    // What a strike on a collider with this material does (Pierce for none or no rule).
    ArrowInteractions InteractionFor(const Engine::PhysicsMaterial* material) const;

    // Data: the base's fields, then meshRenderer.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

    // Finds the trail and the mesh; kinds with more parts add theirs.
    virtual void FindParts();
    void EnsureParts() {
        if (!partsFound_) FindParts();
    }
    // What a kind resets of its own when it is handed out again, before the trail is hidden.
    virtual void OnReissued() {}

    // One frame's move along the path: placed at the step's end, turned by `facing`, the trail told
    // the progress. None when the path gave no finite point.
    std::optional<Flight::Step> Fly(const ProjectilePath& path, float dt, float flightTime,
                                    Engine::Quaternion (*facing)(const Engine::Vector3&));
    // What the look-ahead ray of `step` meets on the settings' hit mask, in the order the query
    // reports it.
    std::span<const Engine::RaycastHit> LookAhead(const Flight::Step& step);
    // The damage a strike at `hit` deals: the projectile's damage and push, at the hit point.
    DamageInfo StrikeDamage(const Engine::RaycastHit& hit,
                            const Engine::Ref<Engine::Transform>& struck) const;
    // Hurts every damageable part of what `collider` belongs to with `info`. Handlers of one part
    // may take another away (a frozen unit shatters), so parts are held weakly; `afterEach` runs
    // after each part's damage while the collider is still there. Returns whether it still is.
    static bool HurtParts(Engine::Collider& collider, const DamageInfo& info,
                          const std::function<void()>& afterEach);
    // Bounces off `hit` as a body of its own, tumbling about the move `step` at a random torque.
    void TumbleOff(const Engine::Vector3& step, const Engine::RaycastHit& hit);
    // The end of every strike: the trail goes, the device buzzes (harder for a unit), and the hit is
    // reported.
    void EndStrike(const Engine::RaycastHit& hit, Unit* struckUnit, int layer);
    // After following what it is stuck in for the frame: a projectile goes with a holder that is
    // gone and is put away with a hidden one. Returns whether the holder is gone.
    bool AfterFollowing(StuckAttachment::Follow follow);

    Engine::Ref<Engine::MeshRenderer> meshRenderer_;
    float pathTime_ = 0.0f;
    Engine::Vector3 targetPosition_;
    bool partsFound_ = false;

private:
    // The surface rules of the current settings (rebuilt when the settings change).
    void EnsureInteractions() const;

    Engine::Ref<Engine::Component> trailComponent_;
    IProjectileTrail* trail_ = nullptr;
    int32_t team_ = 0;
    std::array<Engine::RaycastHit, 3> targetsHits_{};
    mutable std::map<const Engine::PhysicsMaterial*, ArrowInteractions> interactionsDict_;
    // Keeps the materials of the rules alive, so their addresses stay unique.
    mutable std::vector<std::shared_ptr<Engine::PhysicsMaterial>> interactionMaterials_;
    mutable const ArrowSettings* interactionsFor_ = nullptr;
};

}  // namespace Bowfolk
