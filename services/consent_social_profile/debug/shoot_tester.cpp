/*
 * Simulates a fan of volleys and reports whether together they cover every target. Check gathers
 * targets, range and origin from the battle and passes them to CheckFrom, which tries one angle
 * after another through TryGetThere. TryFindTarget strikes covered targets off the shared targets_
 * list, so hits add up across paths. The sampled boxes stay in bounds_, divided by
 * samplesPerPath_, and DrawBounds turns them into lines.
 */
#include "services/consent_social_profile/debug/shoot_tester.h"

#if BOWFOLK_DEVELOPMENT
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/sides/ai_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/archer.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

bool ShootTester::Box::Contains(const Engine::Vector3& p) const {
    // The faces count as inside: with a centre x of 10 and a half extent of 4, x from 6 to 14
    // passes.
    return std::fabs(p.x - center.x) <= halfExtents.x && std::fabs(p.y - center.y) <= halfExtents.y &&
           std::fabs(p.z - center.z) <= halfExtents.z;
}

void ShootTester::Inject(Engine::Injector& injector) {
    player_ = injector.TryGet<PlayerController>();
    enemy_ = injector.TryGet<AIBowfolkService>();
}

void ShootTester::Visit(Engine::FieldVisitor& v) {
    v.Field("groundMask", groundMask);
    v.Field("drawGizmo", drawGizmo);
    // The keys of the angles and the force carry an underscore that the members lack, so the two
    // names have to be kept apart when either is renamed.
    v.Field("_startAngle", startAngle);
    v.Field("_endAngle", endAngle);
    v.Field("_stepAngle", stepAngle);
    v.Field("_force", force);
}

Engine::Vector3 ShootTester::GetUnitsMiddlePoint() const {
    if (!player_) return Engine::Vector3::zero();
    Engine::Vector3 sum = Engine::Vector3::zero();
    int count = 0;
    for (IBarrageShooter* shooter : player_->CollectShooters()) {
        // Shooters that are not archers are left out of both the sum and the count, as are dead
        // ones, so neither pulls the mean.
        auto* archer = dynamic_cast<Archer*>(shooter);
        if (!archer || archer->IsDead()) continue;
        sum += archer->transform().position();
        ++count;
    }
    return count == 0 ? Engine::Vector3::zero() : sum / static_cast<float>(count);
}

bool ShootTester::Check() {
    std::vector<Target> targets;
    if (enemy_)
        for (Archer* archer : enemy_->Bowfolk())
            if (archer) targets.push_back({archer, archer->transform().position()});
    // Without a player the range is zero, which leaves boxes with no height and only the width of
    // their step.
    const Engine::Vector2 range =
        player_ ? player_->levelTemplate().PlayerBarrageRange() : Engine::Vector2{0.0f, 0.0f};
    const Engine::Vector3 origin = GetUnitsMiddlePoint() + Engine::Vector3{0.0f, kOriginHeight, 0.0f};
    Engine::Log::Info("[ShootTester] {} enemy archers; the fan starts at ({:.1f}, {:.1f}, {:.1f})", targets.size(),
                      origin.x, origin.y, origin.z);
    return CheckFrom(origin, std::move(targets), range);
}

bool ShootTester::CheckFrom(const Engine::Vector3& origin, std::vector<Target> targets,
                            const Engine::Vector2& barrageRange) {
    bounds_.clear();
    samplesPerPath_.clear();
    // The list is used up during the run; after a failed check it holds exactly the targets that
    // no path reached.
    targets_ = std::move(targets);
    barrageRange_ = barrageRange;
    drawGizmo = true;
    // A step that does not climb would never leave the loop.
    if (stepAngle > 0.0f) {
        // The end angle itself is not tried: from 0 to 60 in steps of 5 the last path is at 55,
        // twelve paths in all.
        for (float angle = startAngle; angle < endAngle; angle += stepAngle) {
            const ProjectilePath path(angle, force, origin, 0.0f);
            // With an empty target list the first path stops at its first box and the check
            // succeeds at once.
            if (TryGetThere(path)) {
                DrawBounds();
                Engine::Log::Info("{}", kCanBeFinished);
                return true;
            }
        }
    } else {
        Engine::Log::Warning("[ShootTester] The angle step {} does not climb; no path is tried", stepAngle);
    }
    DrawBounds();
    Engine::Log::Error("{}", kCannotBeFinished);
    return false;
}

void ShootTester::LateUpdate() {
    if (gizmo_ && gizmo_->activeSelf() != drawGizmo) gizmo_->SetActive(drawGizmo);
}

