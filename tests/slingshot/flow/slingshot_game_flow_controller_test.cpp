/*
 * Checks how the flow controller turns the end of a shot into one outcome, its coins and a stored
 * pose. DistanceIncome is tested alone as a plain function; the other tests drive the controller
 * through the signal bus of FlowFixture. A settled shot or EndAttempt goes in and Failing or
 * Completing comes out, after which further endings are ignored until LevelFailed or
 * LevelCompleted is fired. The last test gives the controller a second set of services, this time
 * with a shooter, and reads the pose back from the progress service.
 */
#include "slingshot/flow/slingshot_game_flow_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "framework/commands/provider.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/services/slingshot_level_progress_service.h"
#include "slingshot/services/slingshot_prizes_service.h"
#include "slingshot/services/slingshot_upgrades_service.h"
#include "slingshot/world/slingshot_finish.h"
#include "tests/slingshot/gameplay/slingshot_shot_rig.h"
#include "tests/slingshot/services/slingshot_wallet_rig.h"

namespace {

using SlingshotGame::SlingshotGameFlowController;
namespace Wallet = Thornvale::Wallet;

// The distance is cut to whole metres before the income is applied, and the product is cut again.
// 57.9 m at 1.5 pays 57 * 1.5 = 85.5, so 85, where multiplying first would give 86.85 and pay 86.
// A product too large for the result, such as 1e9 * 1e9, is held at the int32 maximum, while
// negative, infinite and NaN input pays 0.
TEST(SlingshotDistanceIncome, PaysWholeMetresTimesTheIncomeRoundedDownAndNothingForBadNumbers) {
    struct Case {
        float distance, income;
        int coins;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 1e30 m is held to the largest whole float below 2^31 metres before the conversion.
    for (const Case c :
         {Case{0.0f, 1.5f, 0}, Case{0.4f, 1.5f, 0}, Case{12.9f, 1.0f, 12}, Case{12.9f, 1.5f, 18},
          Case{57.9f, 1.5f, 85}, Case{1e30f, 1.0f, 2147483520},
          Case{1e9f, 1e9f, std::numeric_limits<int32_t>::max()}, Case{-5.0f, 2.0f, 0}, Case{30.0f, -1.0f, 0},
          Case{inf, 1.0f, 0}, Case{std::nanf(""), 1.0f, 0}, Case{30.0f, std::nanf(""), 0}}) {
        SCOPED_TRACE(std::to_string(c.distance) + " m at " + std::to_string(c.income));
        EXPECT_EQ(SlingshotGameFlowController::DistanceIncome(c.distance, c.income), c.coins);
    }
}

// The controller over a shot rig's level area, a real backpack and the progress service.
struct FlowFixture : testing::Test {
    SlingshotTestSupport::ShotRig shot;
    SlingshotTestSupport::WalletRig<Wallet::SlingshotCoin> economy;
    // Initialised from economy, so it has to stay declared after it.
    std::shared_ptr<Wallet::Backpack> backpack = economy.backpack;
    std::shared_ptr<SlingshotGame::SlingshotLevelProgressService> progress =
        std::make_shared<SlingshotGame::SlingshotLevelProgressService>();
    SlingshotGameFlowController* controller = nullptr;
    std::vector<std::string> signals;
    // The handlers capture the fixture, so their connections are kept as its members.
    std::vector<Engine::Connection> heard;

    FlowFixture() {
        controller = shot.rig.world.CreateGameObject("Flow")->AddComponent<SlingshotGameFlowController>();
        // Shooter is left unset here, so the controller must settle a shot without one; the pose
        // test calls Use again to supply it.
        SlingshotGameFlowController::Services s;
        s.SignalBus = &shot.bus();
        s.LevelParent = shot.parents;
        s.Backpack = backpack;
        s.Upgrades = std::make_shared<SlingshotGame::SlingshotUpgradesService>();
        s.LevelProgress = progress;
        controller->Use(s);
        heard.push_back(shot.bus().Subscribe<SlingshotGame::SlingshotLevelFailing>(
            [this] { signals.push_back("Failing"); }));
        heard.push_back(shot.bus().Subscribe<SlingshotGame::SlingshotLevelCompleting>(
            [this] { signals.push_back("Completing"); }));
        // The frames run only after Use, so the controller already has its services when the world
        // first steps.
        shot.rig.world.Step(2);
    }
};

TEST_F(FlowFixture, ASettledShotIsHandledOnceUntilTheResultScreenGoesOn) {
    shot.bus().Fire<SlingshotGame::SlingshotShotSettled>();
    // Comes before any LevelFailed, so it must add neither a second signal nor a second backpack
    // entry.
    shot.bus().Fire<SlingshotGame::SlingshotShotSettled>();
    EXPECT_EQ(signals, std::vector<std::string>{"Failing"}) << "short of the finish, once";
    EXPECT_EQ(backpack->GetContents().size(), 1u) << "one distance entry, of nothing";
    // This signal ends the handled state; without it the settled shot fired further down would be
    // ignored like the second one above.
    shot.bus().Fire<SlingshotGame::SlingshotLevelFailed>();
    EXPECT_EQ(controller->LastReward(), 0);
    // The stuntman's capsule crosses the finish gate.
    SlingshotGame::SlingshotLevelArea* level = shot.parent->Level();
    ASSERT_NE(level, nullptr);
    // The trigger is called directly through the Component base, so reaching the finish needs no
    // physics step or real flight.
    static_cast<Engine::Component*>(level->Finish())
        ->OnTriggerEnter(*level->Stuntman()->gameObject().GetComponent<Engine::Collider>());
    // The outcome of the next shot depends on this: with the finish not reached, the controller
    // would report Failing again.
    ASSERT_TRUE(level->Finish()->Reached());
    shot.bus().Fire<SlingshotGame::SlingshotShotSettled>();
    EXPECT_EQ(signals, (std::vector<std::string>{"Failing", "Completing"}));
    shot.bus().Fire<SlingshotGame::SlingshotLevelCompleted>();
    EXPECT_FALSE(shot.parent->Level()->Finish()->Reached()) << "the finish starts over";
}

// The development build's level buttons end the attempt as they say, whatever the finish says,
// and the shot's own settling that follows changes nothing.
TEST_F(FlowFixture, AnAttemptEndedAtOnceTakesTheOutcomeGivenAndTheLaterSettlingIsIgnored) {
    for (bool completing : {true, false}) {
        SCOPED_TRACE(completing ? "Complete" : "Fail");
        signals.clear();
        controller->EndAttempt(completing);
        // The opposite outcome is asked for at once, which shows that the first call decides and a
        // later one cannot overturn it.
        controller->EndAttempt(!completing);
        shot.bus().Fire<SlingshotGame::SlingshotShotSettled>();
        EXPECT_EQ(signals, std::vector<std::string>{completing ? "Completing" : "Failing"});
        // Releases the controller for the next pass. Without it the Fail pass would still count as
        // handled and its signal list would stay empty.
        shot.bus().Fire<SlingshotGame::SlingshotLevelCompleted>();
    }
}

// The settled shot keeps the pose the stuntman lies in, relative to the level, with the distance.
TEST_F(FlowFixture, ASettledShotKeepsTheStuntmansPoseWithItsDistance) {
    auto* shooter = shot.rig.world.CreateGameObject("Shooter")->AddComponent<SlingshotGame::SlingshotShooter>();
    SlingshotGame::SlingshotShooter::Services services;
    services.LevelParentProvider = shot.parents;
    services.Settings = shot.settings;
    shooter->Use(services);
    auto shooters = std::make_shared<Thornvale::Core::Provider<SlingshotGame::SlingshotShooter>>();
    shooters->Registry(shooter);
    // This fresh set has no Backpack or Upgrades, so the pose must be stored without them. It
    // keeps the fixture's progress service, which is where the test reads the pose back.
    SlingshotGameFlowController::Services s;
    s.SignalBus = &shot.bus();
    s.Shooter = shooters;
    s.LevelParent = shot.parents;
    s.LevelProgress = progress;
    controller->Use(s);
    Engine::Transform& body = shot.stuntman()->transform();
    // The body is moved away from where it was placed, so a pose taken from the starting position
    // would not match.
    body.SetPosition(body.position() + Engine::Vector3(31, 0.25f, 0));

    shot.bus().Fire<SlingshotGame::SlingshotShotSettled>();
    const auto& pose = progress->LastAttemptBody();
    ASSERT_TRUE(pose.has_value());
    EXPECT_EQ(pose->LevelNumber, 1);
    EXPECT_EQ(pose->ClothIndex, 0) << "no outfit controller";
    ASSERT_FALSE(pose->Nodes.empty());
    // The floats are compared exactly, so the expected position is computed with the level's own
    // transform instead of being written out as rounded numbers.
    const Engine::Vector3 local = shot.parent->Level()->transform().InverseTransformPoint(body.position());
    EXPECT_EQ(pose->Nodes[0].Path, "");
    EXPECT_EQ(pose->Nodes[0].Position, (std::vector<float>{local.x, local.y, local.z}));
    EXPECT_TRUE(progress->Serialize()->PackedLastAttemptBody.has_value()) << "kept packed for the save";
}

}  // namespace
