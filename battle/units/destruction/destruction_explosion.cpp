#include "battle/units/destruction/destruction_explosion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/units/archer.h"
#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_cluster.h"
#include "battle/units/destruction/explosion_bricks_settings.h"
#include "battle/units/settings_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/coroutine_provider.h"
#include "framework/services/i_coroutine_provider.h"
#include "framework/services/sound_manager.h"

namespace Bowfolk {

namespace {

constexpr float kDefaultRadius = 10.0f;

bool UsableRadius(float radius) {
    return std::isfinite(radius) && radius >= 0.0f;
}

// The push of one fixed step of the explosion force, given as an impulse: a piece broken off
// just now gets a new body at the next step, which would drop a pending force.
void Push(Engine::World& world, Engine::Rigidbody& body, float force, const Engine::Vector3& position,
          float radius) {
    body.AddExplosionForce(force * world.time().fixedDeltaTime(), position, radius, 0.0f,
                           Engine::ForceMode::Impulse);
}

// The colliders of `found` that still exist, in its order.
std::vector<Engine::Collider*> LiveColliders(const std::vector<Engine::Ref<Engine::Collider>>& found) {
    std::vector<Engine::Collider*> live;
    live.reserve(found.size());
    for (const Engine::Ref<Engine::Collider>& ref : found)
        if (Engine::Collider* collider = ref.Get()) live.push_back(collider);
    return live;
}

}  // namespace

DestructionExplosion::DestructionExplosion() = default;
DestructionExplosion::~DestructionExplosion() = default;

void DestructionExplosion::Inject(Engine::Injector& injector) {
    coroutineProvider_ = injector.TryGet<Thornvale::Utils::ICoroutineProvider>();
    bricksSettings_ = injector.TryGet<ExplosionBricksSettings>();
}

void DestructionExplosion::Use(std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider,
                               std::shared_ptr<const ExplosionBricksSettings> bricksSettings) {
    coroutineProvider_ = std::move(coroutineProvider);
    bricksSettings_ = std::move(bricksSettings);
}

void DestructionExplosion::Visit(Engine::FieldVisitor& v) {
    v.Field("radius", radius_);
    v.Field("force", force_);
    v.Field("damage", damage_);
    v.Field("mask", mask_);
    v.Field("explodeOnAwake", explodeOnAwake_);
    v.Field("explosionSFX", explosionSFXName_);
    if (v.IsReading()) {
        explosionSFX_ = LoadSettingsSound(world(), explosionSFXName_);
        if (!UsableRadius(radius_)) {
            Engine::Log::Error("[DestructionExplosion] '{}' has an unusable radius; {} stands in",
                               gameObject().name(), kDefaultRadius);
            radius_ = kDefaultRadius;
        }
    }
}

void DestructionExplosion::Awake() {
    if (explodeOnAwake_) Explode();
}

bool DestructionExplosion::Applied(const DestructionBody& body) const {
    return std::any_of(
        forceApplied_.begin(), forceApplied_.end(),
        [&body](const Engine::Ref<DestructionBody>& applied) { return applied.Get() == &body; });
}

DestructionBody* DestructionExplosion::StructureOf(Engine::Collider& collider) {
    Engine::Rigidbody* body = collider.attachedRigidbody();
    if (!body) return nullptr;
    Engine::GameObject& owner = body->gameObject();
    if (auto* cluster = owner.GetComponent<DestructionCluster>())
        if (DestructionBody* structure = cluster->destructionBody()) return structure;
    return owner.GetComponent<DestructionBody>();
}

DestructionPiece* DestructionExplosion::AwaitingBody(Engine::Collider& collider) {
    auto* piece = collider.gameObject().GetComponent<DestructionPiece>();
    return piece && piece->awaitingBody() ? piece : nullptr;
}

void DestructionExplosion::Explode() {
    const Engine::Vector3 position = transform().position();
    if (explosionSFX_)
        if (auto* sounds = Bowfolk::SoundManager::Instance(world()))
            sounds->PlaySound(explosionSFX_, position);
    // A modifier may have made the radius unusable; such a blast reaches nothing.
    if (!UsableRadius(radius_)) return;
    Engine::World& w = world();
    // Breaking moves pieces to other layers and bodies; the colliders are held weakly across it.
    const std::vector<Engine::Collider*> reached =
        w.GetOrCreateSystem<Engine::PhysicsWorld>().OverlapSphere(position, radius_, mask_);
    std::vector<Engine::Ref<Engine::Collider>> found(reached.begin(), reached.end());
    for (const Engine::Ref<Engine::Collider>& ref : found) {
        Engine::Collider* collider = ref.Get();
        if (!collider || !collider->attachedRigidbody()) continue;
        // A piece let go of whose body comes at a later step is already debris: no structure's.
        if (DestructionPiece* waiting = AwaitingBody(*collider)) {
            waiting->HoldPush(force_ * w.time().fixedDeltaTime(), position, radius_);
            continue;
        }
        if (DestructionBody* structure = StructureOf(*collider)) {
            if (Applied(*structure)) continue;
            forceApplied_.emplace_back(structure);
            // Breaking other structures moves none of this one's pieces, so the query above still
            // holds for its layer when the mask covers it.
            const int layer = structure->gameObject().layer();
            if (layer >= 0 && layer < 32 && (mask_ & (1 << layer)) != 0)
                structure->ApplyExplosion(position, radius_, force_, damage_, bricksSettings_.get(),
                                          LiveColliders(found));
            else
                structure->ApplyExplosion(position, radius_, force_, damage_, bricksSettings_.get());
        }
        // A piece broken just now has a body of its own, or takes the push with it.
        if (Engine::Collider* still = ref.Get()) {
            if (DestructionPiece* waiting = AwaitingBody(*still))
                waiting->HoldPush(force_ * w.time().fixedDeltaTime(), position, radius_);
            else if (Engine::Rigidbody* body = still->attachedRigidbody())
                Push(w, *body, force_, position, radius_);
        }
    }
    StartWakeUp(position);
}

void DestructionExplosion::StartWakeUp(const Engine::Vector3& position) {
    Thornvale::Utils::ICoroutineProvider* provider = coroutineProvider_.get();
    // A pooled arrow may outlive the scene that injected it: the world's runner stands in.
    if (!provider) provider = world().FindObjectOfType<Thornvale::Utils::CoroutineProvider>();
    if (!provider) {
        Engine::Log::Error(
            "[DestructionExplosion] '{}' has no routine runner; the archers near it stay asleep",
            gameObject().name());
        return;
    }
    provider->StartCoroutine(ForceWakeUpNearestBowfolk(world(), position, radius_));
}

Engine::Routine DestructionExplosion::ForceWakeUpNearestBowfolk(Engine::World& world,
                                                                Engine::Vector3 position, float radius) {
    auto& physics = world.GetOrCreateSystem<Engine::PhysicsWorld>();
    const int units = physics.layers().NameToLayer("Units");
    if (units < 0) {
        Engine::Log::Error("[DestructionExplosion] no layer is named Units; no archer is woken");
        co_return;
    }
    std::vector<Engine::Ref<Engine::Rigidbody>> woken;
    for (Engine::Collider* collider : physics.OverlapSphere(position, radius * kWakeUpRadii, 1 << units)) {
        Engine::Rigidbody* body = collider->attachedRigidbody();
        if (!body || !collider->gameObject().GetComponent<Archer>()) continue;
        // Changing the gravity setting wakes a resting body, so it re-checks its footing.
        body->SetUseGravity(false);
        woken.emplace_back(body);
    }
    co_await Engine::NextFrame{};
    for (const Engine::Ref<Engine::Rigidbody>& ref : woken)
        if (Engine::Rigidbody* body = ref.Get()) body->SetUseGravity(true);
}

}  // namespace Bowfolk
