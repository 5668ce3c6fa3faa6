// The hero on its construction point: its arrow cap by age, its shield while young, its health by
// level and boosts, its blast by level and boosts, and the load it holds while the player aims.
#include "collection/heroes/hero.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/projectiles/explosion.h"
#include "battle/units/projectiles/projectile.h"
#include "collection/heroes/hero_unit_registration.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/template_instantiator.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::Hero;
using Thornvale::Bowfolk::Save::HeroesSave;

// Base health is 100. The load's path has to match the file that HeroField writes.
std::string HeroSettings(int maxArrows) {
    return R"({"health": 100, "maxArrows": )" + std::to_string(maxArrows) +
           R"(, "arrowPrefab": "Projectiles/TestLoad"})";
}

// A figure with the hero on its root: the load is held in the right hand, the spine bends.
std::string HeroTemplate(bool killable) {
    // Adds the hero's own fields to the shared figure by replacing a known piece of its text. If
    // that piece is spelled differently in the shared template, find() fails and replace() throws,
    // so a change there shows up at once.
    std::string figure = UnitTestSupport::FigureTemplate("Hero");
    const std::string hands = R"("leftHand": "LeftHand")";
    figure.replace(figure.find(hands), hands.size(),
                   hands + R"(, "bucketPivot": "RightHand", "spineBone": "Spine", "heroArchetype": "TestHero",
                              "killable": )" +
                       (killable ? "true" : "false"));
    return figure;
}

// A hero on a small battlefield, with its save record; `levelDif` levels after its purchase
// when bought.
struct HeroField {
    // Writes the figure and its load as files, so that Make() goes through the same instantiation
    // as the game. The load's blast starts at damage 10 and radius 4 for units, and radius 6 for
    // walls; the expected values in the shot tests are worked out from these.
    explicit HeroField(int maxArrows = 25, bool killable = false) : field(HeroSettings(maxArrows)) {
        Bowfolk::RegisterHeroUnitComponents(Engine::ComponentRegistry::Of(field.world));
        field.dir.Write("Units/TestHero.json", HeroTemplate(killable));
        field.dir.Write("Projectiles/TestLoad.json",
                        R"({"name": "TestLoad", "components": [{"type": "Projectile"},
                            {"type": "SphereCollider", "fields": {"radius": 0.5}},
                            {"type": "ArrowExplosion", "fields": {"damage": 10, "radius": 4}},
                            {"type": "DestructionExplosion", "fields": {"radius": 6}}]})");
        archetype.saveName = "TestHero";
        // Gives a maximum health of 100 x (1 + 2 x level): 300 at level 1 and 500 at level 2.
        archetype.healthPerLevel = 2.0f;
        archetype.radiusPerLevel = 0.5f;
        archetype.damagePerLevel = 2.0f;
        record = save->Create("testhero");
    }

    // Makes a ready hero, or null if the template gives none, which the tests assert on. A
    // purchase is recorded at level 10 and the current level set to 10 + levelDif, so the age
    // comes out as levelDif. Without a purchase the recorded level is -1 and levelDif has no
    // effect.
    Hero* Make(bool bought = false, int levelDif = 0, int level = 1) {
        record->SetLevel(level);
        record->SetIsBought(bought);
        record->SetBoughtLevel(bought ? 10 : -1);
        Engine::GameObject* root =
            field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Units/TestHero", {});
        Hero* hero = root ? root->GetComponent<Hero>() : nullptr;
        if (!hero) return nullptr;
        // Archetype and sources go in before Init(), which sets up the hero's starting health from
        // them.
        hero->SetHeroArchetype(archetype);
        // No pool is given here; a test that needs one calls UseSources() again.
        hero->UseSources(nullptr, nullptr, save, 10 + levelDif);
        hero->Init();
        return hero;
    }

    // Every load of the test template in the world, held or flying.
    int LiveLoads() { return static_cast<int>(field.Named("TestLoad").size()); }

    UnitTestSupport::PooledBattlefield field;
    Bowfolk::Settings::HeroArchetype archetype;
    std::shared_ptr<HeroesSave> save = std::make_shared<HeroesSave>();
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> record;
};

// The cap in the settings, the levels since the purchase and the cap expected from them.
struct ArrowsCase {
    int maxArrows;
    int levelDif;
    int expected;
};

class HeroArrowCap : public testing::TestWithParam<ArrowsCase> {};

