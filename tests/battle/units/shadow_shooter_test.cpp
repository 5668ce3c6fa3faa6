/*
 * Tests the second shooter an archer gains from EnableDoubleArrows, first alone and then inside a
 * volley. The archer copies its bow, damage, team and arrow template into the shadow shooter,
 * which then makes its own arrows around the bow instead of drawing them from the pool. In a
 * volley it sits in the shooter list beside its archer and takes over that archer's delay. The
 * shadow refers back to its archer, and once the archer is destroyed it shoots nothing. The tables
 * cover the arrow fallback, both teams, and the ways an archer can leave a volley that is already
 * built.
 */
#include "battle/units/shadow_shooter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/archer.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/level_signals.h"
#include "framework/game/progression_signals.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::Archer;
using Bowfolk::Projectile;
using Thornvale::Bowfolk::Unit::ShadowShooter;

// Names no doubled arrow, so a shadow shooter built from these settings has to fall back to the
// plain arrow.
constexpr const char* kPlainSettings =
    R"({"health": 10, "damage": 5, "damagePerLevel": 0.05, "arrowPrefab": "Projectiles/TestArrow"})";
constexpr const char* kDoubledSettings =
    R"({"health": 10, "damage": 5, "damagePerLevel": 0.05, "arrowPrefab": "Projectiles/TestArrow",
        "doubledArrowPrefab": "Projectiles/DoubledArrow"})";

// Archers drawing from one pool on the unit battlefield, plus a doubled-arrow template.
struct ShadowField : UnitTestSupport::PooledBattlefield {
    explicit ShadowField(const std::string& settings = kPlainSettings) : PooledBattlefield(settings) {
        dir.Write(
            "Projectiles/DoubledArrow.json",
            R"({"name": "DoubledArrow", "components": [{"type": "Projectile"}], "children": [{"name": "Mesh"}]})");
    }
    // Asks the same template system the archers use, so tests can compare templates by pointer
    // instead of by name.
    Projectile* TemplateOf(const char* name) {
        return world.GetOrCreateSystem<Bowfolk::ProjectileTemplates>().Template(name);
    }
};

struct DoublingCase {
    const char* name;
    const char* settings;
    int team;
    int gearLevel;
    // The template path the shadow shooter is expected to hold after the doubling.
    const char* arrow;
};

class ShadowShooterDoubling : public testing::TestWithParam<DoublingCase> {};

