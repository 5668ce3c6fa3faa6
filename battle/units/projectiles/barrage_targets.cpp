// The volley's target search, its shooters' delays, and the choice of each loosed projectile's
// target and path.
#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

#include "battle/units/chest.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/i_barrage_targetable.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_miss_random.h"
#include "battle/units/projectiles/heavy_projectile.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace Bowfolk {

namespace {

bool Finite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Barrage::InitializeTargets() {
    SearchTargets();
    if (GuaranteedHit && hasGuaranteedTargets_) {
        barrageTargets_.clear();
        for (const auto& ref : guaranteedTargets_)
            if (Unit* unit = ref.Get())
                barrageTargets_.push_back(BarrageTarget::From(unit->gameObject(), *unit));
    }
    targets_ = barrageTargets_;
    std::stable_sort(targets_.begin(), targets_.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    if (TutorialBombSpread && TutorialBombCount > 0 && !targets_.empty()) {
        tutorialBombTargets_.clear();
        const int count = static_cast<int>(targets_.size());
        const int step = count / TutorialBombCount;
        int index = step / 2;
        for (int i = 0; i < TutorialBombCount; ++i) {
            tutorialBombTargets_.push_back(targets_[static_cast<size_t>(std::clamp(index, 0, count - 1))]);
            index += step;
        }
    }
    DrawDelays();
    lookPoint_ = referencePath_.StartPoint();
}

void Barrage::SearchTargets() {
    barrageTargets_.clear();
    auto& physics = world_->GetOrCreateSystem<Engine::PhysicsWorld>();
    const Engine::Vector2 range = barrageAutoTargetingRange_;
    Engine::Vector3 previous = referencePath_.Evaluate(0.0f);
    halfExtents_ = {range.x, range.y, 100.0f};
    int limit = kSampleLimit;
    std::span<Engine::Collider*> buffer(*targetsColliders_);
    for (int i = 0; i < limit; ++i) {
        const Engine::Vector3 p = referencePath_.Evaluate(static_cast<float>(i) * kSampleStep);
        // A broken aim path finds nothing rather than handing a non-finite box to the physics.
        if (!Finite(p)) break;
        halfExtents_.x = std::max(std::fabs(p.x - previous.x), range.x);
        const int found = physics.OverlapBoxNonAlloc(p, halfExtents_, buffer, Engine::Quaternion::identity(),
                                                     targetsLayers_, Engine::QueryTriggerInteraction::Ignore);
        for (int k = 0; k < found; ++k) {
            Engine::Collider* collider = buffer[static_cast<size_t>(k)];
            if (!collider) continue;
            Engine::GameObject& object = collider->gameObject();
            auto* targetable = object.GetComponent<IBarrageTargetable>();
            if (!targetable || targetable->Team() == team_) continue;
            const bool known = std::any_of(barrageTargets_.begin(), barrageTargets_.end(),
                                           [&](const auto& t) { return t->object == &object; });
            if (!known) barrageTargets_.push_back(BarrageTarget::From(object, *targetable));
        }
        debugPoints_.push_back(p);
        const Engine::Vector3 towards = p - previous;
        const float length = towards.magnitude();
        if (groundHitT_ == 0.0f && length > 0.0f) {
            Engine::RaycastHit hit;
            if (physics.Raycast(p, towards / length, hit, length, groundMask_)) {
                groundHitT_ = static_cast<float>(i) * kSampleStep;
                groundPoint_ = hit.point;
                limit = i + 4;
            }
        }
        previous = p;
    }
}

void Barrage::DrawDelays() {
    Engine::Random& random = world_->random();
    float offset = -orderDelay_;
    int lastOrder = INT_MIN;
    for (size_t i = 0; i < shooters_.size(); ++i) {
        IBarrageShooter* shooter = shooters_[i].shooter;
        const int order = shooter->ShootOrder();
        if (order > lastOrder) {
            lastOrder = order;
            offset += orderDelay_;
        }
        const Engine::Vector2 range = shooter->DelayRange();
        delays_[i] = random.Range(offset + range.x, offset + range.y);
    }
    // A shadow shooter looses with the archer it doubles when that archer is in this volley too.
    for (size_t i = 0; i < shooters_.size(); ++i) {
        if (!shooters_[i].origin) continue;
        for (size_t j = 0; j < shooters_.size(); ++j)
            if (shooters_[j].shooter == shooters_[i].origin) {
                delays_[i] = delays_[j];
                break;
            }
    }
}

void Barrage::OnShot(Projectile& projectile) {
    InFlight flight;
    flight.key = &projectile;
    flight.projectile = &projectile;
    if (targets_.empty()) {
        flight.path = AimAtGround(projectile);
    } else {
        std::shared_ptr<BarrageTarget> target = targets_.front();
        if (GuaranteedHit) {
            if (projectile.Damage() < target->health) projectile.SetDamage(target->health);
            if (auto* arrow = dynamic_cast<Arrow*>(&projectile)) {
                Engine::Transform* t = target->transform.Get();
                arrow->SetGuaranteedTarget(t ? t->gameObject().GetComponent<Unit>() : nullptr);
            }
        }
        target->predictedDamage += projectile.Damage();
        target->currentProjectiles += 1;
        target->deathDoorProjectilesCount -= 1;
        if (GuaranteedHit || target->predictedDamage >= target->health ||
            target->currentProjectiles >= target->maxProjectiles || target->deathDoorProjectilesCount <= 0) {
            targets_.erase(targets_.begin());
        } else if (targets_.size() > 1 && projectile.gameObject().GetComponent<HeavyProjectile>()) {
            // Heavy projectiles leave a chest to the arrows while anything else is left to hit; the
            // chest keeps the count it was just given.
            Engine::Transform* at = target->transform.Get();
            if (at && at->gameObject().GetComponent<Chest>()) target = targets_[1];
        }

        const float separate = projectile.BarrageSeparate();
        if (!GuaranteedHit && separate > 0.0f) {
            if (firstBarrageSeparator_) {
                firstBarrageSeparator_ = false;
            } else if (!targets_.empty()) {
                Engine::Transform* first = targets_.front()->transform.Get();
                std::shared_ptr<BarrageTarget> chosen;
                std::shared_ptr<BarrageTarget> farthest;
                float farthestDistance = -1.0f;
                for (const auto& candidate : targets_) {
                    Engine::Transform* at = candidate->transform.Get();
                    if (!first || !at) continue;
                    const float d = Engine::Vector3::Distance(at->position(), first->position());
                    if (d >= separate) {
                        chosen = candidate;
                        break;
                    }
                    if (d > farthestDistance) {
                        farthestDistance = d;
                        farthest = candidate;
                    }
                }
                if (chosen)
                    target = chosen;
                else if (farthest)
                    target = farthest;
            }
        }
        if (!SteerTutorialBomb(projectile, target, flight.path) &&
            !AimAtTarget(projectile, *target, flight.path))
            flight.path = AimAtGround(projectile);
    }
    inFlight_.push_back(flight);
    const Projectile* key = &projectile;
    hitConnections_.push_back(
        projectile.OnHit().Subscribe([this, key](const ProjectileHitInfo& info) { OnHit(key, info.unit); }));
}

bool Barrage::SteerTutorialBomb(Projectile& projectile, std::shared_ptr<BarrageTarget>& target,
                                ProjectilePath& path) {
    if (!TutorialBombSpread || !projectile.gameObject().GetComponent<ArrowExplosion>()) return false;
    // The tutorial's scripted points come first; once they are used up, the spread targets.
    if (!tutorialFixedPositions_.empty()) {
        const Engine::Vector3 point = tutorialFixedPositions_.front();
        tutorialFixedPositions_.pop_front();
        path = ProjectilePath(PositionOf(projectile), point, referencePath_.Angle());
        return true;
    }
    if (!tutorialBombTargets_.empty()) {
        target = tutorialBombTargets_.front();
        tutorialBombTargets_.pop_front();
    }
    return false;
}

bool Barrage::AimAtTarget(Projectile& projectile, const BarrageTarget& target, ProjectilePath& path) {
    Engine::Transform* at = target.transform.Get();
    IBarrageTargetable* targetable = target.Targetable();
    if (!at || !targetable) return false;
    Engine::Random& random = world_->random();
    const Engine::Vector3 position = at->position();
    Engine::Vector3 aim;
    if (GuaranteedHit) {
        Unit* unit = at->gameObject().GetComponent<Unit>();
        if (unit && unit->capsule())
            aim = unit->capsule()->bounds().center;
        else
            aim = position + Engine::Vector3::up() * (targetable->Height() * 0.5f);
    } else {
        const Engine::Bounds bounds = targetable->TargetableBounds();
        if (bounds.extents() == Engine::Vector3::zero())
            aim = position + Engine::Vector3::up() * (random.Range(0.5f, 0.8f) * targetable->Height());
        else
            aim = position + Engine::Vector3::up() * random.Range(-bounds.extents().y, bounds.extents().y);
        if (target.hitChance < world_->GetOrCreateSystem<BarrageMissRandom>().NextUnit())
            aim += random.insideUnitSphere() * 5.0f;
    }
    if (!Finite(aim)) return false;
    path = ProjectilePath(PositionOf(projectile), aim, referencePath_.Angle());
    isGoingToHitTargets_ = true;
    const float flight = path.FlightTime() / projectileSpeed_;
    if (std::isfinite(flight) && (hitTargetMinimalTime_ == 0.0f || flight < hitTargetMinimalTime_))
        hitTargetMinimalTime_ = flight;
    if (targetsBounds_.center() == Engine::Vector3::zero())
        targetsBounds_ = Engine::Bounds(aim, Engine::Vector3(10.0f, 10.0f, 10.0f));
    auto merged = std::find_if(targetCenters_.begin(), targetCenters_.end(), [&](const BarrageHitPoint& c) {
        return std::fabs(c.point.x - aim.x) <= TARGETS_UNION_RANGE;
    });
    if (merged != targetCenters_.end()) {
        merged->point = (aim + merged->point * merged->weigth) / (merged->weigth + 1.0f);
        merged->weigth += 1.0f;
    } else {
        targetCenters_.push_back({aim, 1.0f});
    }
    return true;
}

ProjectilePath Barrage::AimAtGround(const Projectile& projectile) {
    Engine::Random& random = world_->random();
    Engine::Vector3 point{groundPoint_.x + random.Range(-halfExtents_.x, halfExtents_.x), groundPoint_.y,
                          groundPoint_.z + random.Range(-2.0f, 2.0f)};
    Engine::RaycastHit hit;
    auto& physics = world_->GetOrCreateSystem<Engine::PhysicsWorld>();
    if (Finite(point) &&
        physics.Raycast(point, Engine::Vector3::down(), hit, Engine::PhysicsWorld::Infinity, groundMask_))
        point.y = hit.point.y;
    return ProjectilePath(PositionOf(projectile), point, referencePath_.Angle());
}

}  // namespace Bowfolk
