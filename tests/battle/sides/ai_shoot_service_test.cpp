/*
 * Checks enemy volleys at two levels: the static spread and offset arithmetic on its own, then
 * whole turns run as a coroutine in a small world. Range wires the service to a barrage
 * controller, a signal bus and settings, and its Turn starts the coroutine and steps the world
 * until the service reports the turn over. FakeShooter records what a volley asks of it, so the
 * tests compare aim calls, fired signals and the service's own counters. Shooters have to be
 * handed over with SetShooters before Turn is called.
 */
#include "battle/sides/ai_shoot_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "battle/scene/enemy_shoot_settings.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/random/random.h"
#include "engine/routines/coroutine.h"
#include "framework/game/battle_signals.h"
#include "persistence/game_configs/balance_config.h"
#include "tests/battle/level/level_test_support.h"

namespace {

using Bowfolk::SideControllers::AIServices::AIShootService;

// The spread loses a tenth of Spread per volley fired and stops at three tenths from the eighth
// volley (seven fired) on; the level's multiplier scales all of it.
TEST(AIShootService, TheSpreadNarrowsByATenthPerVolleyDownToThreeTenths) {
    // Six, seven and eight shots bracket the floor: 50 * (1 - 0.6) = 20, 50 * (1 - 0.7) = 15, and
    // then 15 again. The multiplier applies to the floor as well, so a multiplier of 0 gives 0.
    const struct {
        int shots;
        float multiplier;
        float spread;
    } cases[] = {{0, 1.0f, 50.0f}, {1, 1.0f, 45.0f},  {3, 1.0f, 35.0f}, {6, 1.0f, 20.0f}, {7, 1.0f, 15.0f},
                 {8, 1.0f, 15.0f}, {40, 1.0f, 15.0f}, {3, 2.0f, 70.0f}, {0, 0.5f, 25.0f}, {7, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shots);
        EXPECT_FLOAT_EQ(AIShootService::SpreadFor(50.0f, c.multiplier, c.shots), c.spread);
    }
}

// The first volley lands the whole spread to one side, never in between; later ones anywhere in it.
TEST(AIShootService, TheFirstVolleyAimsExactlyOneSpreadAwayAndLaterOnesInsideIt) {
    // The fixed seed makes the draws repeatable from run to run.
    Engine::Random random(7);
    std::set<float> firsts;
    for (int i = 0; i < 200; ++i) firsts.insert(AIShootService::OffsetFor(50.0f, 0, random));
    // The set drops repeats, so equality demands that both sides came up and that no other value
    // did. The comparison is exact, without a float tolerance.
    EXPECT_EQ(firsts, (std::set<float>{-50.0f, 50.0f}));
    std::set<float> later;
    for (int i = 0; i < 200; ++i) {
        // 45 is the spread after one volley, 50 * 0.9, passed together with the matching shot
        // count of 1.
        const float offset = AIShootService::OffsetFor(45.0f, 1, random);
        EXPECT_LE(std::abs(offset), 45.0f);
        later.insert(offset);
    }
    EXPECT_GT(later.size(), 150u) << "spread over the range, not a few values";
}

// A shooter on its own object, recording what the volley asks of it.
class FakeShooter final : public Engine::Component, public Bowfolk::IBarrageShooter {
public:
    int frozen = 0;
    int aims = 0;
    float lastPower = -1.0f;
    int32_t ShootOrder() const override { return 0; }
    // Both ends are 0, so a delay picked from this range is 0 and adds no time to a measured turn.
    Engine::Vector2 DelayRange() const override { return {0.0f, 0.0f}; }
    int32_t FreezeMoves() const override { return frozen; }
    void SetFreezeMoves(int32_t moves) override { frozen = moves; }
    Engine::Transform& Transform() const override { return const_cast<FakeShooter*>(this)->transform(); }
    // Neither this nor Shoot supplies a projectile, so a volley must run through with null ones
    // and the tests see only aims and signals.
    Bowfolk::Projectile* PrepareProjectile() override { return nullptr; }
    Bowfolk::Projectile* Shoot() override { return nullptr; }
    void SetAim(float, float power, bool) override {
        ++aims;
        lastPower = power;
    }
};

// Exists only to own the turn's coroutine, which needs a component to be started on.
class Host final : public Engine::Component {};

// One enemy side with no player units, so targets are measured from the origin. The world is
// declared first and therefore destroyed last, after the service that keeps a pointer to it. The
// signal handler captures this, so a Range must stay where it was built.
struct Range {
    Engine::World world;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Bowfolk::BarrageController> runner = std::make_shared<Bowfolk::BarrageController>();
    std::shared_ptr<Bowfolk::EnemyShootSettings> settings = std::make_shared<Bowfolk::EnemyShootSettings>();
    AIShootService service;
    Host* host = nullptr;
    int shots = 0;
    Engine::Connection shot;