// The archer's doubling hands the shadow shooter everything it shoots with.
TEST_P(ShadowShooterDoubling, TakesTheArchersBowDamageTeamAndDoubledArrow) {
    const DoublingCase& c = GetParam();
    ShadowField field(c.settings);
    Archer* archer = field.MakeArcher(c.team);
    ASSERT_NE(archer, nullptr);
    // Levelled before the doubling, because the shadow's damage is compared with the archer's
    // levelled damage, not with the base value in the settings.
    archer->ScaleByLevel(c.gearLevel);
    archer->EnableDoubleArrows();
    const std::shared_ptr<ShadowShooter>& shadow = archer->ShadowShooter();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->Origin.Get(), archer);
    EXPECT_EQ(shadow->ArrowPrefab.Get(), field.TemplateOf(c.arrow));
    ASSERT_NE(archer->bow(), nullptr);
    EXPECT_EQ(shadow->Bow.Get(), &archer->bow()->transform());
    EXPECT_FLOAT_EQ(shadow->ArrowDamage, archer->ArrowDamage);
    EXPECT_EQ(shadow->Team, c.team);
    EXPECT_EQ(shadow->ShootOrder(), 0);
    // An empty range adds no random wait of its own, which lets the shadow shoot together with its
    // archer in a volley.
    EXPECT_EQ(shadow->DelayRange(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(shadow->FreezeMoves(), 0);
    EXPECT_EQ(shadow->PrepareProjectile(), nullptr) << "nothing is held while aiming";
}

INSTANTIATE_TEST_SUITE_P(Table, ShadowShooterDoubling,
                         testing::Values(DoublingCase{"PlayerWithDoubledArrow", kDoubledSettings, 0, 0,
                                                      "Projectiles/DoubledArrow"},
                                         DoublingCase{"NoDoubledArrowFallsBackToTheArrow", kPlainSettings, 0,
                                                      20, "Projectiles/TestArrow"},
                                         DoublingCase{"EnemyTeam", kDoubledSettings, 1, 4,
                                                      "Projectiles/DoubledArrow"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Every shadow arrow starts exactly 0.6 from the bow, in a direction of its own, and flies for the
// archer's team with the archer's damage.
TEST(ShadowShooter, EachArrowStartsExactlyTheSpreadFromTheBowWithTheArchersDamageAndTeam) {
    ShadowField field(kDoubledSettings);
    // The archer stands away from the world origin, so an arrow placed relative to the origin
    // instead of the bow would fail the distance check.
    Archer* archer = field.MakeArcher(1, {3, 4, -2});
    ASSERT_NE(archer, nullptr);
    // Gear 20 doubles the damage: 5 * (1 + 0.05 * 20) = 10, the value each arrow is checked for
    // below.
    archer->ScaleByLevel(20);
    archer->EnableDoubleArrows();
    ShadowShooter& shadow = *archer->ShadowShooter();
    const Engine::Vector3 bow = archer->bow()->transform().position();
    std::vector<Engine::Vector3> directions;
    for (int i = 0; i < 8; ++i) {
        Projectile* arrow = shadow.Shoot();
        ASSERT_NE(arrow, nullptr);
        const Engine::Vector3 offset = arrow->transform().position() - bow;
        EXPECT_NEAR(offset.magnitude(), ShadowShooter::kLaunchSpread, 1e-4f);
        EXPECT_FLOAT_EQ(arrow->Damage(), 10.0f) << "damage 5 at gear 20";
        EXPECT_EQ(arrow->Team(), 1);
        // A loose arrow has no parent, so it does not move along when the bow or the archer does.
        EXPECT_EQ(arrow->transform().parent(), nullptr);
        // Searches for the template name inside the object's name, so anything added to the name
        // of a copy does not matter.
        EXPECT_NE(arrow->gameObject().name().find("DoubledArrow"), std::string::npos);
        directions.push_back(offset);
    }
    EXPECT_GT(Engine::Vector3::Distance(directions[0], directions[1]), 1e-3f) << "a random direction each";
    EXPECT_EQ(field.pool->activeCount(), 0u) << "shadow arrows are made, not drawn from the pool";
}

TEST(ShadowShooter, WithoutItsArcherItLoosesNothing) {
    // The console switch is shared by the whole process, so it is turned back on at the end, or
    // later tests would stay silent.
    Engine::Log::SetConsoleEnabled(false);
    ShadowField field;
    Archer* archer = field.MakeArcher();
    ASSERT_NE(archer, nullptr);
    archer->EnableDoubleArrows();
    // Copies the shared pointer instead of binding a reference as the tests above do: the
    // reference would point into the archer, which is destroyed next, while the copy keeps the
    // shadow alive.
    const std::shared_ptr<ShadowShooter> shadow = archer->ShadowShooter();
    Engine::Destroy(&archer->gameObject());
    // Destroy takes effect as the world steps, so one step has to pass before the archer is really
    // gone.
    field.world.Step(1);
    EXPECT_EQ(shadow->Shoot(), nullptr);
    Engine::Log::SetConsoleEnabled(true);
}

// A volley of an archer and shadow shooters, as the player's side hands them over.
struct VolleyCase {
    const char* name;
    bool withOrigin;
    // The archer's doubling ends after the volley was built (the next turn's start, say).
    bool droppedAfterBuild;
    bool originDestroyed;
    // How many arrows the whole volley must have loosed by the end, the archer's and the shadow's
    // together.
    int arrows;
};

class ShadowShooterVolley : public testing::TestWithParam<VolleyCase> {};

TEST_P(ShadowShooterVolley, LoosesWithItsArcher) {
    const VolleyCase& c = GetParam();
    Engine::Log::SetConsoleEnabled(false);
    ShadowField field;
    Archer* archer = field.MakeArcher(0, {0, 5, 0});
    ASSERT_NE(archer, nullptr);
    archer->EnableDoubleArrows();
    // Holds plain pointers that own nothing. The dropped case still expects both arrows, so a
    // built volley must be able to use the shadow after its archer has let go of it.
    std::vector<Bowfolk::IBarrageShooter*> shooters;
    if (c.withOrigin) shooters.push_back(archer);
    shooters.push_back(archer->ShadowShooter().get());
    const Bowfolk::ProjectilePath aim({0, 5, 0}, {40, 0, 0}, 45.0f);
    Bowfolk::Barrage volley(field.world, shooters, aim, 0.0001f, 0.5f, 0, 1, 0,
                            Engine::Vector2(10.0f, 10.0f));
    // Has to run before the archer is changed or the delays are read: the cases below alter a
    // volley that is already set up.
    volley.InitializeTargets();
    if (c.droppedAfterBuild) archer->DisableDoubleArrows();
    if (c.originDestroyed) {
        Engine::Destroy(&archer->gameObject());
        field.world.Step(1);
    }
    const std::vector<float>& delays = volley.delays();
    if (c.withOrigin) {
        // Both entries stay in the list even when the archer has been destroyed; such shooters
        // simply loose nothing.
        ASSERT_EQ(delays.size(), 2u);
        EXPECT_FLOAT_EQ(delays[1], delays[0]) << "the shadow takes its archer's delay";
    } else {
        ASSERT_EQ(delays.size(), 1u);
        EXPECT_FLOAT_EQ(delays[0], 0.0f) << "alone it keeps its own";
    }

    // Every delay is drawn within 0.4 s: 20 frames see every shooter's moment.
    size_t firstVolley = 0;
    // Twenty ticks of 1/30 s make about 0.67 s, past the 0.4 s limit. firstVolley keeps the count
    // from the first tick that loosed anything: two arrows in one tick give 2, while arrows one
    // tick apart would give 1 even though the total still reaches 2.
    for (int frame = 0; frame < 20; ++frame) {
        volley.Tick(1.0f / 30.0f);
        if (firstVolley == 0) firstVolley = volley.spawnedProjectiles().size();
    }
    EXPECT_EQ(volley.spawnedProjectiles().size(), static_cast<size_t>(c.arrows));
    if (c.arrows == 2) {
        EXPECT_EQ(firstVolley, 2u) << "both loose in the same tick";
    }
    Engine::Log::SetConsoleEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Table, ShadowShooterVolley,
                         testing::Values(VolleyCase{"WithItsArcher", true, false, false, 2},
                                         VolleyCase{"Alone", false, false, false, 1},
                                         VolleyCase{"DroppedAfterTheVolleyWasBuilt", true, true, false, 2},
                                         VolleyCase{"ItsArcherDestroyed", true, false, true, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