// The expected caps fit a straight rise from the hero's own cap at 5 levels to 30 at 15, flat
// before and after. At 10 levels a cap of 25 is halfway, 27.5, and rounds to 28; a cap of 10
// becomes 20.
TEST_P(HeroArrowCap, GrowsWithTheLevelsSinceThePurchaseRoundingTiesToEven) {
    HeroField f(GetParam().maxArrows);
    Hero* hero = f.Make(true, GetParam().levelDif);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->MaxProjectiles(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroArrowCap,
                         testing::Values(ArrowsCase{25, 0, 25}, ArrowsCase{25, 5, 25}, ArrowsCase{25, 6, 26},
                                         ArrowsCase{25, 8, 26}, ArrowsCase{25, 10, 28},
                                         ArrowsCase{25, 15, 30}, ArrowsCase{25, 40, 30},
                                         ArrowsCase{10, 6, 12}, ArrowsCase{10, 10, 20}));

// 30 levels would reach the highest cap for a bought hero, but without a purchase there is nothing
// to count from.
TEST(HeroArrowCap, AHeroOnLoanStaysAtItsOwnCapWhateverTheLevel) {
    HeroField f;
    Hero* hero = f.Make(false, 30);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->levelDif(), 0);
    EXPECT_EQ(hero->MaxProjectiles(), 25);
}

TEST(HeroArrowCap, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(Hero::ScaledMaxProjectiles(25, 30, 0.1f), 26);  // 25.5
    EXPECT_EQ(Hero::ScaledMaxProjectiles(25, 30, 0.3f), 26);  // 26.5
    EXPECT_EQ(Hero::ScaledMaxProjectiles(25, 30, 0.5f), 28);  // 27.5
    EXPECT_EQ(Hero::ScaledMaxProjectiles(25, 30, 0.12f), 26);
}

// The expected health is what is left of 300 after one hit.
struct ShieldCase {
    const char* name;
    bool bought;
    int levelDif;
    bool killable;
    float hit;
    float healthAfter;
};

class HeroShield : public testing::TestWithParam<ShieldCase> {};

// A hit passes through two steps. While the hero is young only 30% of it counts, and unless the
// hero is killable the result is held to a fifth of its full health, 60 of 300. From 5 levels
// after the purchase neither step applies.
TEST_P(HeroShield, TakesAShareOfTheHitAndAtMostAFifthOfItsHealthWhileYoung) {
    const ShieldCase& c = GetParam();
    HeroField f(25, c.killable);
    Hero* hero = f.Make(c.bought, c.levelDif);
    ASSERT_NE(hero, nullptr);
    ASSERT_FLOAT_EQ(hero->Health(), 300.0f);
    hero->SetupForTurn(false);
    // Starts at a value no hit can report, so an event that never comes fails the check.
    float reserved = -1.0f;
    auto connection =
        hero->OnDamageReserved().Subscribe([&](const Bowfolk::DamageReserved& r) { reserved = r.damage; });
    hero->Damage(UnitTestSupport::Hit(c.hit));
    EXPECT_FLOAT_EQ(hero->Health(), c.healthAfter);
    // The event reports the health really lost and not the raw hit: 60 for a capped hit of 1000,
    // and 300 when the same hit kills.
    EXPECT_FLOAT_EQ(reserved, 300.0f - c.healthAfter);
    EXPECT_EQ(hero->IsDead(), c.healthAfter <= 0.0f);
}

// A hit of 100 on loan counts 30 and leaves 270. A hit of 1000 counts 300 and is capped to 60,
// leaving 240; killable, the 300 kills. At 4 levels and killable, 500 counts 150. At 5 levels the
// whole 100 lands.
INSTANTIATE_TEST_SUITE_P(
    Table, HeroShield,
    testing::Values(ShieldCase{"OnLoanSmallHit", false, 0, false, 100.0f, 270.0f},
                    ShieldCase{"OnLoanCapped", false, 0, false, 1000.0f, 240.0f},
                    ShieldCase{"OnLoanKillableSkipsTheCap", false, 0, true, 1000.0f, 0.0f},
                    ShieldCase{"YoungCapped", true, 3, false, 1000.0f, 240.0f},
                    ShieldCase{"YoungKillableTakesTheShareOnly", true, 4, true, 500.0f, 150.0f},
                    ShieldCase{"GrownTakesEverything", true, 5, false, 100.0f, 200.0f},
                    ShieldCase{"GrownNeverBelowZero", true, 9, false, 1000.0f, 0.0f}),
    [](const testing::TestParamInfo<ShieldCase>& param) { return std::string(param.param.name); });

// At 9 levels the shield is gone, so the first hit kills. The second must not announce the death
// again or push the health below zero.
TEST(HeroShield, IgnoresHitsOnceDead) {
    HeroField f(25, true);
    Hero* hero = f.Make(true, 9);
    ASSERT_NE(hero, nullptr);
    int deaths = 0;
    auto connection = hero->OnDead().Subscribe([&] { ++deaths; });
    hero->Damage(UnitTestSupport::Hit(1000.0f));
    hero->Damage(UnitTestSupport::Hit(1000.0f));
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(hero->Health(), 0.0f);
}

