/*
 * Checks how a volley finds its targets, shares its shots among them, spoils its aim, times its
 * releases and ends. Volley supplies the ground, fake shooters and targets, and builds a Barrage
 * that points at those shooters. A test adds shooters and targets, builds, sets options, calls
 * InitializeTargets and then Tick, after which a shot's aim is read from the path of the shooter's
 * newest projectile. Assignment tests use nearly still projectiles and one long tick; the tests of
 * a volley's end alternate Tick with world steps.
 */
#include "battle/units/projectiles/barrage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "battle/units/chest.h"
#include "battle/units/projectiles/barrage_miss_random.h"
#include "battle/units/projectiles/heavy_projectile.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/log/log.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"

namespace {

using Bowfolk::Barrage;
using Bowfolk::ProjectilePath;
using ProjectileTestSupport::FakeShooter;
using ProjectileTestSupport::FakeTargetable;
using ProjectileTestSupport::Range;

constexpr int kTargetLayer = ProjectileTestSupport::kUnits;
constexpr int kGroundMask = 1 << ProjectileTestSupport::kGround;

// The player's volley from x = 0 toward +x over a ground whose top is y = 0.
struct Volley : Range {
    // Held by pointer so that the references returned by Shooter and the pointers given to a
    // Barrage stay valid when the vector grows. As a member of the derived struct it is destroyed
    // before the world in Range.
    std::vector<std::unique_ptr<FakeShooter>> shooters;

    Volley() {
        Engine::GameObject* ground = world.CreateGameObject("Ground");
        ground->SetLayer(ProjectileTestSupport::kGround);
        // The box is 1 high, so a centre at y = -0.5 puts its top at 0.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({400, 1, 100});
    }
    FakeShooter& Shooter(int order = 0, Engine::Vector2 delays = {0.0f, 0.4f}) {
        shooters.push_back(std::make_unique<FakeShooter>(world, Engine::Vector3(0, 5, 0), order, delays));
        return *shooters.back();
    }
    // By default a target is on the other team, is used up by three hits of ten damage, and has
    // projectile caps too high to matter.
    FakeTargetable* Target(float x, float health = 30.0f, int maxProjectiles = 10, int deathDoor = 100,
                           int priority = 1, int team = 1) {
        Engine::GameObject* go = world.CreateGameObject("Target");
        go->SetLayer(kTargetLayer);
        go->transform().SetPosition({x, 0, 0});
        go->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 2, 0.6f});
        auto* t = go->AddComponent<FakeTargetable>();
        t->health = health;
        t->maxProjectiles = maxProjectiles;
        t->deathDoor = deathDoor;
        t->priority = priority;
        t->team = team;
        return t;
    }
    // An aim path at 45 degrees landing at x = 40, searching 10 either side; projectiles barely
    // move so the test reads their paths.
    std::unique_ptr<Barrage> Build(float speed = 0.0001f, float orderDelay = 0.5f) {
        // Takes the shooters present at the time of the call, so they must all be added
        // beforehand.
        std::vector<Bowfolk::IBarrageShooter*> list;
        for (auto& s : shooters) list.push_back(s.get());
        const ProjectilePath aim({0, 5, 0}, {40, 0, 0}, 45.0f);
        return std::make_unique<Barrage>(world, list, aim, speed, orderDelay, 1 << kTargetLayer, kGroundMask,
                                         0, Engine::Vector2(10.0f, 10.0f));
    }
    // Where the path of the projectile loosed by shooter i is aimed.
    Engine::Vector3 AimOf(const Barrage& barrage, int i) const {
        // The index follows the order in which shooters were added, not their shoot order, and the
        // shooter must already have made a projectile. Without a path the result is NaN, which
        // fails the callers' comparisons instead of passing by accident.
        const ProjectilePath* path = barrage.PathOf(shooters[static_cast<size_t>(i)]->made.back());
        return path ? path->Target() : Engine::Vector3(NAN, NAN, NAN);
    }
};

