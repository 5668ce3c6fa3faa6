// The first level booted in-process as the executable boots it, at the player's first turn: an
// enemy archer killed by an arrow's hit falls as a ragdoll to the ground, its kill is in the battle
// trace with its gold, and the ragdoll is hidden ten seconds later; a player archer moved off its
// slot dies of the fall check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/units/archer.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/app/booted_game.h"

namespace {

using AppTestSupport::BootedGame;

constexpr int kGroundMask = 1 << 8;
// The player's arrow settings push what they strike with 10 along the flight.
constexpr float kArrowHitForce = 10.0f;

// The height of the ground straight under `point`; NaN when there is none.
float GroundUnder(Engine::World& world, const Engine::Vector3& point) {
    Engine::RaycastHit hit;
    auto& physics = world.GetOrCreateSystem<Engine::PhysicsWorld>();
    if (!physics.Raycast({point.x, point.y + 50.0f, point.z}, Engine::Vector3::down(), hit,
                         Engine::PhysicsWorld::Infinity, kGroundMask))
        return std::numeric_limits<float>::quiet_NaN();
    return hit.point.y;
}

TEST(BattleUnitsEndToEnd, AnEnemyArcherKilledByAHitFallsToTheGroundPaysFiveGoldAndIsHiddenTenSecondsLater) {
    BootedGame game;
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    const size_t turnLine = AppTestSupport::IndexOf(game.Trace(), "TurnBegin");
    const std::vector<Bowfolk::Unit*> enemies = game.enemy()->GetUnits();
    ASSERT_FALSE(enemies.empty()) << "the enemy castle has archers";
    // The archer at the castle's far edge: the arrow's push throws it off the roof to the ground.
    auto* archer = dynamic_cast<Bowfolk::Archer*>(
        *std::max_element(enemies.begin(), enemies.end(), [](const Bowfolk::Unit* a, const Bowfolk::Unit* b) {
            return a->transform().position().x < b->transform().position().x;
        }));
    ASSERT_NE(archer, nullptr);
    auto* ragdoll = archer->gameObject().GetComponent<Bowfolk::RagdollContoller>();
    ASSERT_NE(ragdoll, nullptr);
    const std::vector<Engine::Rigidbody*> limbs = ragdoll->rigidbodies();
    ASSERT_GE(limbs.size(), 5u);
    for (Engine::Rigidbody* limb : limbs) EXPECT_TRUE(limb->isKinematic()) << "animated while alive";
    const Engine::Vector3 stood = archer->transform().position();
    int switchedOn = 0;
    Engine::Connection enabled = ragdoll->Enabled().Subscribe([&] { ++switchedOn; });

    // A player's arrow coming down into the enemy's castle strikes the archer's capsule.
    Bowfolk::DamageInfo hit;
    hit.damage = archer->Health();
    Engine::CapsuleCollider* capsule = archer->capsule();
    ASSERT_NE(capsule, nullptr);
    hit.transform = &capsule->transform();
    hit.force = Engine::Vector3(1.0f, -1.0f, 0.0f).normalized() * kArrowHitForce;
    hit.point = capsule->bounds().center;
    hit.team = 0;
    const double killedAt = game.Now();
    archer->Damage(hit);
    ASSERT_TRUE(archer->IsDead());

    // The ragdoll takes over after the blend time and the next physics step, then falls and rests.
    const float blend = archer->Settings()->ragdollBlendTime;
    ASSERT_TRUE(game.RunUntil([&] { return switchedOn > 0; }, 60));
    EXPECT_NEAR(game.Now() - killedAt, blend, 0.033 + 1.0 / 60.0 + 1e-6);
    for (Engine::Rigidbody* limb : limbs) EXPECT_FALSE(limb->isKinematic());
    game.RunFor(6.0);
    EXPECT_EQ(switchedOn, 1);
    for (Engine::Rigidbody* limb : limbs) {
        SCOPED_TRACE(limb->gameObject().name());
        const Engine::Vector3 at = limb->position();
        const float ground = GroundUnder(game.world(), at);
        ASSERT_FALSE(std::isnan(ground)) << "over the battlefield";
        EXPECT_LT(at.y, stood.y - 1.0f) << "fell off the castle";
        EXPECT_NEAR(at.y, ground, 0.6f) << "lies on the ground";
        EXPECT_LT(limb->velocity().magnitude(), 0.2f) << "at rest";
    }

    // The kill is traced once, after the player's turn began, with the enemy archer's 5 gold.
    const std::vector<nlohmann::json> kills = AppTestSupport::Lines(game.Trace(), "UnitKilled");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0]["moneyReward"], 5);
    EXPECT_NEAR(kills[0]["time"].get<double>(), killedAt, 1e-6);
    EXPECT_EQ(AppTestSupport::Lines(game.Trace(), "UnitKilled", turnLine).size(), 1u);

    // Ten seconds after it took over, the ragdoll is hidden with the unit.
    ASSERT_TRUE(game.RunUntil([&] { return ragdoll->Removed(); }, 11 * 60));
    const double hiddenAfter = game.Now() - killedAt;
    EXPECT_GE(hiddenAfter, 10.0 + blend);
    EXPECT_LE(hiddenAfter, 10.0 + blend + 0.033 + 2.0 / 60.0);
    EXPECT_FALSE(archer->gameObject().activeInHierarchy());
    for (Engine::Rigidbody* limb : limbs) EXPECT_FALSE(limb->gameObject().activeInHierarchy());
    const std::vector<Bowfolk::Unit*> left = game.enemy()->GetUnits();
    EXPECT_EQ(std::find(left.begin(), left.end(), archer), left.end())
        << "the enemy side no longer counts it";
}

// The fall check of the booted game, on the player's archers standing on their slots.
TEST(BattleUnitsEndToEnd, APlayerArcherMovedOffItsSlotDiesOfTheFallCheckAtTheNextPhysicsStep) {
    struct Move {
        const char* what;
        float dy;
        bool dies;
    };
    const Move moves[] = {
        {"lifted just past the limit", 0.31f, true},
        {"lifted just short of it", 0.29f, false},
        {"dropped below the slot", -1.3f, true},
    };
    BootedGame game;
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    const std::vector<Bowfolk::Unit*> units = game.player()->GetUnits();
    ASSERT_GE(units.size(), std::size(moves));
    for (size_t i = 0; i < std::size(moves); ++i) {
        auto* archer = dynamic_cast<Bowfolk::Archer*>(units[i]);
        ASSERT_NE(archer, nullptr);
        ASSERT_FALSE(archer->IsDead());
        archer->transform().SetPosition(archer->transform().position() + Engine::Vector3(0, moves[i].dy, 0));
    }
    // Two physics steps of 0.033 s.
    game.RunFor(0.07);
    for (size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(moves[i].what);
        EXPECT_EQ(units[i]->IsDead(), moves[i].dies);
    }
    const std::vector<Bowfolk::Unit*> living = game.player()->GetUnits();
    EXPECT_EQ(living.size(), units.size() - 2);
    EXPECT_EQ(AppTestSupport::Lines(game.Trace(), "UnitKilled").size(), 0u)
        << "the player's archers pay nothing";
}

}  // namespace
