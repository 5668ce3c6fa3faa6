#include "slingshot/gameplay/slingshot_shooter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/template_instantiator.h"
#include "slingshot/contracts/i_slingshot_game_statistics.h"
#include "slingshot/contracts/i_slingshot_tickets_pass.h"
#include "slingshot/flow/slingshot_level_provider.h"
#include "slingshot/gameplay/slingshot_input_service.h"
#include "slingshot/gameplay/slingshot_shoot_trajectory.h"
#include "slingshot/services/slingshot_upgrades_service.h"
#include "tests/slingshot/gameplay/slingshot_shot_rig.h"
#include "engine/render/mesh_filter.h"
#include "slingshot/world/rope_gate.h"

namespace {

using Engine::Vector2;
using SlingshotGame::SlingshotPointerData;
using SlingshotGame::SlingshotShooter;
using SlingshotGame::SlingshotShooterState;
using SlingshotGame::SlingshotStuntmanState;

// Keeps what is left apart from what was spent, so a test can tell a refused launch from one that
// paid.
class CountingTickets final : public SlingshotGame::ISlingshotTicketsPass {
public:
    int tickets = 0;
    int spent = 0;
    bool HaveTickets() const override { return tickets > 0; }
    bool TrySpendTicket() override {
        if (tickets <= 0) return false;
        --tickets;
        ++spent;
        return true;
    }
};

// Attempts are kept per level and the total is summed from them, so clearing the map resets both.
// Free roulette attempts are always declined.
class CountingStatistics final : public SlingshotGame::ISlingshotGameStatistics {
public:
    std::map<int, int> attempts;
    int TotalAttempts() const override {
        int total = 0;
        for (const auto& [level, count] : attempts) total += count;
        return total;
    }
    int GetAttempts(int levelNumber) const override {
        const auto it = attempts.find(levelNumber);
        return it == attempts.end() ? 0 : it->second;
    }
    bool IsFirstAttempt(int levelNumber) const override { return GetAttempts(levelNumber) == 0; }
    // A level not seen before starts from 0 through the map's operator[], so its first
    // registration makes 1.
    void RegisterAttempt(int levelNumber) override { ++attempts[levelNumber]; }
    bool HasFreeRouletteAttempt(int) const override { return false; }
    bool TryConsumeFreeRouletteAttempt(int) override { return false; }
};

// The shot rig with a shooter over its level, a preview with three points and the signals heard.
struct ShooterFixture : testing::Test {
    SlingshotTestSupport::ShotRig shot;
    std::shared_ptr<SlingshotGame::SlingshotInputService> input =
        std::make_shared<SlingshotGame::SlingshotInputService>();
    std::shared_ptr<CountingTickets> tickets = std::make_shared<CountingTickets>();
    std::shared_ptr<CountingStatistics> statistics = std::make_shared<CountingStatistics>();
    SlingshotShooter* shooter = nullptr;
    SlingshotGame::SlingshotShootTrajectory* preview = nullptr;
    std::vector<std::string> signals;
    std::vector<Engine::Connection> heard;

    ShooterFixture() {
        // Set before the preview is instantiated, since the points are made from this count when
        // it starts.
        shot.settings->trajectoryPointsCount = 3;
        shot.rig.assets.Write("Preview.json",
                              R"({"name": "Preview", "components": [{"type": "SlingshotShootTrajectory"}],
            "children": [{"name": "Dot", "components": [{"type": "SpriteRenderer"}]}]})");
        Engine::InstantiateOptions options;
        options.inject = [this](Engine::GameObject& root) {
            root.GetComponent<SlingshotGame::SlingshotShootTrajectory>()->Use(shot.settings);
        };
        preview = shot.rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>()
                      .Instantiate("Preview", options)
                      ->GetComponent<SlingshotGame::SlingshotShootTrajectory>();
        shooter = shot.rig.world.CreateGameObject("Shooter")->AddComponent<SlingshotShooter>();
        SlingshotShooter::Services services;
        services.LevelParentProvider = shot.parents;
        services.InputService = input;
        services.Settings = shot.settings;
        services.Upgrades = std::make_shared<SlingshotGame::SlingshotUpgradesService>();
        services.SignalBus = &shot.bus();
        services.Statistics = statistics;
        services.LevelProvider = std::make_shared<SlingshotGame::SlingshotLevelProvider>();
        services.TicketsPass = tickets;
        services.FlightControl = shot.flightControl;
        // The services are handed over before the world's first step below, so the shooter has
        // them when it starts up.
        shooter->Use(services);
        shooter->SetTrajectories(preview, nullptr);
        heard.push_back(shot.bus().Subscribe<SlingshotGame::SlingshotTicketOfferRequested>(
            [this] { signals.push_back("TicketOfferRequested"); }));
        heard.push_back(shot.bus().Subscribe<SlingshotGame::SlingshotStuntmanLaunched>(
            [this](const SlingshotGame::SlingshotStuntmanLaunched& s) {
                // The text holds level, attempts on it, total attempts and level distance. The
                // distance is cut to a whole number so that the strings compare exactly.
                signals.push_back("Launched " + std::to_string(s.LevelNumber()) + " " +
                                  std::to_string(s.AttemptCount()) + " " + std::to_string(s.TotalAttempts()) +
                                  " " + std::to_string(static_cast<int>(s.LevelDistance())));
            }));
        heard.push_back(shot.bus().Subscribe<SlingshotGame::SlingshotShotSettled>(
            [this] { signals.push_back("Settled"); }));
        // These steps carry the shooter past its start-up frame; the gestures in the tests rely on
        // input being taken by then.
        shot.rig.world.Step(2);
    }

