/*
 * Runs one volley: shooters loose in order as their delays pass, projectiles move, and hits are
 * gathered to steer the camera. The constructor collects and sorts the shooters, and Aiming and
 * EndAiming handle projectiles that are prepared but not loosed. Tick then drives everything in
 * turn: shooting, choosing the target centre, moving, and TrackProjectiles for the camera values.
 * OnHit takes a projectile out of inFlight_, which can happen in the middle of a move, and leaves
 * a weighted hit point behind. The volley ends when nothing is in flight and allProjectilesLeft_
 * is set, or at the time-out.
 */
#include "battle/units/projectiles/barrage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "battle/units/archer.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/shadow_shooter.h"
#include "battle/units/unit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace Bowfolk {

Barrage::Barrage(Engine::World& world, const std::vector<IBarrageShooter*>& shooters,
                 const ProjectilePath& referencePath, float projectileSpeed, float orderDelay,
                 int32_t targetsLayers, int32_t groundMask, int32_t team,
                 const Engine::Vector2& barrageAutoTargetingRange)
    : world_(&world),
      referencePath_(referencePath),
      projectileSpeed_(projectileSpeed),
      orderDelay_(orderDelay),
      targetsLayers_(targetsLayers),
      groundMask_(groundMask),
      team_(team),
      barrageAutoTargetingRange_(barrageAutoTargetingRange),
      targetsColliders_(std::make_unique<std::array<Engine::Collider*, kTargetsBufferSize>>()) {
    // Null shooters are dropped. A shooter that is a component is tracked through itself, while a
    // shadow shooter is tracked through its Origin and also held by a shared pointer. Locking the
    // weak pointer gives null, where shared_from_this would throw, if no shared pointer owns the
    // shadow.
    for (IBarrageShooter* shooter : shooters) {
        if (!shooter) continue;
        Shooter entry;
        entry.shooter = shooter;
        if (auto* component = dynamic_cast<Engine::Component*>(shooter)) {
            entry.component = component;
            entry.isComponent = true;
        } else if (auto* shadow = dynamic_cast<Thornvale::Bowfolk::Unit::ShadowShooter*>(shooter)) {
            entry.component = shadow->Origin.Get();
            entry.isComponent = true;
            entry.keepAlive = shadow->weak_from_this().lock();
            entry.origin = shadow->Origin.Get();
        }
        shooters_.push_back(entry);
    }
    // The stable sort leaves shooters of equal ShootOrder in the order they were given. delays_
    // and shootState_ are matched to shooters_ by index, so sorting later would pair shooters with
    // the wrong entries.
    std::stable_sort(shooters_.begin(), shooters_.end(), [](const Shooter& a, const Shooter& b) {
        return a.shooter->ShootOrder() < b.shooter->ShootOrder();
    });
    delays_.assign(shooters_.size(), 0.0f);
    shootState_.assign(shooters_.size(), false);
    camera_ = Engine::Camera::main(world);
}

Barrage::~Barrage() = default;

// Entries whose Get gives null stay in the result, so its indices match shooters_; the two
// projectile lists below leave such entries out.
const std::vector<IBarrageShooter*> Barrage::shooters() const {
    std::vector<IBarrageShooter*> out;
    for (const Shooter& s : shooters_) out.push_back(s.Get());
    return out;
}

std::vector<Projectile*> Barrage::spawnedProjectiles() const {
    std::vector<Projectile*> out;
    for (const auto& ref : spawnedProjectiles_)
        if (Projectile* p = ref.Get()) out.push_back(p);
    return out;
}

std::vector<Projectile*> Barrage::preparedProjectiles() const {
    std::vector<Projectile*> out;
    for (const auto& ref : preparedProjectiles_)
        if (Projectile* p = ref.Get()) out.push_back(p);
    return out;
}

// The key is compared as an address and not followed. The returned path lives inside inFlight_, so
// it must not be kept across a change to that list.
const ProjectilePath* Barrage::PathOf(const Projectile* projectile) const {
    for (const InFlight& f : inFlight_)
        if (f.key == projectile) return &f.path;
    return nullptr;
}