// An upgrade raises the level in the save record itself, then the maximum follows from 300 to 500
// and the hero is filled up to it.
TEST(HeroHealth, FollowsTheSavedLevelAndTheBoostOnAnUpgrade) {
    HeroField f;
    Hero* hero = f.Make();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 300.0f);
    int upgrades = 0;
    auto connection = hero->OnUpgraded.Subscribe([&] { ++upgrades; });
    hero->Upgrade();
    EXPECT_EQ(f.record->Level(), 2);
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 500.0f);
    EXPECT_FLOAT_EQ(hero->Health(), 500.0f);
    EXPECT_FLOAT_EQ(hero->GetPower(), 500.0f);
    EXPECT_EQ(upgrades, 1);
}

// At level 2 the full health is 500, and a 20 percent boost makes it 600. The hit beforehand shows
// that the upgrade refills the hero and does not just add the difference.
TEST(HeroHealth, AnUpgradeWithABoostHealsToTheBoostedFullHealth) {
    HeroField f;
    Hero* hero = f.Make();
    ASSERT_NE(hero, nullptr);
    hero->HpBoostPercent = 20;
    hero->Damage(UnitTestSupport::Hit(50.0f));
    hero->Upgrade();
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 600.0f);
    EXPECT_FLOAT_EQ(hero->Health(), 600.0f);
}

// The hero is at 150 of 300, one half, when the boost doubles the maximum to 600. Passing true
// keeps the half, 300; passing false fills it to 600. Nine levels of age let the whole hit
// through, so the half is exact.
TEST(HeroHealth, RefreshingTheBoostsKeepsTheShareOfHealthLeftWhenAsked) {
    HeroField f(25, true);
    Hero* hero = f.Make(true, 9);
    ASSERT_NE(hero, nullptr);
    hero->Damage(UnitTestSupport::Hit(150.0f));
    ASSERT_FLOAT_EQ(hero->Health(), 150.0f);
    hero->HpBoostPercent = 100;
    hero->RefreshGodPerks(true);
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 600.0f);
    EXPECT_FLOAT_EQ(hero->Health(), 300.0f);
    // For a killable hero the most one hit may take is its full health, so this limit has to grow
    // with the boost.
    EXPECT_FLOAT_EQ(hero->maxDamage(), 600.0f);
    hero->RefreshGodPerks(false);
    EXPECT_FLOAT_EQ(hero->Health(), 600.0f);
}

// At level 3 the damage doubles twice, from 10 to 40, and the boost of 50 percent makes it 60. The
// same scaled value has to reach the explosion, the projectile and GetLastDamage().
TEST(HeroShot, ScalesTheBlastByLevelAndBoost) {
    HeroField f;
    Hero* hero = f.Make(false, 0, 3);
    ASSERT_NE(hero, nullptr);
    hero->DamageBoostPercent = 50;
    // Known before any shot is made, so it is worked out from the hero's state and not remembered
    // from a load.
    EXPECT_FLOAT_EQ(hero->GetLastDamage(), 60.0f);
    Bowfolk::Projectile* load = hero->Shoot();
    ASSERT_NE(load, nullptr);
    auto* explosion = load->gameObject().GetComponent<Bowfolk::Explosion>();
    auto* destruction = load->gameObject().GetComponent<Bowfolk::DestructionExplosion>();
    ASSERT_TRUE(explosion && destruction);
    // 2 ^ (3 - 1) x (1 + 50 / 100).
    EXPECT_FLOAT_EQ(explosion->Damage(), 60.0f);
    EXPECT_FLOAT_EQ(load->Damage(), 60.0f);
    // Two levels of 0.5 more radius; a young hero keeps its blast's size.
    EXPECT_FLOAT_EQ(explosion->Radius(), 5.0f);
    // Grows by the same 1.0 as the unit radius, from 6 to 7.
    EXPECT_FLOAT_EQ(destruction->radius(), 7.0f);
    EXPECT_FLOAT_EQ(hero->GetLastRadius(), 5.0f);
    EXPECT_EQ(load->Pool(), nullptr);
}