    // A pull from the middle of the screen to `to`, then the release there.
    void Pull(Vector2 to, int pointer = 0) {
        input->OnBeginDrag(SlingshotPointerData(pointer, {540, 960}));
        input->OnDrag(SlingshotPointerData(pointer, to));
        input->OnEndDrag(SlingshotPointerData(pointer, to));
    }
};

TEST_F(ShooterFixture, InputIsTakenOnlyAfterTheStartUpFrame) {
    EXPECT_TRUE(shooter->IsInputReady());
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Ready);
}

// The same gesture runs into each condition in turn. Too short a pull or too little power returns
// the shooter to Ready without asking for a ticket. A good shot without a ticket keeps aiming and
// requests the offer. With a ticket, one is spent and the shooter flies.
TEST_F(ShooterFixture, AReleaseLaunchesOnlyAValidShotWithATicket) {
    struct Case {
        const char* name;
        float minPreviewPull;
        float minShotPower;
        Vector2 to;
        int tickets;
        SlingshotShooterState state;
        int spent;
        std::vector<std::string> signals;
    };
    const Case cases[] = {
        {"below the preview threshold", 0.05f, 0.05f, {552, 952}, 1, SlingshotShooterState::Ready, 0, {}},
        {"at or below the least shot power", 0.0f, 0.5f, {387, 807}, 1, SlingshotShooterState::Ready, 0, {}},
        {"no ticket", 0.0f, 0.05f, {240, 660}, 0, SlingshotShooterState::Aiming, 0, {"TicketOfferRequested"}},
        {"valid", 0.0f, 0.05f, {240, 660}, 1, SlingshotShooterState::Flying, 1, {"Launched 1 1 1 400"}},
    };
    for (const Case& c : cases) {
        shot.settings->minPreviewPullNormalized = c.minPreviewPull;
        shot.settings->minShotPowerNormalized = c.minShotPower;
        tickets->tickets = c.tickets;
        tickets->spent = 0;
        statistics->attempts.clear();
        signals.clear();
        // Each case starts from Ready, also after the one that leaves the shooter waiting in
        // Aiming. The settings and counters are already in place by then.
        shooter->ResetAttempt();
        Pull(c.to);
        EXPECT_EQ(shooter->State(), c.state) << c.name;
        EXPECT_EQ(tickets->spent, c.spent) << c.name;
        EXPECT_EQ(signals, c.signals) << c.name;
        EXPECT_EQ(preview->VisibleCount(), c.state == SlingshotShooterState::Aiming ? 3 : 0)
            << c.name << ": the preview stays only while the shooter waits in Aiming";
    }
    // These checks read the flight of the last case, so the valid shot has to stay at the end of
    // the table.
    EXPECT_EQ(shooter->Stuntman()->State(), SlingshotStuntmanState::Flying);
    EXPECT_NEAR(shooter->LastShot().Angle(), 45.0f, 1e-3f);
    EXPECT_NEAR(shooter->LastShot().Speed(), 24.80f, 0.01f);
}

// The aim belongs to the pointer that began it. The second finger's begin, move and release leave
// the state and the angle as they were, and the first finger can still launch afterwards.
TEST_F(ShooterFixture, ASecondFingerIsIgnoredWhileAiming) {
    tickets->tickets = 1;
    input->OnBeginDrag(SlingshotPointerData(0, {540, 960}));
    input->OnDrag(SlingshotPointerData(0, {240, 660}));
    const float angle = shooter->CurrentShot().Angle();
    input->OnBeginDrag(SlingshotPointerData(1, {900, 1500}));
    input->OnDrag(SlingshotPointerData(1, {1000, 1700}));
    input->OnEndDrag(SlingshotPointerData(1, {1000, 1700}));
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Aiming);
    EXPECT_FLOAT_EQ(shooter->CurrentShot().Angle(), angle);
    input->OnEndDrag(SlingshotPointerData(0, {240, 660}));
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Flying);
}

TEST_F(ShooterFixture, TheAimAnchorSitsInTheMiddleAcrossAndOffTheTopAndBottom) {
    const struct {
        Vector2 touch;
        Vector2 anchor;
    } cases[] = {
        {{100, 1920}, {540, 1920 - 1920 / 3.5f}}, {{900, 0}, {540, 1920 / 4.5f}}, {{0, 960}, {540, 960}}};
    for (const auto& c : cases) {
        const Vector2 anchor = shooter->GetAimDragStartScreenPosition(c.touch);
        EXPECT_NEAR(anchor.x, c.anchor.x, 1e-3f);
        EXPECT_NEAR(anchor.y, c.anchor.y, 1e-3f);
    }
}