void ShootTester::DrawBounds() {
    // The previous drawing goes first, even when there is nothing new to draw, so lines of an
    // older check never linger.
    if (gizmo_) world().Destroy(gizmo_.Get());
    gizmo_ = nullptr;
    if (bounds_.empty()) return;
    Engine::GameObject* root = world().CreateGameObject("Gizmo", &transform());
    gizmo_ = root;
    size_t first = 0;
    for (size_t path = 0; path < samplesPerPath_.size(); ++path) {
        std::vector<Engine::Vector3> points;
        // Boxes of all paths lie end to end in bounds_. With sample counts of 3 and 5, the first
        // path takes boxes 0 to 2 and the second 3 to 7.
        const size_t end = std::min(bounds_.size(), first + static_cast<size_t>(samplesPerPath_[path]));
        for (size_t i = first; i < end; ++i) {
            const Engine::Vector3& c = bounds_[i].center;
            const Engine::Vector3& e = bounds_[i].halfExtents;
            auto corner = [&](float sx, float sy, float sz) {
                return Engine::Vector3{c.x + sx * e.x, c.y + sy * e.y, c.z + sz * e.z};
            };
            // One strip over the twelve edges: the bottom loop, then each upright and the top.
            const Engine::Vector3 b[4] = {corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1)};
            const Engine::Vector3 t[4] = {corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1)};
            // Each box adds sixteen points, since a single strip must retrace some uprights. The
            // strip runs on from the last top corner to the next box's first bottom corner, so
            // neighbouring boxes are joined by a line.
            points.insert(points.end(), {b[0], b[1], b[2], b[3], b[0], t[0], t[1], b[1], t[1], t[2], b[2], t[2],
                                         t[3], b[3], t[3], t[0]});
        }
        first = end;
        auto* line = world().CreateGameObject("Path " + std::to_string(path), &root->transform())
                         ->AddComponent<Engine::LineRenderer>();
        line->SetPositions(std::move(points));
        line->SetStartWidth(0.15f);
        line->SetEndWidth(0.15f);
        line->SetStartColor(kGizmoColor);
        line->SetEndColor(kGizmoColor);
    }
    root->SetActive(drawGizmo);
}

bool ShootTester::TryGetThere(const ProjectilePath& path) {
    Engine::PhysicsWorld* physics = &world().GetOrCreateSystem<Engine::PhysicsWorld>();
    Engine::Vector3 prev = path.Evaluate(0.0f);
    bool groundHit = false;
    int limit = kSampleLimit;
    int samples = 0;
    for (int i = 0; i < limit; ++i) {
        const Engine::Vector3 p = path.Evaluate(kSampleStep * static_cast<float>(i));
        ++samples;
        // The half width is at least the distance moved in x, so a fast path leaves no gap between
        // boxes: a move of 6 with a range of 4 gives 6, reaching back to the previous sample.
        Box box{p, {std::max(std::fabs(p.x - prev.x), barrageRange_.x), barrageRange_.y, kBoxHalfDepth}};
        bounds_.push_back(box);
        TryFindTarget(box);
        // Leaving here still records the sample count below, which DrawBounds needs to match boxes
        // to paths.
        if (targets_.empty()) break;
        if (!groundHit) {
            const Engine::Vector3 towards = p - prev;
            const float length = towards.magnitude();
            const Engine::Vector3 direction = length < 1e-5f ? Engine::Vector3::zero() : towards / length;
            Engine::RaycastHit hit;
            // The first sample equals prev and has no direction, so the length test keeps it from
            // casting a ray.
            if (length >= 1e-5f && physics->Raycast(p, direction, hit, length, groundMask)) {
                groundHit = true;
                // A hit at sample 10 sets the limit to 14, so samples 11, 12 and 13 still run. The
                // groundHit flag keeps later hits from pushing the limit further.
                limit = i + 4;
            }
        }
        prev = p;
    }
    samplesPerPath_.push_back(samples);
    return targets_.empty();
}

void ShootTester::TryFindTarget(const Box& box) {
    foundTargets_.clear();
    for (const Target& target : targets_)
        if (box.Contains(target.position)) foundTargets_.push_back(target);
    std::erase_if(targets_, [&](const Target& t) {
        return std::any_of(foundTargets_.begin(), foundTargets_.end(), [&](const Target& f) {
            // The position is compared as well because units may be null, and then only the point
            // tells two targets apart. Entries equal in both go together.
            return f.unit == t.unit && f.position == t.position;
        });
    });
}

}  // namespace Bowfolk
#endif