// atFirst is how many of the five shots go to the nearer target. Ten damage each uses up 30 health
// after three shots; a cap of two stops at two; a death door of 0 allows 0 + 2 = 2, although 1000
// health is far from spent.
struct AssignmentCase {
    const char* name;
    float health;
    int maxProjectiles;
    int deathDoor;
    int atFirst;
};

class BarrageAssignment : public testing::TestWithParam<AssignmentCase> {};

TEST_P(BarrageAssignment, ATargetTakesProjectilesUntilItsPredictedDeathOrACapThenTheNextOne) {
    Volley volley;
    for (int i = 0; i < 5; ++i) volley.Shooter();
    FakeTargetable* first =
        volley.Target(20.0f, GetParam().health, GetParam().maxProjectiles, GetParam().deathDoor);
    volley.Target(30.0f, 1000.0f);
    auto barrage = volley.Build();
    barrage->InitializeTargets();
    ASSERT_EQ(barrage->targets().size(), 2u);
    // Longer than the largest random delay of 0.4, so one tick looses all five in list order. That
    // is what lets shooter i stand for the i-th assignment.
    barrage->Tick(1.0f);
    ASSERT_EQ(barrage->projectilesInFlight(), 5u);
    for (int i = 0; i < 5; ++i) {
        const float x = volley.AimOf(*barrage, i).x;
        EXPECT_FLOAT_EQ(x, i < GetParam().atFirst ? 20.0f : 30.0f) << i;
    }
    EXPECT_NE(first, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, BarrageAssignment,
                         testing::Values(AssignmentCase{"ThirtyHealthTakesThreeOfTen", 30.0f, 10, 100, 3},
                                         AssignmentCase{"CapOfTwo", 30.0f, 2, 100, 2},
                                         AssignmentCase{"DeathDoorZeroTakesTwo", 1000.0f, 10, 0, 2}),
                         [](const testing::TestParamInfo<AssignmentCase>& p) { return p.param.name; });

TEST(Barrage, FindsOnlyTheOtherTeamsTargetsAlongTheAimPathAndPutsHigherPriorityFirst) {
    Volley volley;
    volley.Shooter();
    FakeTargetable* unit = volley.Target(20.0f);
    // Farther away than the unit but of priority 2, so it comes first; distance does not outweigh
    // priority.
    FakeTargetable* chest = volley.Target(25.0f, 30.0f, 10, 100, 2);
    volley.Target(22.0f, 30.0f, 10, 100, 1, 0);  // our own
    volley.Target(120.0f);                       // far beyond where the path lands
    auto barrage = volley.Build();
    barrage->InitializeTargets();
    ASSERT_EQ(barrage->targets().size(), 2u);
    EXPECT_EQ(barrage->targets()[0]->transform.Get(), &chest->transform());
    EXPECT_EQ(barrage->targets()[1]->transform.Get(), &unit->transform());
    // The stored count is the target's own value plus two: 100 + 2.
    EXPECT_EQ(barrage->targets()[0]->deathDoorProjectilesCount, 102);
    EXPECT_NEAR(barrage->groundPoint().y, 0.0f, 1e-3f);
    EXPECT_NEAR(barrage->groundPoint().x, 40.0f, 3.0f);
    EXPECT_GT(barrage->groundHitT(), 0.0f);
}

TEST(Barrage, WithNoTargetEveryProjectileLandsAroundTheGroundPoint) {
    Volley volley;
    for (int i = 0; i < 12; ++i) volley.Shooter();
    auto barrage = volley.Build();
    barrage->InitializeTargets();
    barrage->Tick(1.0f);
    const Engine::Vector3 ground = barrage->groundPoint();
    const float spread = barrage->halfExtents().x;
    // Along the flight the spread is at least the search extent of 10; across it the aim stays
    // within 2.
    EXPECT_GE(spread, 10.0f);
    for (int i = 0; i < 12; ++i) {
        const Engine::Vector3 aim = volley.AimOf(*barrage, i);
        EXPECT_LE(std::fabs(aim.x - ground.x), spread + 1e-3f);
        EXPECT_LE(std::fabs(aim.z - ground.z), 2.0f + 1e-3f);
        EXPECT_NEAR(aim.y, 0.0f, 1e-3f);
    }
    EXPECT_FALSE(barrage->IsGoingToHitTargets());
}

// The delay follows the rank of an order and not its value: -5 and 0 are five apart, yet a single
// order delay separates them. The first rank waits 0 to 0.4, and the second adds 0.5 to such a
// roll, which gives 0.5 to 0.9.
TEST(Barrage, EachHigherShootOrderLoosesOneOrderDelayLater) {
    Volley volley;
    volley.Shooter(0);
    volley.Shooter(-5);
    volley.Shooter(0);
    volley.Shooter(-5);
    volley.Shooter(0);
    auto barrage = volley.Build(0.0001f, 0.5f);
    barrage->InitializeTargets();
    const auto& delays = barrage->delays();
    const auto shooters = barrage->shooters();
    ASSERT_EQ(delays.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const bool first = shooters[i]->ShootOrder() == -5;
        EXPECT_EQ(first, i < 2) << "sorted by order";
        EXPECT_GE(delays[i], first ? 0.0f : 0.5f);
        EXPECT_LE(delays[i], first ? 0.4f : 0.9f);
    }
}

// Nine targets give the middle one of each run of three. With two targets all three picks fall on
// target 0, so the number of picks stays three and an index may repeat.
struct BombCase {
    const char* name;
    int targets;
    std::vector<int> indexes;
};

class BarrageBombs : public testing::TestWithParam<BombCase> {};

TEST_P(BarrageBombs, TutorialBombsSpreadOverTheTargetList) {
    Volley volley;
    volley.Shooter();
    for (int i = 0; i < GetParam().targets; ++i) volley.Target(31.0f + static_cast<float>(i));
    auto barrage = volley.Build();
    // Set before InitializeTargets, since the spread targets are already picked when that call
    // returns.
    barrage->TutorialBombSpread = true;
    barrage->InitializeTargets();
    const auto bombs = barrage->tutorialBombTargets();
    ASSERT_EQ(bombs.size(), GetParam().indexes.size());
    for (size_t i = 0; i < bombs.size(); ++i)
        EXPECT_EQ(bombs[i], barrage->targets()[static_cast<size_t>(GetParam().indexes[i])]) << i;
}

INSTANTIATE_TEST_SUITE_P(Table, BarrageBombs,
                         testing::Values(BombCase{"NineTargets", 9, {1, 4, 7}},
                                         BombCase{"TwoTargets", 2, {0, 0, 0}}),
                         [](const testing::TestParamInfo<BombCase>& p) { return p.param.name; });

// Three shooters one order apart at nine targets x = 31 … 39 of health 30, ten damage each: plain
// projectiles all go to the first target; a tutorial volley's bombs take the fixed points first,
// then the spread targets 1, 4, 7 in turn.
TEST(Barrage, TutorialBombsTakeTheFixedPointsThenTheSpreadTargetsAndOnlyExplodingArrowsAreSteered) {
    struct Case {
        const char* name;
        bool bombs;
        bool spread;
        std::vector<Engine::Vector3> fixed;
        std::vector<float> aimX;
    };
    // Targets stand at 31 plus their index, so spread targets 1, 4 and 7 are at x = 32, 35 and 38.
    // A fixed point uses up one bomb and shifts the rest: with one at 50, the shots aim at 50, 32
    // and 35. Three plain shots of ten just use up the 30 health at x = 31, so none moves on.
    const Case cases[] = {
        {"bombs to the spread targets", true, true, {}, {32, 35, 38}},
        {"plain arrows are not steered", false, true, {{50, 0, 0}}, {31, 31, 31}},
        {"no spread, no steering", true, false, {{50, 0, 0}}, {31, 31, 31}},
        {"fixed points first", true, true, {{50, 0, 0}}, {50, 32, 35}},
        {"two fixed points", true, true, {{50, 0, 0}, {52, 1, 0}}, {50, 52, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Volley volley;
        // A zero delay range leaves only the order delay, so the shots go at 0, 0.5 and 1.0 s, in
        // this order on every run. The tick of 2 s below covers all three.
        for (int i = 0; i < 3; ++i) volley.Shooter(i, {0.0f, 0.0f}).bombs = c.bombs;
        for (int i = 0; i < 9; ++i) volley.Target(31.0f + static_cast<float>(i));
        auto barrage = volley.Build();
        barrage->TutorialBombSpread = c.spread;
        barrage->SetTutorialFixedPositions(c.fixed);
        barrage->InitializeTargets();
        barrage->Tick(2.0f);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(volley.shooters[static_cast<size_t>(i)]->shots, 1) << i;
            EXPECT_FLOAT_EQ(volley.AimOf(*barrage, i).x, c.aimX[static_cast<size_t>(i)]) << i;
        }
        // A fixed point is the path's end itself, not a target's raised aim point.
        for (size_t i = 0; i < c.fixed.size() && c.bombs && c.spread; ++i)
            EXPECT_EQ(volley.AimOf(*barrage, static_cast<int>(i)), c.fixed[i]) << i;
    }
}

TEST(Barrage, AGuaranteedVolleyGivesEachProjectileTheNextTargetWithAtLeastItsHealthAsDamage) {
    Volley volley;
    // A guaranteed shot deals the larger of its own damage and the target's health: 30 for the
    // first target, and 5 for the second, which has only 3. The third shot is left without a
    // target and keeps its 5.
    for (int i = 0; i < 3; ++i) volley.Shooter().damage = 5.0f;
    volley.Target(20.0f, 30.0f);
    volley.Target(25.0f, 3.0f);
    auto barrage = volley.Build();
    barrage->GuaranteedHit = true;
    barrage->InitializeTargets();
    barrage->Tick(1.0f);
    // The search found both; each projectile takes the next one, and the third the ground.
    std::vector<float> damages, xs;
    for (int i = 0; i < 3; ++i) {
        damages.push_back(volley.shooters[static_cast<size_t>(i)]->made.back()->Damage());
        xs.push_back(volley.AimOf(*barrage, i).x);
    }
    std::sort(damages.begin(), damages.end());
    EXPECT_EQ(damages, (std::vector<float>{5.0f, 5.0f, 30.0f}));
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 20.0f), 1);
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 25.0f), 1);
}

