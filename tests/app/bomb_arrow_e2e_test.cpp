// The first level booted in-process at the player's first turn: the shipped bomb arrow, made the
// way a shooter makes it, goes off beside the enemy's archers. It hurts those within its radius
// and no one else, slows the game and lets it recover within a second of real time, shows its
// effect and is traced as an ArrowExplosion.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "battle/sides/ai_controller.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider.h"
#include "tests/app/booted_game.h"

namespace {

using AppTestSupport::BootedGame;

// How far a point is from a unit's capsule surface.
float SurfaceDistance(const Bowfolk::Unit& unit, const Engine::Vector3& point) {
    const Engine::CapsuleCollider* capsule = unit.capsule();
    // An upright capsule: its box is as wide as its radius and as tall as its height.
    const Engine::ColliderBounds box = capsule->bounds();
    const float radius = std::min(box.extents.x, box.extents.z);
    const Engine::Vector3 c = box.center;
    const float half = std::max(0.0f, box.extents.y - radius);
    const float y = std::clamp(point.y, c.y - half, c.y + half);
    return (point - Engine::Vector3(c.x, y, c.z)).magnitude() - radius;
}

TEST(BombArrowEndToEnd, ABombBesideTheEnemyArchersHurtsThoseInItsRadiusSlowsTheGameAndIsTraced) {
    BootedGame game;
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    ASSERT_NE(game.battleScene(), nullptr);
    const std::vector<Bowfolk::Unit*> enemies = game.enemy()->GetUnits();
    ASSERT_GE(enemies.size(), 2u);

    // Just above the first enemy archer's head, where a bomb coming down would strike.
    const Engine::ColliderBounds head = enemies.front()->capsule()->bounds();
    const Engine::Vector3 at = head.center + Engine::Vector3(0, head.extents.y + 0.2f, 0);
    std::map<const Bowfolk::Unit*, float> healthBefore;
    size_t inRadius = 0;
    for (const Bowfolk::Unit* u : enemies) {
        healthBefore[u] = u->Health();
        if (SurfaceDistance(*u, at) <= 5.0f) ++inRadius;
    }
    ASSERT_GE(inRadius, 1u);

    auto& templates = game.world().GetOrCreateSystem<Bowfolk::ProjectileTemplates>();
    Bowfolk::Projectile* prefab = templates.Template("Projectiles/BombArrow");
    ASSERT_NE(prefab, nullptr);
    Bowfolk::Projectile* bomb =
        templates.Create(prefab, game.battleScene(), nullptr, at, Engine::Quaternion::identity());
    ASSERT_NE(bomb, nullptr);
    auto* blast = bomb->gameObject().GetComponent<Bowfolk::ArrowExplosion>();
    ASSERT_NE(blast, nullptr);
    ASSERT_TRUE(blast->armed());
    const size_t errorsBefore = game.log().Count(Engine::LogLevel::Error);

    bomb->SendHitEvent({at, nullptr, 0});
    for (const Bowfolk::Unit* u : enemies) {
        SCOPED_TRACE(u->gameObject().name());
        const float before = healthBefore[u];
        if (SurfaceDistance(*u, at) <= 5.0f)
            EXPECT_FLOAT_EQ(u->Health(), std::max(0.0f, before - 10.0f));
        else
            EXPECT_FLOAT_EQ(u->Health(), before);
    }
    EXPECT_TRUE(bomb->gameObject().IsDestroyPending());
    ASSERT_NE(blast->explosion(), nullptr);
    EXPECT_FLOAT_EQ(game.world().time().timeScale(), 0.02f);
    EXPECT_EQ(AppTestSupport::Lines(game.Trace(), "ArrowExplosion").size(), 1u);

    // The slow motion eases back over one second of real time: 60 frames of 1/60 s.
    int frames = 0;
    while (game.world().time().timeScale() < 1.0f && frames < 120) {
        game.Frame();
        ++frames;
    }
    EXPECT_FLOAT_EQ(game.world().time().timeScale(), 1.0f);
    EXPECT_LE(frames, 62);
    EXPECT_EQ(game.log().Count(Engine::LogLevel::Error), errorsBefore) << game.Summary();
}

}  // namespace
