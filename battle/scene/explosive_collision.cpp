/*
 * Lets a prop go off once and passes the blast on. Visit loads the data and zeroes a bad radius,
 * OnCollisionEnter filters contacts by layer, and Explode then runs vibration, unit damage,
 * structures, effect and slow motion in one go before it destroys the prop. Vibration settings,
 * level, structure breaker and effect are optional; a missing one drops only its own step.
 */
#include "battle/scene/explosive_collision.h"

#include <cmath>
#include <vector>

#include "battle/units/damage_info.h"
#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/settings_assets.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

void ExplosiveCollision::Inject(Engine::Injector& injector) {
    if (auto level = injector.TryGet<IBattleLevel>()) level_ = level.get();
}

void ExplosiveCollision::Use(IBattleLevel* level) {
    level_ = level;
}

void ExplosiveCollision::Visit(Engine::FieldVisitor& v) {
    v.Field("collisionMask", collisionMask);
    v.Field("radius", radius);
    v.Field("unitsMask", unitsMask);
    v.Field("force", force);
    v.Field("damage", damage);
    v.Field("explosionPrefab", explosionPrefab);
    v.Field("tapticSettings", tapticSettingsName_);
    v.Field("useSlowMotion", useSlowMotion);
    // What follows settles freshly loaded values, so a visitor that does not read stops here.
    if (!v.IsReading()) return;
    tapticSettings_ = LoadSettingsTaptic(world(), tapticSettingsName_, "ExplosiveCollision");
    if (!std::isfinite(radius) || radius < 0.0f) {
        Engine::Log::Error("[ExplosiveCollision] '{}' has an unusable radius; it reaches nobody",
                           gameObject().name());
        // Zero makes Explode skip the search for units, while its other steps still run.
        radius = 0.0f;
    }
}

void ExplosiveCollision::Awake() {
    if (collisionMask == 0)
        Engine::Log::Warning("[ExplosiveCollision] '{}' names no layers to go off on; it never explodes",
                             gameObject().name());
}

void ExplosiveCollision::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject* other = collision.gameObject();
    if (exploded_ || !other) return;
    const int layer = other->layer();
    // The range test comes first because shifting by a negative or too large layer is undefined. A
    // mask of 10 (bits 1 and 3) lets layers 1 and 3 through.
    if (layer < 0 || layer >= 32 || (collisionMask & (1 << layer)) == 0) return;
    Explode();
}

void ExplosiveCollision::Explode() {
    // Set before any effect runs, so a contact reported during the blast cannot start a second
    // one.
    exploded_ = true;
    if (tapticSettings_)
        if (auto* taptic = Bowfolk::TapticManager::Instance(world())) taptic->Play(tapticSettings_);
    const Engine::Vector3 here = transform().position();
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    const int found = radius > 0.0f ? physics.OverlapSphereNonAlloc(here, radius, victims_, unitsMask) : 0;
    // Copied into refs before any damage is dealt, since hurting one unit may remove another; each
    // ref is looked up again when its turn comes.
    std::vector<Engine::Ref<Engine::Collider>> reached(victims_.begin(), victims_.begin() + found);
    for (const Engine::Ref<Engine::Collider>& ref : reached) {
        Engine::Collider* collider = ref.Get();
        Unit* unit = collider ? collider->gameObject().GetComponent<Unit>() : nullptr;
        if (!unit) continue;
        const Engine::Vector3 away = unit->transform().position() - here;
        const float length = away.magnitude();
        DamageInfo hit;
        hit.damage = damage;
        // Scales the direction to length `force`, whatever the distance: an offset of (3, 4, 0)
        // with force 10 has length 5 and gives (6, 8, 0). A unit at the very centre has no
        // direction and gets damage without this push.
        if (length >= 1e-5f) hit.force = away * (force / length);
        unit->Damage(hit);
    }
    if (auto* structures = gameObject().GetComponent<DestructionExplosion>()) structures->Explode();
    if (!explosionPrefab.empty()) {
        Engine::InstantiateOptions options;
        options.position = here;
        options.rotation = Engine::Quaternion::identity();
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(explosionPrefab, options);
    }
    if (useSlowMotion && level_) level_->SlowMotion(ArrowExplosion::kSlowMotionTime);
    Engine::Destroy(&gameObject());
}

}  // namespace Bowfolk