    Range() {
        BattleTestSupport::RegisterTypes(world);
        world.time().SetFixedDeltaTime(0.033f);
        // The signal is declared before the subscription below and before the service gets the
        // bus.
        bus->DeclareSignal<Bowfolk::Signals::EnemyShot>();
        shot = bus->Subscribe<Bowfolk::Signals::EnemyShot>([this] { ++shots; });
        runner->Use(
            world, nullptr, [] { return Engine::Vector3(); }, [] { return Engine::Vector3(); });
        AIShootService::Services s;
        s.world = &world;
        s.barrageController = runner;
        s.signalBus = bus;
        s.settings = settings;
        s.balance = std::make_shared<Thornvale::Bowfolk::BalanceConfig>();
        service.Use(std::move(s));
        service.Setup(nullptr, {});
        host = world.CreateGameObject("Host")->AddComponent<Host>();
    }
    // Puts each shooter on an object of its own, because positions decide where the volley's path
    // starts. The object belongs to the world, so the pointer is good only while the Range lives.
    FakeShooter* Shooter(const Engine::Vector3& position, int frozen = 0) {
        Engine::GameObject* object = world.CreateGameObject("Shooter");
        object->transform().SetPosition(position);
        FakeShooter* s = object->AddComponent<FakeShooter>();
        s->frozen = frozen;
        return s;
    }
    // Plays one enemy turn; the game seconds it took.
    double Turn() {
        const double begin = world.time().timeAsDouble();
        Engine::StartCoroutine(*host, service.TakeTurn());
        // The turn must already be active when StartCoroutine returns. Otherwise the wait below
        // would end at once and the measured time would be 0.
        EXPECT_TRUE(service.TurnActive());
        world.RunUntil([this] { return !service.TurnActive(); }, 2000);
        return world.time().timeAsDouble() - begin;
    }
};

TEST(AIShootService, AllShootersFrozenSkipTheVolleyAndTheTurnStillTakesItsTime) {
    Range range;
    FakeShooter* a = range.Shooter({80, 5, 0}, 2);
    FakeShooter* b = range.Shooter({84, 5, 0}, 1);
    range.service.SetShooters({a, b});
    EXPECT_TRUE(range.service.IsAllShootersFrozen());
    const double seconds = range.Turn();
    EXPECT_NEAR(seconds, 1.0, 0.05) << "0.5 s without a volley, then 0.5 s";
    EXPECT_EQ(range.shots, 0);
    // A skipped volley does not count as fired, so it does not narrow the spread of the next one.
    EXPECT_EQ(range.service.shotsCount(), 0);
    EXPECT_EQ(range.service.barrage(), nullptr);
    EXPECT_EQ(a->aims + b->aims, 0);
}

// A frozen shooter pulls the path's start toward itself but neither draws nor joins the volley;
// the first target lies one full spread from the player's living units (none: the origin).
TEST(AIShootService, AVolleyStartsFromAllShootersAndAimsOneSpreadFromThePlayer) {
    Range range;
    FakeShooter* a = range.Shooter({80, 6, 0});
    FakeShooter* b = range.Shooter({90, 6, 0});
    FakeShooter* frozen = range.Shooter({100, 9, 0}, 1);
    range.service.SetShooters({a, b, frozen});
    EXPECT_FALSE(range.service.IsAllShootersFrozen());
    range.Turn();
    EXPECT_EQ(range.shots, 1);
    EXPECT_EQ(range.service.shotsCount(), 1);
    ASSERT_NE(range.service.barrage(), nullptr);
    const Bowfolk::Barrage& volley = *range.service.barrage();
    // The start is the mean of all three shooters, the frozen one included: x = (80 + 90 + 100) /
    // 3 = 90 and y = (6 + 6 + 9) / 3 = 7. Without the frozen one it would be (85, 6).
    EXPECT_EQ(volley.referencePath().StartPoint(), Engine::Vector3(90, 7, 0));
    EXPECT_FLOAT_EQ(volley.referencePath().Angle(), 50.0f);
    // The side is drawn at random, so only the distance from the origin is fixed.
    EXPECT_EQ(std::abs(range.service.lastTarget().x), 50.0f);
    EXPECT_EQ(volley.shooters().size(), 2u) << "the frozen shooter stays out of the volley";
    EXPECT_EQ(volley.team(), 1);
    EXPECT_GT(a->aims, 0);
    EXPECT_GT(b->aims, 0);
    EXPECT_EQ(frozen->aims, 0);
    // The second volley's target lies anywhere within nine tenths of the spread.
    range.Turn();
    EXPECT_EQ(range.service.shotsCount(), 2);
    EXPECT_LE(std::abs(range.service.lastTarget().x), 45.0f);
}

// Drawing stops as soon as the bows reach the path's speed over 30 (a slow path draws briefly).
TEST(AIShootService, TheBowsAreDrawnNoFurtherThanThePathsSpeedAllows) {
    Range range;
    // With no spread the offset is 0 on either side, so the path is the same in each run. The
    // service shares this settings object, which is why a change after Use still reaches it.
    range.settings->Spread = 0.0f;
    FakeShooter* a = range.Shooter({10, 0, 0});
    range.service.SetShooters({a});
    range.Turn();
    ASSERT_NE(range.service.barrage(), nullptr);
    const float top = range.service.barrage()->referencePath().Speed() / 30.0f;
    // Guards the setup: with a speed of 30 or more the limit would be at least 1 and the path
    // would not be the slow one this test needs.
    ASSERT_LT(top, 1.0f);
    EXPECT_LT(a->lastPower, top);
    EXPECT_LT(a->aims, 30) << "well under the 0.5 s ramp's frames";
}

}  // namespace
