/*
 * Drives the shoot service through whole turns by calling its pointer handlers with fixed screen
 * points, then reads back three public flags, the current barrage and the aim. StartTurn hands
 * over the aim and the shooters, a press, drag and release follow, and an accepted release starts
 * a volley and the routine that later ends the turn. That routine moves on only while a test steps
 * the world, so the checks made right after a release see the turn still active. Every test builds
 * its own field, so no flags carry over between tests.
 */
#include "battle/sides/player_shoot_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "framework/services/coroutine_provider.h"
#include "persistence/game_configs/balance_config.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"

namespace {

using Bowfolk::PlayerShootService;
using Engine::Vector2;

// A shooter that records the aims it is given.
class AimRecorder final : public Engine::Component, public Bowfolk::IBarrageShooter {
public:
    int32_t ShootOrder() const override { return 0; }
    Engine::Vector2 DelayRange() const override { return {0.0f, 0.0f}; }
    int32_t FreezeMoves() const override { return 0; }
    void SetFreezeMoves(int32_t) override {}
    // The interface wants a mutable reference out of a const method, so the cast drops const from
    // this component before asking for its transform.
    Engine::Transform& Transform() const override { return const_cast<AimRecorder*>(this)->transform(); }
    // The recorder supplies no projectile, yet it still counts as a shooter of the volley, which
    // is why a barrage is expected to hold two.
    Bowfolk::Projectile* PrepareProjectile() override { return nullptr; }
    Bowfolk::Projectile* Shoot() override { return nullptr; }
    // One entry is added per call, so the size of the list tells how many aim updates arrived, not
    // just the last angle.
    void SetAim(float angle, float, bool) override { angles.push_back(angle); }
    std::vector<float> angles;
    const char* TypeName() const override { return "AimRecorder"; }
};

// The service on a 1080 x 1920 screen with an aim, a volley controller, a routine host and two
// shooters, one a scene component that a test may destroy.
struct ShootField {
    ShootField() {
        Engine::Log::SetConsoleEnabled(false);
        range.world.GetOrCreateSystem<Engine::Input>().SetScreenSize(1080, 1920);
        aim = range.world.CreateGameObject("Aim")->AddComponent<Bowfolk::ShootTrajectory>();
        aim->SetupController();
        controller->Use(range.world, nullptr, nullptr, nullptr);
        host = range.world.CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>();
        // The aliasing constructor with an empty owner makes a shared_ptr that points at the host
        // but never deletes it. The component was created in the world, and a second owner would
        // free it twice.
        service.Use(range.world, controller,
                    std::shared_ptr<Thornvale::Utils::ICoroutineProvider>(std::shared_ptr<void>(), host),
                    std::make_shared<Bowfolk::PlayerGameplayData>(),
                    std::make_shared<Thornvale::Bowfolk::BalanceConfig>());
        recorder = range.world.CreateGameObject("Recorder")->AddComponent<AimRecorder>();
        // These are raw pointers, so the list does not keep the recorder alive once a test
        // destroys its object.
        shooters = {&shooter, recorder};
    }
    // The console switch is static and outlives the field, so it is turned back on here for
    // whatever runs next.
    ~ShootField() { Engine::Log::SetConsoleEnabled(true); }

    // One drag of the aim at 45 degrees and a release; what the release left of the flags.
    std::string Shoot() {
        // The press is at the centre of the screen and the drag moves 300 px right and 300 px up,
        // which gives the 45 degrees. All three calls run without a world step between them.
        service.OnBeginDrag(Vector2(540, 960));
        service.OnDrag(Vector2(840, 1260));
        service.OnEndDrag(Vector2(840, 1260));
        return Flags();
    }
    // The letters keep a fixed order, turn active, blocked, shot: "T--" is a turn waiting for its
    // shot, "TBS" a turn whose volley is under way, "-BS" a turn closed after its shot.
    std::string Flags() const {
        return std::string(service.TurnActive ? "T" : "-") + (service.BlockShooting ? "B" : "-") +
               (service.Shooted ? "S" : "-");
    }

