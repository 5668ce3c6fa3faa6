#pragma once
#include <string>
#include <vector>

#include "battle/units/player_ability.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/sequence.h"

namespace Bowfolk {

class Projectile;

// Calls meteors down on the enemy's castle while the player's turn waits: the player's shooting
// is blocked for waitTime + 0.5 s from the start, whatever happens to the meteors, and every
// meteor hit shakes the camera.
class MeteorAbility final : public PlayerAbility {
public:
    // Each meteor moves along its path in steps of this many path seconds, for kFallDuration.
    static constexpr float kPathStep = 0.085f;
    static constexpr float kFallDuration = 1.5f;
    static constexpr float kBackToPlayerPause = 0.5f;
    static constexpr float kMeteorDamage = 1000.0f;
    static constexpr int kMeteorTeam = 1;

    MeteorAbility() : PlayerAbility("Meteor", Thornvale::Bowfolk::AbilityType::Meteor) {}
    ~MeteorAbility() override;
    void Apply(const AbilityContext& context) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The meteors of the running strike that still exist.
    std::vector<Projectile*> Meteors() const;
    bool striking() const { return striking_; }
    // Ends the strike now: the shake subscriptions go, the list empties, both sequences die.
    void EndStrike();

    std::string meteor = "Projectiles/Meteor";
    Engine::Vector3 spawnOffset{0.0f, 12.0f, 0.0f};
    Engine::Vector2 randomSpawnXOffset{-3.0f, 3.0f};
    Engine::Vector2 randomSpawnZOffset{-1.0f, 1.0f};
    Engine::Vector2 fallTimeDelay{0.15f, 0.35f};
    float startFallDelay = 0.5f;
    float fallAngle = 10.0f;
    float fallSpeed = 10.0f;
    float waitTime = 2.0f;
    float shakeCameraForce = 0.5f;
    int meteorsCount = 3;

private:
    struct Falling {
        Engine::Ref<Projectile> meteor;
        ProjectilePath path;
        Engine::Connection shake;
    };
    void Finish(const AbilityContext& context);

    std::vector<Falling> meteors_;
    Engine::Ref<IBattleLevel> level_;
    Engine::Sequence fall_;
    Engine::Sequence wait_;
    bool striking_ = false;
};

}  // namespace Bowfolk