TEST_F(ShooterFixture, ACancelledAimStartsOverAndTheSettledFlightIsReportedOnce) {
    tickets->tickets = 1;
    input->OnBeginDrag(SlingshotPointerData(0, {540, 960}));
    input->OnDrag(SlingshotPointerData(0, {240, 660}));
    input->CancelDrag();
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Ready);
    // The ticket is paid on release, so a cancelled aim costs nothing and the same ticket pays for
    // the launch below.
    EXPECT_EQ(tickets->spent, 0);

    // The shooter is Ready here, so the finish must be ignored; otherwise a settled shot would be
    // reported without a launch.
    shot.bus().Fire<SlingshotGame::SlingshotStuntmanFinished>();
    EXPECT_TRUE(signals.empty()) << "a finish outside a flight changes nothing";
    Pull({240, 660});
    shot.FlyFor(30.0f);
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Finished);
    // The list also proves that the cancelled aim left no signal behind.
    EXPECT_EQ(signals, (std::vector<std::string>{"Launched 1 1 1 400", "Settled"}));
    EXPECT_NEAR(shooter->DistanceTravelled(), shooter->Stuntman()->FollowPosition().x, 1e-4f);
    EXPECT_GT(shooter->DistanceTravelled(), 50.0f);
}

// A begin with a NaN coordinate does not start an aim, and the same pointer can begin properly
// afterwards. A NaN during the drag leaves the current shot invalid even though the x of 240 would
// be a real pull.
TEST_F(ShooterFixture, PointerPositionsThatAreNotNumbersAreIgnored) {
    const float nan = std::nanf("");
    input->OnBeginDrag(SlingshotPointerData(0, {nan, 960}));
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Ready);
    input->OnBeginDrag(SlingshotPointerData(0, {540, 960}));
    input->OnDrag(SlingshotPointerData(0, {240, nan}));
    EXPECT_FALSE(shooter->CurrentShot().IsValid());
}

// The sling's rope over the shooter: its middle follows the stuntman while aiming and eases back
// to rest over the release time after the launch.
TEST_F(ShooterFixture, TheRopeFollowsTheAimAndSpringsBackToRestAfterTheLaunch) {
    Engine::World& world = shot.rig.world;
    // With no ticket the release would leave the shooter in Aiming and the rope would not spring
    // back.
    tickets->tickets = 1;
    Engine::GameObject* gate = world.CreateGameObject("Gate");
    Engine::GameObject* left = world.CreateGameObject("Left");
    Engine::GameObject* right = world.CreateGameObject("Right");
    left->transform().SetPosition(Engine::Vector3(0, 3, -1));
    right->transform().SetPosition(Engine::Vector3(0, 3, 1));
    Engine::GameObject* ropeObject = world.CreateGameObject("Rope");
    ropeObject->transform().SetParent(&gate->transform(), false);
    ropeObject->AddComponent<Engine::MeshFilter>();
    ropeObject->AddComponent<SlingshotGame::SlingshotRopeMesh>();
    // The gate is switched off while the rope component is added, so that its anchors are set
    // before it first becomes active.
    gate->SetActive(false);
    auto* rope = gate->AddComponent<SlingshotGame::RopeGate>();
    rope->SetAnchors(&left->transform(), &right->transform());
    gate->SetActive(true);
    rope->Use(shooter);
    world.Step(2);
    // With the shooter idle, the rope is drawn at rest; this position is the reference for the
    // pull and for the return.
    const Engine::Vector3 rest = rope->RestPouchPosition();
    EXPECT_EQ(rope->LastRenderedPouchPosition(), rest);

    input->OnBeginDrag(SlingshotPointerData(0, {540, 960}));
    input->OnDrag(SlingshotPointerData(0, {240, 660}));
    world.Step(2);
    ASSERT_TRUE(rope->IsAiming());
    const Engine::Vector3 pulled = rope->LastRenderedPouchPosition();
    EXPECT_LT(pulled.x, rest.x - 0.5f) << "drawn back with the stuntman";
    // The rope is redrawn when its middle moves. The count must stand still over three steps in
    // which the finger does not move.
    const int redraws = rope->RopeMesh()->RedrawCount();
    world.Step(3);
    EXPECT_EQ(rope->RopeMesh()->RedrawCount(), redraws) << "a still pull draws nothing new";

    input->OnEndDrag(SlingshotPointerData(0, {240, 660}));
    // The release starts with the launch itself, before another step has run.
    EXPECT_TRUE(rope->IsReleasing());
    world.Step(1);
    // One step into the release the middle must lie strictly between the pulled and the resting
    // place, which rules out a jump straight back.
    const Engine::Vector3 easing = rope->LastRenderedPouchPosition();
    EXPECT_GT(easing.x, pulled.x);
    EXPECT_LT(easing.x, rest.x);
    world.Step(12);  // past the release time of 0.1 s
    EXPECT_FALSE(rope->IsReleasing());
    EXPECT_NEAR((rope->LastRenderedPouchPosition() - rest).magnitude(), 0.0f, 1e-5f);
}

}  // namespace