struct MissCase {
    const char* name;
    float hitChance;
    bool spoiled;
};

class BarrageMiss : public testing::TestWithParam<MissCase> {};

TEST_P(BarrageMiss, TheHitChanceDecidesWhetherTheAimIsSpoiledByUpToFiveUnits) {
    Volley volley;
    for (int i = 0; i < 8; ++i) volley.Shooter();
    // Health and cap are far beyond what eight shots can use up, so all of them aim at this one
    // target.
    volley.Target(20.0f, 1e6f, 100)->hitChance = GetParam().hitChance;
    auto barrage = volley.Build();
    barrage->InitializeTargets();
    barrage->Tick(1.0f);
    int spoiled = 0;
    for (int i = 0; i < 8; ++i) {
        const Engine::Vector3 aim = volley.AimOf(*barrage, i);
        // Unspoiled: straight above the target, 0.5 to 0.8 of its height of 2.
        const bool onColumn =
            aim.x == 20.0f && aim.z == 0.0f && aim.y >= 1.0f - 1e-4f && aim.y <= 1.6f + 1e-4f;
        spoiled += onColumn ? 0 : 1;
        EXPECT_LE(std::hypot(aim.x - 20.0f, aim.z), 5.0f + 1e-3f);
    }
    EXPECT_EQ(spoiled, GetParam().spoiled ? 8 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BarrageMiss,
                         testing::Values(MissCase{"Certain", 1.0f, false}, MissCase{"Never", 0.0f, true}),
                         [](const testing::TestParamInfo<MissCase>& p) { return p.param.name; });

// The miss rolls come from a generator seeded by the run's seed, not the clock.
TEST(Barrage, TwoRunsWithTheSameSeedMissAlike) {
    auto rolls = [](int32_t seed) {
        Engine::WorldOptions options;
        options.seed = seed;
        // Each call has a world of its own, so the generator starts afresh from the seed and does
        // not continue an earlier sequence.
        Engine::World world(options);
        auto& miss = world.GetOrCreateSystem<Bowfolk::BarrageMissRandom>();
        std::vector<float> out;
        for (int i = 0; i < 5; ++i) out.push_back(miss.NextUnit());
        return out;
    };
    EXPECT_EQ(rolls(7), rolls(7));
    EXPECT_NE(rolls(7), rolls(8));
    for (float r : rolls(9)) {
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 1.0f);
    }
}