void Barrage::SetGuaranteedTargets(const std::vector<Unit*>& units) {
    guaranteedTargets_.clear();
    // Set even if no unit passes the filter, which keeps "targets given, none usable" apart from
    // "no targets given".
    hasGuaranteedTargets_ = true;
    for (Unit* unit : units)
        if (unit && unit->gameObject().activeInHierarchy() && !unit->IsDead())
            guaranteedTargets_.emplace_back(unit);
}

void Barrage::SetTutorialFixedPositions(const std::vector<Engine::Vector3>& points) {
    tutorialFixedPositions_.assign(points.begin(), points.end());
}

void Barrage::Aiming() {
    for (const Shooter& entry : shooters_) {
        IBarrageShooter* shooter = entry.Get();
        if (!shooter || shooter->FreezeMoves() >= 1) continue;
        if (Projectile* projectile = shooter->PrepareProjectile())
            preparedProjectiles_.emplace_back(projectile);
    }
}

void Barrage::EndAiming() {
    // The list is moved out first, so a call back into the volley from ReturnToPool cannot disturb
    // the loop. DestroySpawnedProjectiles works the same way.
    std::vector<Engine::Ref<Projectile>> prepared = std::move(preparedProjectiles_);
    preparedProjectiles_.clear();
    for (const auto& ref : prepared)
        if (Projectile* projectile = ref.Get()) projectile->ReturnToPool();
}

void Barrage::DestroySpawnedProjectiles() {
    std::vector<Engine::Ref<Projectile>> spawned = std::move(spawnedProjectiles_);
    spawnedProjectiles_.clear();
    for (const auto& ref : spawned)
        if (Projectile* projectile = ref.Get()) projectile->ReturnToPool();
}

Engine::Vector3 Barrage::PositionOf(const Projectile& projectile) {
    return projectile.transform().position();
}

void Barrage::Tick(float dt) {
    t_ += dt;
    for (size_t i = 0; i < shooters_.size(); ++i) {
        // The delay must be strictly less than the time, which dt has already advanced: a delay of
        // 0 fires on the first tick with a positive dt. The shot is marked before the shooter is
        // checked, so one that is frozen or gone now gets no second turn.
        if (!(delays_[i] < t_) || shootState_[i]) continue;
        shootState_[i] = true;
        IBarrageShooter* shooter = shooters_[i].Get();
        // A shooter gone since the volley was built looses nothing, like a frozen one.
        if (!shooter || shooter->FreezeMoves() > 0) continue;
        Projectile* projectile = shooter->Shoot();
        ++loosed_;
        if (projectile) {
            OnShot(*projectile);
            onProjectileShot_.Invoke(projectile);
            spawnedProjectiles_.emplace_back(projectile);
        }
        allProjectilesLeft_ = loosed_ == static_cast<int>(shooters_.size());
    }
    for (bool shot : shootState_)
        if (!shot) allProjectilesLeft_ = false;

    // Done once per volley. The heaviest candidate wins, the earlier one on a tie; with no
    // candidates targetCenter_ keeps its value and the search is still marked as done.
    if (allProjectilesLeft_ && !targetCenterCalculated_) {
        const BarrageHitPoint* best = nullptr;
        for (const BarrageHitPoint& c : targetCenters_)
            if (!best || c.weigth > best->weigth) best = &c;
        if (best) targetCenter_ = best->point;
        targetCenterCalculated_ = true;
    }

    // The hit reports take projectiles out of flight from inside their moves: walk a copy.
    std::vector<std::pair<Engine::Ref<Projectile>, ProjectilePath>> moving;
    moving.reserve(inFlight_.size());
    for (const InFlight& f : inFlight_) moving.emplace_back(f.projectile, f.path);
    // The try block surrounds the whole loop: an exception ends the remaining moves of this tick,
    // but the tracking and the time-out below still run.
    try {
        for (auto& [ref, path] : moving)
            if (Projectile* projectile = ref.Get())
                projectile->MoveThroughPath(path, projectileSpeed_ * dt, path.FlightTime());
    } catch (const std::exception& error) {
        Engine::Log::Error("Barrage Failed : {}", error.what());
    } catch (...) {
        Engine::Log::Error("Barrage Failed : unknown error");
    }

    // Comes after the moves, so the camera values use this tick's positions and hits.
    TrackProjectiles();
    if (t_ > kTimeOut && !ended_) {
        Engine::Log::Warning("Time out");
        ended_ = true;
    }
}

