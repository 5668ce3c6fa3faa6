/*
 * Runs a meteor strike as two tween sequences built one after the other: fall_ moves the meteors,
 * wait_ turns the camera back and resumes the player's turn. Apply ends any earlier strike, stops
 * the turn, spawns the meteors and builds both sequences, which play on after it returns. meteors_
 * keeps the handles and camera-shake subscriptions until the strike ends. Because wait_ does not
 * depend on fall_, missing meteors cannot hold up the turn.
 */
#include "battle/units/abilities/meteor_ability.h"

#include "battle/units/i_ability_side.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/projectile.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

namespace {

float Draw(Engine::World& world, const Engine::Vector2& range) {
    return world.random().Range(range.x, range.y);
}

}  // namespace

MeteorAbility::~MeteorAbility() {
    // The run ends with the asset: nothing may call back into it.
    fall_.Kill();
    wait_.Kill();
    for (Falling& falling : meteors_) falling.shake.Disconnect();
}

std::vector<Projectile*> MeteorAbility::Meteors() const {
    std::vector<Projectile*> meteors;
    for (const Falling& falling : meteors_)
        if (Projectile* meteorObject = falling.meteor.Get()) meteors.push_back(meteorObject);
    return meteors;
}

// Does not resume the turn: ContinueTurn is called only from wait_'s last callback, which a killed
// sequence no longer reaches.
void MeteorAbility::EndStrike() {
    for (Falling& falling : meteors_) falling.shake.Disconnect();
    meteors_.clear();
    striking_ = false;
    fall_.Kill();
    wait_.Kill();
}

void MeteorAbility::Apply(const AbilityContext& context) {
    RaiseOnApply();
    Engine::World* world = context.World();
    if (!world) {
        Engine::Log::Error("[MeteorAbility] applied outside a battle; no strike");
        return;
    }
    // A strike still running ends here: its subscriptions and sequences go with it.
    EndStrike();
    striking_ = true;
    level_ = context.level;
    Engine::Ref<IAbilitySide> player = context.player;
    if (IAbilitySide* p = player.Get()) p->StopTurn();
    if (IBattleLevel* level = level_.Get()) level->LookAtEnemy();

    const Engine::Vector3 centre = level_ ? level_->GetEnemyPoint() : Engine::Vector3::zero();
    Projectile* prefab =
        meteor.empty() ? nullptr : world->GetOrCreateSystem<ProjectileTemplates>().Template(meteor);
    if (!prefab)
        Engine::Log::Error("[MeteorAbility] has no meteor template ('{}'); the turn still waits", meteor);
    for (int i = 0; prefab && i < meteorsCount; ++i) {
        // With the default offset, an enemy point of (20, 0, 0) and draws of 2 and -0.5 give a
        // spawn at (22, 12, -0.5).
        const Engine::Vector3 position =
            centre + spawnOffset + Engine::Vector3(1.0f, 0.0f, 0.0f) * Draw(*world, randomSpawnXOffset) +
            Engine::Vector3(0.0f, 0.0f, 1.0f) * Draw(*world, randomSpawnZOffset);
        Projectile* created = world->GetOrCreateSystem<ProjectileTemplates>().Create(
            prefab, context.factory, nullptr, position, Engine::Quaternion::identity());
        if (!created) continue;
        created->SetTeam(kMeteorTeam);
        created->SetDamage(kMeteorDamage);
        Falling falling;
        falling.meteor = created;
        falling.path = ProjectilePath(fallAngle, fallSpeed, position, 0.0f);
        Engine::Ref<IBattleLevel> level = level_;
        const float force = shakeCameraForce;
        // Captures the level handle and the force by value rather than this, so a hit needs
        // nothing from the ability.
        falling.shake = created->OnHit().Subscribe([level, force](const ProjectileHitInfo&) {
            if (IBattleLevel* l = level.Get()) l->ShakeCamera(force);
        });
        meteors_.push_back(std::move(falling));
    }

    // The meteors fall one after another, each moved along its path in fixed steps for a while.
    fall_ = Engine::Tweens::CreateSequence(*world);
    // Start times add up: a delay of 0.5 with draws of 0.2 and 0.3 gives 0.5, 0.7 and 1.0.
    float start = startFallDelay;
    for (size_t k = 0; k < meteors_.size(); ++k) {
        if (k > 0) start += Draw(*world, fallTimeDelay);
        const Engine::Ref<Projectile> meteorRef = meteors_[k].meteor;
        const ProjectilePath path = meteors_[k].path;
        const float flightTime = path.FlightTime();
        // The tweened value is ignored; the tween serves as a clock for the path steps. Handle,
        // path and flight time are copied because wait_ may empty meteors_ first: with the
        // defaults and two draws of 0.35, the last fall runs from 1.2 to 2.7 s, past the 2.5 s
        // wait.
        fall_.Insert(
            start,
            Engine::Tweens::Float(*world, 0.0f, 1.0f, kFallDuration, [meteorRef, path, flightTime](float) {
                if (Projectile* m = meteorRef.Get(); m && m->gameObject().activeInHierarchy())
                    m->MoveThroughPath(path, kPathStep, flightTime);
            }));
    }

    // The turn waits for the strike, whatever happens to the meteors.
    wait_ = Engine::Tweens::CreateSequence(*world);
    wait_.AppendInterval(waitTime);
    wait_.AppendCallback([this] {
        if (IBattleLevel* level = level_.Get()) level->LookAtPlayer();
    });
    wait_.AppendInterval(kBackToPlayerPause);
    // Repeats EndStrike's clean-up without the kills, since this callback runs inside wait_ and
    // fall_ may still be moving a meteor. striking_ stays true while ContinueTurn runs.
    wait_.AppendCallback([this, player] {
        if (IAbilitySide* p = player.Get()) p->ContinueTurn();
        for (Falling& falling : meteors_) falling.shake.Disconnect();
        meteors_.clear();
        striking_ = false;
    });
}

void MeteorAbility::Visit(Engine::FieldVisitor& v) {
    PlayerAbility::Visit(v);
    v.Field("meteor", meteor);
    v.Field("spawnOffset", spawnOffset);
    v.Field("randomSpawnXOffset", randomSpawnXOffset);
    v.Field("randomSpawnZOffset", randomSpawnZOffset);
    v.Field("fallTimeDelay", fallTimeDelay);
    v.Field("startFallDelay", startFallDelay);
    v.Field("fallAngle", fallAngle);
    v.Field("fallSpeed", fallSpeed);
    v.Field("waitTime", waitTime);
    v.Field("shakeCameraForce", shakeCameraForce);
    v.Field("meteorsCount", meteorsCount);
}

}  // namespace Bowfolk