TEST(Barrage, AFrozenShooterLoosesNothingAndTheVolleyEndsByTheTimeOut) {
    Volley volley;
    volley.Shooter();
    volley.Shooter().freeze = 1;
    auto barrage = volley.Build(1.0f);
    barrage->InitializeTargets();
    Engine::LogCapture log;
    // 400 frames are about 6.7 s, past the 5 s a volley may last before it times out; the limit
    // keeps a volley that never ends from hanging the test.
    for (int frame = 0; frame < 400 && !barrage->Ended(); ++frame) {
        barrage->Tick(1.0f / 60.0f);
        volley.world.Step(1);
    }
    EXPECT_TRUE(barrage->Ended());
    EXPECT_GT(barrage->T(), 5.0f);
    EXPECT_EQ(volley.shooters[1]->shots, 0);
    EXPECT_EQ(volley.shooters[0]->shots, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Time out"));
}

TEST(Barrage, AVolleyOfArrowsEndsWhenTheLastArrowReportsItsHitAndGivesEveryArrowBack) {
    Volley volley;
    for (int i = 0; i < 4; ++i) {
        FakeShooter& s = volley.Shooter();
        s.arrows = true;
        s.settings = ProjectileTestSupport::Settings();
    }
    volley.Target(20.0f, 1e6f, 100);
    auto barrage = volley.Build(1.0f);
    barrage->InitializeTargets();
    int hits = 0;
    auto c = barrage->OnProjectileHitted().Subscribe([&](Bowfolk::Projectile*) { ++hits; });
    Engine::LogCapture log;
    for (int frame = 0; frame < 400 && !barrage->Ended(); ++frame) {
        barrage->Tick(1.0f / 60.0f);
        volley.world.Step(1);
    }
    EXPECT_TRUE(barrage->Ended());
    EXPECT_LT(barrage->T(), 5.0f);
    EXPECT_EQ(hits, 4);
    // The only target is a fake one and no Unit, so four reported hits still leave this false.
    EXPECT_TRUE(barrage->unitsHitted() == false);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Time out"));
    // The raw pointers say nothing once the arrows are destroyed, so Refs are taken first.
    std::vector<Engine::Ref<Bowfolk::Projectile>> loosed;
    for (Bowfolk::Projectile* p : barrage->spawnedProjectiles()) loosed.emplace_back(p);
    EXPECT_EQ(loosed.size(), 4u);
    barrage->DestroySpawnedProjectiles();
    volley.world.Step(1);
    // Without a pool every arrow is destroyed.
    for (const auto& ref : loosed) EXPECT_FALSE(ref);
    EXPECT_TRUE(barrage->spawnedProjectiles().empty());
}

}  // namespace

