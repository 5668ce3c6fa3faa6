/*
 * Checks a blast that shocks the units around it at once but takes their health only when the
 * shock ends. Each test builds units with a chosen health, sets off a hammer at the origin, and
 * steps the world past the end of the shock before reading the result. The hammer is destroyed
 * long before that, so the delayed damage must not depend on it still being there.
 */
#include "battle/scene/hammer_explosion.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/units/projectiles/projectile.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Gameplay::HammerExplosion;

std::string SettingsWithHealth(float health) {
    return R"({"health": )" + std::to_string(health) +
           R"(, "damage": 5, "arrowPrefab": "Projectiles/TestArrow"})";
}

// Builds a hammer at the origin whose radius of 5 covers the units the tests place one unit away.
// The mask holds layer 6 alone. The health share is fixed at 0.66, so the expected values in the
// table depend on it.
HammerExplosion* Hammer(Engine::World& world, float damage) {
    Engine::GameObject* go = world.CreateGameObject("Hammer");
    go->AddComponent<Bowfolk::Projectile>();
    auto* hammer = go->AddComponent<HammerExplosion>();
    hammer->SetRadius(5.0f);
    hammer->SetDamage(damage);
    hammer->SetHealthDamagePercent(0.66f);
    hammer->SetUnitsMask(1 << 6);
    hammer->useSlowMotion = false;
    return hammer;
}

struct ShockCase {
    const char* name;
    float health;
    float damage;
    float left;  // health once the shock is over
};

class HammerShock : public testing::TestWithParam<ShockCase> {};

// The hit is the blast's damage, at least two thirds of the health, and at most 9999 unless the
// health share is larger.
TEST_P(HammerShock, EachShockedUnitLosesItsShareWhenTheShockEnds) {
    const ShockCase& c = GetParam();
    UnitTestSupport::Battlefield field(SettingsWithHealth(c.health));
    Bowfolk::Unit* units[] = {field.Make("Units/Figure", 1, {-1, 0, 0}),
                              field.Make("Units/Figure", 1, {0, 0, 1}),
                              field.Make("Units/Figure", 1, {1, 0, 0})};
    field.world.Step(1);
    HammerExplosion* hammer = Hammer(field.world, c.damage);
    const Engine::Ref<HammerExplosion> ref(hammer);
    // The hit goes in through the projectile, so this also covers the hammer's link to it; the
    // later tests call the handler directly.
    hammer->gameObject().GetComponent<Bowfolk::Projectile>()->SendHitEvent({{0, 1, 0}, nullptr, 8});
    for (Bowfolk::Unit* unit : units) {
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->IsElectric());
        // Health is still full here, which shows that the damage waits for the shock to end.
        EXPECT_FLOAT_EQ(unit->Health(), c.health);
    }
    field.world.Step(1);
    EXPECT_FALSE(ref) << "the hammer goes at once";
    // With the step above this makes 62 steps since the hit, the same wait the other tests use in
    // one call.
    field.world.Step(61);
    for (Bowfolk::Unit* unit : units) {
        EXPECT_FALSE(unit->IsElectric());
        EXPECT_NEAR(unit->Health(), c.left, 0.5f);
    }
}

// The loss is max(min(damage, 9999), 0.66 * health). The rows give max(800, 660) = 800, max(100,
// 660) = 660, max(9999, 7920) = 9999 and max(9999, 66000) = 66000, each taken from the starting
// health.
INSTANTIATE_TEST_SUITE_P(Table, HammerShock,
                         testing::Values(ShockCase{"TheDamage", 1000, 800, 200},
                                         ShockCase{"TheShareAboveTheDamage", 1000, 100, 340},
                                         ShockCase{"TheCap", 12000, 50000, 2001},
                                         ShockCase{"TheShareAboveTheCap", 100000, 50000, 34000}),
                         [](const testing::TestParamInfo<ShockCase>& p) { return p.param.name; });

TEST(HammerExplosion, AnAlreadyShockedUnitIsHurtButKeepsTheShockThatIsNotTheHammers) {
    UnitTestSupport::Battlefield field(SettingsWithHealth(1000));
    Bowfolk::Unit* unit = field.Make("Units/Figure", 1, {0, 0, 0});
    ASSERT_NE(unit, nullptr);
    field.world.Step(1);
    // This shock comes from elsewhere, so the hammer may take its 800 health but must not end the
    // shock when its own time runs out.
    unit->SetElectric(nullptr, nullptr, 7);
    HammerExplosion* hammer = Hammer(field.world, 800);
    hammer->OnProjectileHit({});
    field.world.Step(62);
    EXPECT_TRUE(unit->IsElectric());
    EXPECT_NEAR(unit->Health(), 200.0f, 0.5f);
}

// The shocks' timers outlive the hammer and may outlive their units too.
TEST(HammerExplosion, AUnitGoneBeforeItsShockEndsIsSkipped) {
    UnitTestSupport::Battlefield field(SettingsWithHealth(1000));
    Bowfolk::Unit* gone = field.Make("Units/Figure", 1, {-1, 0, 0});
    Bowfolk::Unit* stays = field.Make("Units/Figure", 1, {1, 0, 0});
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(stays, nullptr);
    field.world.Step(1);
    Hammer(field.world, 800)->OnProjectileHit({});
    // The unit goes while its shock is still running. The other unit must still lose its 800, so a
    // missing unit may not stop the rest from being handled.
    Engine::Destroy(&gone->gameObject());
    field.world.Step(62);
    EXPECT_NEAR(stays->Health(), 200.0f, 0.5f);
}

}  // namespace