// At 15 levels after the purchase both radii are down to a fifth: 4 becomes 0.8 and 6 becomes 1.2.
// The hero is at level 1, so no growth per level is mixed in.
TEST(HeroShot, AnOldHerosBlastShrinksToItsFullAgeFactor) {
    HeroField f;
    Hero* hero = f.Make(true, 15);
    ASSERT_NE(hero, nullptr);
    // Gives the hero a pool and repeats the save and the level, 25 being 10 + 15, so its age stays
    // the same.
    hero->UseSources(f.field.pool, nullptr, f.save, 25);
    Bowfolk::Projectile* load = hero->Shoot();
    ASSERT_NE(load, nullptr);
    EXPECT_FLOAT_EQ(load->gameObject().GetComponent<Bowfolk::Explosion>()->Radius(), 4.0f * 0.2f);
    EXPECT_FLOAT_EQ(load->gameObject().GetComponent<Bowfolk::DestructionExplosion>()->radius(), 6.0f * 0.2f);
    // The load has to know the pool it came from.
    EXPECT_EQ(load->Pool(), f.field.pool);
}

// Preparing again swaps the held load for a new one, so repeated aiming does not pile up loads at
// the hand.
TEST(HeroAim, HoldsOneLoadAtThePivotAcrossTwoPreparations) {
    HeroField f;
    Hero* hero = f.Make();
    ASSERT_NE(hero, nullptr);
    Bowfolk::Projectile* first = hero->PrepareProjectile();
    ASSERT_NE(first, nullptr);
    // The load's template object is counted too.
    const int withOneHeld = f.LiveLoads();
    Bowfolk::Projectile* second = hero->PrepareProjectile();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The first load is gone only after the world has stepped, so counting before this would still
    // find both.
    f.field.world.Step(1);
    EXPECT_EQ(f.LiveLoads(), withOneHeld);
    EXPECT_EQ(hero->aimingProjectile(), second);
    EXPECT_EQ(second->transform().parent(), hero->bucketPivot());
    // A held load must not collide with anything; its collider is off while it sits in the hand.
    EXPECT_FALSE(second->gameObject().GetComponent<Engine::SphereCollider>()->enabled());
}

// OnStartAim marks the change from resting to aiming, so further calls only update power and
// angle. The shot ends the aim, and the next SetAim() counts as a new start.
TEST(HeroAim, BendsTheSpineFromTheFirstAimUntilTheShot) {
    HeroField f;
    Hero* hero = f.Make();
    ASSERT_NE(hero, nullptr);
    int starts = 0;
    float power = 0.0f;
    auto a = hero->OnStartAim.Subscribe([&] { ++starts; });
    auto b = hero->OnUpdateAim.Subscribe([&](float p) { power = p; });
    hero->SetAim(30.0f, 0.4f, false);
    hero->SetAim(20.0f, 0.7f, false);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(power, 0.7f);
    EXPECT_TRUE(hero->aiming());
    // The spine turns by the negated aim angle, and the latest call counts: 20 gives -20.
    EXPECT_FLOAT_EQ(hero->aimAngle().z, -20.0f);
    hero->Shoot();
    EXPECT_FALSE(hero->aiming());
    hero->SetAim(10.0f, 0.1f, false);
    EXPECT_EQ(starts, 2);
}

// The figure file is written again without its pivot before Make() reads it. The text removed has
// to match what HeroTemplate() puts in, or erase() throws.
TEST(HeroAim, WithoutAPivotHoldsNothing) {
    HeroField f;
    std::string figure = HeroTemplate(false);
    const std::string pivot = R"("bucketPivot": "RightHand", )";
    figure.erase(figure.find(pivot), pivot.size());
    f.field.dir.Write("Units/TestHero.json", figure);
    Hero* hero = f.Make();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->PrepareProjectile(), nullptr);
    // Not even a template object has been loaded, so the missing pivot is noticed before a load is
    // made.
    EXPECT_EQ(f.LiveLoads(), 0);
}

// The flag is true on the hero's own turn. Its capsule is off then and on again when the enemy
// shoots.
TEST(HeroTurn, TheBodyIsATargetOnlyOnTheEnemysTurn) {
    HeroField f;
    Hero* hero = f.Make(true, 9);
    ASSERT_NE(hero, nullptr);
    hero->SetupForTurn(false);
    EXPECT_TRUE(hero->capsule()->enabled());
    hero->SetupForTurn(true);
    EXPECT_FALSE(hero->capsule()->enabled());
}

// Remove() does not destroy the hero at once. The two times bracket the one second: still there at
// 0.9, gone by 1.2, with room for the length of a frame.
TEST(HeroRemoval, GoesOneSecondAfterItIsTakenDown) {
    HeroField f;
    Hero* hero = f.Make();
    ASSERT_NE(hero, nullptr);
    // A Ref turns null once its object is destroyed, so the hero can be asked after without
    // touching a dangling pointer.
    Engine::Ref<Hero> ref(hero);
    const float start = f.field.world.time().time();
    hero->Remove();
    while (f.field.world.time().time() < start + 0.9f) f.field.world.Frame();
    EXPECT_NE(ref.Get(), nullptr);
    while (f.field.world.time().time() < start + 1.2f) f.field.world.Frame();
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