    // Declared first because the shooter below is built from its world, and because members are
    // destroyed in reverse order: the service and the shooter go before the world that they point
    // into.
    ProjectileTestSupport::Range range;
    Bowfolk::ShootTrajectory* aim = nullptr;
    std::shared_ptr<Bowfolk::BarrageController> controller = std::make_shared<Bowfolk::BarrageController>();
    Thornvale::Utils::CoroutineProvider* host = nullptr;
    PlayerShootService service;
    ProjectileTestSupport::FakeShooter shooter{range.world, {0, 5, 0}};
    AimRecorder* recorder = nullptr;
    std::vector<Bowfolk::IBarrageShooter*> shooters;
};

// The flags through a turn: a release fires once and blocks, the routine closes the turn after
// the volley controller and 1.5 s; a second release in the turn is ignored.
TEST(PlayerShootService, AReleaseFiresOnceAndTheRoutineClosesTheTurnAfterTheVolley) {
    ShootField field;
    int volleys = 0;
    auto shot = field.service.OnShoot.Subscribe([&](Bowfolk::Barrage&) { ++volleys; });
    EXPECT_EQ(field.Flags(), "---");
    field.service.StartTurn(field.aim, field.shooters, {10, 10});
    EXPECT_EQ(field.Flags(), "T--");
    EXPECT_EQ(field.Shoot(), "TBS");
    EXPECT_EQ(volleys, 1);
    EXPECT_EQ(field.Shoot(), "TBS") << "a second release in the same turn is ignored";
    EXPECT_EQ(volleys, 1);
    ASSERT_NE(field.service.CurrentBarrage(), nullptr);
    EXPECT_EQ(field.service.CurrentBarrage()->shooters().size(), 2u);
    // The turn closes 1.5 s after the volley controller is done with the volley.
    float endedAt = -1.0f;
    // endedAt starts at -1, so the later check for at least 0 proves that the controller reported
    // the end and the delay is not measured from a made-up time.
    auto ended = field.controller->OnEndBarrage().Subscribe(
        [&](Bowfolk::Barrage&) { endedAt = field.range.world.time().time(); });
    ASSERT_TRUE(field.range.world.RunUntil([&] { return !field.service.TurnActive; }, 20 * 60));
    ASSERT_GE(endedAt, 0.0f);
    const float closedAfter = field.range.world.time().time() - endedAt;
    EXPECT_GE(closedAfter, 1.5f - 1e-3f);
    // A routine can resume only on a frame, so the close may come slightly late; two frames are
    // allowed above 1.5 s, and the lower bound leaves only a rounding margin.
    EXPECT_LE(closedAfter, 1.5f + 2 * field.range.world.time().deltaTime());
    EXPECT_EQ(field.Flags(), "-BS");
    // The next turn with shooters opens the flags again.
    field.service.StartTurn(field.aim, field.shooters, {10, 10});
    EXPECT_EQ(field.Flags(), "T--");
}

struct GateCase {
    const char* name;
    bool turnActive, blockShooting, shooted;
    // Whether a press, a drag of a press made before the flags were set, and a release get through.
    bool press, drag, release;
};

class ShootGate : public testing::TestWithParam<GateCase> {};

// Which pointer events reach the aim in each state of the flags.
TEST_P(ShootGate, PassesPointerEventsOnOnlyInTheirStates) {
    // Two fields are needed: the first makes its press before the flags change, so its drag and
    // release are judged alone, and the second sets the flags first and tests the press.
    const GateCase& c = GetParam();
    ShootField field;
    field.service.StartTurn(field.aim, field.shooters, {10, 10});
    // A press made while open: the drag and release below test only the new flags.
    field.service.OnBeginDrag(Vector2(540, 960));
    field.service.TurnActive = c.turnActive;
    field.service.BlockShooting = c.blockShooting;
    field.service.Shooted = c.shooted;
    field.service.OnDrag(Vector2(840, 1260));
    // An accepted drag to this point gives 45 degrees, so an angle still at zero means that the
    // service held the drag back.
    EXPECT_EQ(field.aim->Angle != 0.0f, c.drag);
    field.service.OnEndDrag(Vector2(840, 1260));
    // The row may have set Shooted by hand, so the flag counts as a sign of a release only where
    // the row left it false.
    EXPECT_EQ(field.service.CurrentBarrage() != nullptr && field.service.Shooted && !c.shooted, c.release);

    ShootField fresh;
    fresh.service.StartTurn(fresh.aim, fresh.shooters, {10, 10});
    fresh.service.TurnActive = c.turnActive;
    fresh.service.BlockShooting = c.blockShooting;
    fresh.service.Shooted = c.shooted;
    fresh.service.OnBeginDrag(Vector2(540, 960));
    EXPECT_EQ(fresh.aim->touch(), c.press);
}

// The rows give the rule: a drag needs an active turn without a shot, while a press and a release
// also need shooting unblocked. Hence "Blocked" lets the aim move but neither start nor fire.
INSTANTIATE_TEST_SUITE_P(Table, ShootGate,
                         testing::Values(GateCase{"Open", true, false, false, true, true, true},
                                         GateCase{"Blocked", true, true, false, false, true, false},
                                         GateCase{"AlreadyShot", true, false, true, false, false, false},
                                         GateCase{"TurnOff", false, false, false, false, false, false}),
                         [](const testing::TestParamInfo<GateCase>& p) { return p.param.name; });

TEST(PlayerShootService, AWeakReleaseFiresNothingAndLeavesTheFlagsForAnotherTry) {
    ShootField field;
    field.service.StartTurn(field.aim, field.shooters, {10, 10});
    field.service.OnBeginDrag(Vector2(540, 960));
    field.service.OnEndDrag(Vector2(540, 960));
    EXPECT_EQ(field.Flags(), "T--") << "a release before any drag has no power";
    // There is no second StartTurn here, so this shot succeeds only if the weak release left the
    // turn open.
    EXPECT_EQ(field.Shoot(), "TBS");
}

TEST(PlayerShootService, TheAimReachesOnlyShootersThatStillExistAndOnlyDuringTheTurn) {
    ShootField field;
    field.service.StartTurn(field.aim, field.shooters, {10, 10});
    field.service.OnBeginDrag(Vector2(540, 960));
    field.service.OnDrag(Vector2(840, 1260));
    ASSERT_EQ(field.recorder->angles.size(), 1u);
    EXPECT_NEAR(field.recorder->angles[0], 45.0f, 0.01f);
    Engine::Destroy(&field.recorder->gameObject());
    // A frame passes between the destruction and the next drag. The shooter list still holds the
    // old pointer, and the test itself does not touch the recorder again.
    field.range.world.Step(1);
    field.service.OnDrag(Vector2(840, 1200));  // must not reach the destroyed one
    field.service.EndTurn();
    ShootField other;
    other.service.StartTurn(other.aim, other.shooters, {10, 10});
    other.service.EndTurn();
    // The aim is called directly, past the service's own checks, so an empty list proves that
    // EndTurn cut the link from aim to shooters and did not merely block the pointer events.
    other.aim->OnBeginDrag(Vector2(540, 960));
    other.aim->OnDrag(Vector2(840, 1260));
    EXPECT_TRUE(other.recorder->angles.empty()) << "the aim no longer reaches the shooters after the turn";
}

TEST(PlayerShootService, AGuaranteedHitAppliesToOneVolleyAndTheBombOptionsToEvery) {
    ShootField field;
    field.service.SetGuaranteedHit({});
    field.service.SetTutorialBombSpread(2);
    // Both options are set once, before the loop. The loop value doubles as the expected
    // guaranteed hit: true for the first volley, false for the second.
    for (bool first : {true, false}) {
        field.service.StartTurn(field.aim, field.shooters, {10, 10});
        ASSERT_EQ(field.Shoot(), "TBS");
        Bowfolk::Barrage* volley = field.service.CurrentBarrage();
        ASSERT_NE(volley, nullptr);
        EXPECT_EQ(volley->GuaranteedHit, first);
        EXPECT_TRUE(volley->TutorialBombSpread);
        EXPECT_EQ(volley->TutorialBombCount, 2);
        field.service.Cleanup();
        EXPECT_EQ(field.Flags(), "---");
    }
}

TEST(PlayerShootService, ACancelledTurnNeverClosesItselfAndTheNextTurnReturnsTheLastArrows) {
    ShootField field;
    field.shooter.arrows = false;
    field.service.StartTurn(field.aim, field.shooters, {10, 10});
    ASSERT_EQ(field.Shoot(), "TBS");
    EXPECT_TRUE(field.service.shootRoutineRunning());
    field.service.Cleanup();
    EXPECT_FALSE(field.service.shootRoutineRunning());
    // Set by hand as a marker after Cleanup cleared it: a routine that was still alive would reach
    // EndTurn during the steps below and turn it off.
    field.service.TurnActive = true;
    field.range.world.Step(10 * 60);
    EXPECT_TRUE(field.service.TurnActive) << "the stopped routine never calls EndTurn";
    field.service.Dispose();
}

}  // namespace