namespace {

// A shooter that looses heavy projectiles made in code at its own place.
class HeavyShooter final : public Bowfolk::IBarrageShooter {
public:
    // The order alone sets when this shooter fires, because its delay range is zero and it is
    // never frozen.
    HeavyShooter(Engine::World& world, int order) : world_(world), order_(order) {
        object_ = world.CreateGameObject("HeavyShooter");
        object_->transform().SetPosition({0, 5, 0});
    }
    int32_t ShootOrder() const override { return order_; }
    Engine::Vector2 DelayRange() const override { return {0.0f, 0.0f}; }
    int32_t FreezeMoves() const override { return 0; }
    void SetFreezeMoves(int32_t) override {}
    Engine::Transform& Transform() const override { return object_->transform(); }
    // Preparing and shooting both make a new projectile, so made.back() is the latest one,
    // whichever call made it.
    Bowfolk::Projectile* PrepareProjectile() override { return Make(); }
    Bowfolk::Projectile* Shoot() override { return Make(); }
    void SetAim(float, float, bool) override {}

    std::vector<Bowfolk::Projectile*> made;

private:
    // Deals ten damage like the plain shots, so three projectiles of either kind add up to the
    // chest's 30 health.
    Bowfolk::Projectile* Make() {
        Engine::GameObject* go = world_.CreateGameObject("Heavy");
        go->transform().SetPosition(object_->transform().position());
        auto* p = go->AddComponent<Bowfolk::HeavyProjectile>();
        p->SetDamage(10.0f);
        made.push_back(p);
        return p;
    }
    Engine::World& world_;
    Engine::GameObject* object_;
    int order_;
};

// A booster chest (health 30, priority 2) at x = 31 before a unit at x = 35: arrows go to the
// chest until it is predicted open; a heavy projectile passes it for the unit while the chest still
// counts it, and takes the chest only when it is the last target.
TEST(Barrage, AHeavyProjectilePassesABoosterChestForTheNextTargetWhileTheChestKeepsItsCount) {
    // Three shots of ten use up the chest. With the heavy one first, that shot flies to 35 but
    // still counts ten against the chest, so two arrows at 31 finish it and the last goes to 35.
    // After two arrows, a heavy shot supplies the chest's last ten and is aimed at 31 itself.
    const struct {
        const char* name;
        std::vector<bool> heavy;  // in shooting order
        bool unit;
        std::vector<float> aimX;
    } cases[] = {
        {"arrows only", {false, false, false, false}, true, {31, 31, 31, 35}},
        {"a heavy one first", {true, false, false, false}, true, {35, 31, 31, 35}},
        {"a heavy one at the chest's last count", {false, false, true, false}, true, {31, 31, 31, 35}},
        {"the chest alone", {true, false}, false, {31, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Volley volley;
        std::vector<std::unique_ptr<HeavyShooter>> heavies;
        std::vector<Bowfolk::IBarrageShooter*> list;
        std::vector<std::function<Bowfolk::Projectile*()>> lastOf;
        for (size_t i = 0; i < c.heavy.size(); ++i) {
            const int order = static_cast<int>(i);
            if (c.heavy[i]) {
                heavies.push_back(std::make_unique<HeavyShooter>(volley.world, order));
                HeavyShooter* h = heavies.back().get();
                list.push_back(h);
                lastOf.push_back([h] { return h->made.back(); });
            } else {
                FakeShooter& s = volley.Shooter(order, {0.0f, 0.0f});
                list.push_back(&s);
                // Capturing a reference by reference binds to the shooter itself, which lives on
                // the heap, so the closure stays valid after this block ends.
                lastOf.push_back([&s] { return s.made.back(); });
            }
        }
        Engine::GameObject* chestObject = volley.world.CreateGameObject("Chest");
        chestObject->SetLayer(kTargetLayer);
        chestObject->transform().SetPosition({31, 0, 0});
        chestObject->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 1});
        chestObject->AddComponent<Bowfolk::Chest>();
        if (c.unit) volley.Target(35.0f, 100.0f, 10, 100, 1);
        const ProjectilePath aim({0, 5, 0}, {40, 0, 0}, 45.0f);
        // Built directly because Build lists only the volley's own shooters, while this list mixes
        // both kinds in shooting order.
        Barrage barrage(volley.world, list, aim, 0.0001f, 0.5f, 1 << kTargetLayer, kGroundMask, 0,
                        Engine::Vector2(10.0f, 10.0f));
        barrage.InitializeTargets();
        // The fourth shooter waits 3 * 0.5 = 1.5 s, so one tick of 3 s looses them all.
        barrage.Tick(3.0f);
        for (size_t i = 0; i < c.heavy.size(); ++i) {
            const ProjectilePath* path = barrage.PathOf(lastOf[i]());
            ASSERT_NE(path, nullptr) << i;
            EXPECT_FLOAT_EQ(path->Target().x, c.aimX[i]) << i;
        }
    }
}

}  // namespace