void Barrage::OnHit(const Projectile* key, Unit* unit) {
    auto it =
        std::find_if(inFlight_.begin(), inFlight_.end(), [key](const InFlight& f) { return f.key == key; });
    // A projectile that is not in flight, or whose hit was already reported, adds no second hit
    // point.
    if (it == inFlight_.end()) return;
    Projectile* projectile = it->projectile.Get();
    inFlight_.erase(it);
    const Engine::Vector3 position = projectile ? PositionOf(*projectile) : groundPoint_;
    float weight;
    if (unit) {
        weight = 10.0f;
        unitsHitted_ = true;
    } else {
        // A miss weighs less the farther it lands from groundPoint_: 5 units away gives 0.75, and
        // 20 or more gives 0. A hit on a unit weighs 10 and so dominates the average.
        weight = Engine::Mathf::Clamp01(1.0f - Engine::Vector3::Distance(position, groundPoint_) / 20.0f);
    }
    hitPoints_.push_back({position, weight});
    // Settled before the listeners are called, so they see the volley's final state.
    if (inFlight_.empty() && allProjectilesLeft_) ended_ = true;
    onProjectileHitted_.Invoke(projectile);
}

void Barrage::TrackProjectiles() {
    float span = 0.0f;
    if (inFlight_.empty()) {
        // Before the first hit the view rests on the path's start. Once hits exist and nothing is
        // flying, the last middle is kept.
        if (hitPoints_.empty()) projectilesMiddle_ = referencePath_.StartPoint();
    } else {
        // The width along x is measured until a unit has been hit; from then on span stays 0 and
        // the distance falls to its lower limit.
        if (!unitsHitted_ && inFlight_.front().projectile) {
            float lo = std::numeric_limits<float>::infinity();
            float hi = -lo;
            for (const InFlight& f : inFlight_)
                if (Projectile* p = f.projectile.Get()) {
                    lo = std::min(lo, PositionOf(*p).x);
                    hi = std::max(hi, PositionOf(*p).x);
                }
            for (const BarrageHitPoint& h : hitPoints_) {
                lo = std::min(lo, h.point.x);
                hi = std::max(hi, h.point.x);
            }
            span = hi - lo;
        }
        // Each projectile in flight counts as 1 and each hit by its own weight. Two flying at x 10
        // and 20 with a unit hit at x 40 give (30 + 400) / 12, about 35.8.
        float weight = static_cast<float>(inFlight_.size());
        Engine::Vector3 sum;
        for (const InFlight& f : inFlight_)
            if (Projectile* p = f.projectile.Get()) sum += PositionOf(*p);
        for (const BarrageHitPoint& h : hitPoints_) {
            weight += h.weigth;
            sum += h.point * h.weigth;
        }
        if (weight > 0.0f) projectilesMiddle_ = sum / weight;
    }
    Engine::Camera* camera = camera_.Get();
    if (!camera) return;
    Engine::Vector3 lead;
    if (groundHitT_ != 0.0f) {
        const float pathTime = t_ * projectileSpeed_;
        // The lead is the stretch of path covered in the next 0.3 of path time. Both ends are
        // clamped to groundHitT_, so it shrinks to zero at the ground: with groundHitT_ at 1.1, a
        // path time of 1.0 looks ahead by just 0.1.
        const float a = std::clamp(pathTime, 0.0f, groundHitT_);
        const float b = std::clamp(pathTime + 0.3f, 0.0f, groundHitT_);
        lead = referencePath_.Evaluate(b) - referencePath_.Evaluate(a);
    }
    lookPoint_ = projectilesMiddle_ + lead;
    const float halfFov = camera->fieldOfView() * 0.5f * Engine::Mathf::Deg2Rad;
    const float tangent = std::tan(halfFov);
    // With a field of view of 60 degrees the tangent is about 0.577, so a span of 20 gives about
    // 69, while spans of 0 and 30 are clamped to 60 and 100. The finite check is needed because
    // std::clamp would let a NaN through.
    const float raw = tangent > 0.0f ? 2.0f * span / tangent : 0.0f;
    distance_ = std::clamp(std::isfinite(raw) ? raw : 100.0f, 60.0f, 100.0f);
}

}  // namespace Bowfolk
