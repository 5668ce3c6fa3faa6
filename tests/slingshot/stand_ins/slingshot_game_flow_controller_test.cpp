/*
 * Drives one slingshot attempt from touch to result and checks the states and signals on the way.
 * Pointer events enter at the input panel, which works with the attempt starter and the input
 * service; the shooter aims, asks for a ticket and flies; the controller reacts to what the
 * shooter reports over the shared signal bus. PrepareAttempt has to come before a pull, or the
 * pull is ignored. The fixture writes the signals it hears into one list, so the tests can check
 * their order as well as their number.
 */
#include "slingshot/stand_ins/slingshot_game_flow_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/pointer_event_data.h"
#include "slingshot/contracts/i_slingshot_tickets_pass.h"
#include "slingshot/gameplay/slingshot_input_service.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/services/slingshot_game_statistics.h"
#include "slingshot/services/slingshot_level_progress_service.h"
#include "slingshot/stand_ins/slingshot_attempt_starter.h"
#include "slingshot/stand_ins/slingshot_input_panel.h"
#include "slingshot/stand_ins/slingshot_level_provider.h"
#include "slingshot/stand_ins/slingshot_upgrades_service.h"
#include "tests/slingshot/gameplay/slingshot_shot_rig.h"

namespace {

using SlingshotGame::SlingshotShooterState;

// Spends one ticket per successful call. The first comparison guards the decrement, so the count
// never drops below zero: with 1 it returns true and leaves 0, with 0 it returns false and stays
// 0.
class Tickets final : public SlingshotGame::ISlingshotTicketsPass {
public:
    int count = 0;
    bool TrySpendTicket() override { return count > 0 && count-- > 0; }
};

// The least attempt flow over a shot rig: the panel, the starter, the shooter and the controller.
struct FlowFixture : testing::Test {
    SlingshotTestSupport::ShotRig shot;
    std::shared_ptr<SlingshotGame::SlingshotInputService> input = std::make_shared<SlingshotGame::SlingshotInputService>();
    std::shared_ptr<Tickets> tickets = std::make_shared<Tickets>();
    // The starter and the controller get this provider and not the shooter itself; the shooter is
    // registered in it further down.
    std::shared_ptr<Thornvale::Core::Provider<SlingshotGame::SlingshotShooter>> shooters =
        std::make_shared<Thornvale::Core::Provider<SlingshotGame::SlingshotShooter>>();
    std::shared_ptr<SlingshotGame::SlingshotAttemptStarter> starter = std::make_shared<SlingshotGame::SlingshotAttemptStarter>();
    std::shared_ptr<SlingshotGame::SlingshotLevelProgressService> progress =
        std::make_shared<SlingshotGame::SlingshotLevelProgressService>();
    // Plain pointers to components living in the world of `shot`. That member is declared first
    // and so destroyed last, which keeps them valid for the fixture's whole life.
    SlingshotGame::SlingshotShooter* shooter = nullptr;
    SlingshotGame::SlingshotInputPanel* panel = nullptr;
    std::vector<std::string> signals;
    // Declared after `signals`, so the connections are destroyed before the list their callbacks
    // write to.
    std::vector<Engine::Connection> heard;

    FlowFixture() {
        shooter = shot.rig.world.CreateGameObject("Shooter")->AddComponent<SlingshotGame::SlingshotShooter>();
        SlingshotGame::SlingshotShooter::Services services;
        services.LevelParentProvider = shot.parents;
        services.InputService = input;
        services.Settings = shot.settings;
        services.Upgrades = std::make_shared<SlingshotGame::SlingshotUpgradesService>();
        services.SignalBus = &shot.bus();
        services.Statistics = std::make_shared<SlingshotGame::SlingshotGameStatistics>();
        services.LevelProvider = std::make_shared<SlingshotGame::SlingshotLevelProvider>();
        services.TicketsPass = tickets;
        services.FlightControl = shot.flightControl;
        shooter->Use(services);
        shooters->Registry(shooter);
        starter->Use(shooters, &shot.bus());
        panel = shot.rig.world.CreateGameObject("Panel")->AddComponent<SlingshotGame::SlingshotInputPanel>();
        // One input service fills both of the panel's input roles, so what the panel writes is
        // what the shooter, given the same object, reads.
        panel->Use(input, input, starter);
        auto* controller =
            shot.rig.world.CreateGameObject("Flow")->AddComponent<SlingshotGame::SlingshotGameFlowController>();
        SlingshotGame::SlingshotGameFlowController::Services flow;
        flow.SignalBus = &shot.bus();
        flow.Shooter = shooters;
        flow.LevelParent = shot.parents;
        flow.Progress = progress;
        flow.Starter = starter;
        controller->Use(flow);
        heard.push_back(shot.bus().Subscribe<SlingshotGame::SlingshotLevelStarted>([this] { signals.push_back("Started"); }));
        heard.push_back(shot.bus().Subscribe<SlingshotGame::SlingshotTicketOfferRequested>(
            [this] { signals.push_back("Offer"); }));
        heard.push_back(shot.bus().Subscribe<SlingshotGame::SlingshotLevelFailing>(
            [this](const SlingshotGame::SlingshotLevelFailing& s) {
                // Cut to whole units, so that a test can build the same text from the shooter's
                // distance by the same cast.
                signals.push_back("Failing " + std::to_string(static_cast<int>(s.Distance())));
            }));
        heard.push_back(shot.bus().Subscribe<SlingshotGame::SlingshotLevelFailed>([this] { signals.push_back("Failed"); }));
        // Two frames pass before a test body begins, so the components added above have already
        // been through their first updates.
        shot.rig.world.Step(2);
    }

    // The press position is set to the event's own position in each event. Only the down event
    // therefore carries (540, 960); the later ones carry their own points in both fields.
    static Engine::PointerEventData Pointer(int id, Engine::Vector2 position) {
        Engine::PointerEventData data;
        data.pointerId = id;
        data.position = position;
        data.pressPosition = position;
        return data;
    }
    // Down at the middle of the screen, the drag crossing its threshold a little later, then `to`.
    void Pull(Engine::Vector2 to, bool release = true, int pointer = 0) {
        Engine::PointerEventData down = Pointer(pointer, {540, 960});
        panel->OnPointerDown(down);
        Engine::PointerEventData begin = Pointer(pointer, {530, 950});
        panel->OnBeginDrag(begin);
        Engine::PointerEventData drag = Pointer(pointer, to);
        panel->OnDrag(drag);
        // Without the release the gesture stays open and the shooter keeps aiming.
        if (release) panel->OnEndDrag(drag);
    }
};

TEST_F(FlowFixture, NoInputIsTakenBeforePlayAndTheFirstTouchStartsTheAttemptOnce) {
    // This pull comes before PrepareAttempt and must leave no trace: the signal list checked below
    // would otherwise have an extra entry at its front.
    Pull({240, 660});
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Ready) << "no attempt prepared";
    starter->PrepareAttempt();
    tickets->count = 0;
    Pull({240, 660});
    Pull({240, 660});
    EXPECT_EQ(signals, (std::vector<std::string>{"Started", "Offer", "Offer"}))
        << "the attempt starts once; each ticketless release asks for the offer";
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Ready) << "the flow starts the aim over";
    // The drag was recognised only at (530, 950), so an anchor there would lose the first ten
    // pixels of the pull on each axis.
    EXPECT_EQ(shooter->DragStartScreenPosition(), Engine::Vector2(540, 960)) << "anchored where the finger went down";
}

TEST_F(FlowFixture, OnlyThePrimaryPointerDragsAndLosingFocusCancels) {
    starter->PrepareAttempt();
    // Pointer 3 makes the very pull that pointer 0 makes next, so its number is the only reason
    // for it to be ignored.
    Pull({240, 660}, false, 3);
    EXPECT_FALSE(panel->HasGesture());
    Pull({240, 660}, false);
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Aiming);
    // Focus is lost in mid-aim with no end-drag event, so the panel itself has to drop the gesture
    // and bring the shooter back to Ready.
    static_cast<Engine::Component*>(panel)->OnApplicationFocus(false);
    EXPECT_FALSE(panel->HasGesture());
    EXPECT_EQ(shooter->State(), SlingshotShooterState::Ready);
}

TEST_F(FlowFixture, ASettledShotFailsShortOfTheFinishRegistersItsDistanceAndGoesOnAfterAMoment) {
    starter->PrepareAttempt();
    // One ticket lets the release launch the shot; with none it would end in an offer, as in the
    // first test.
    tickets->count = 1;
    Pull({240, 660});
    ASSERT_EQ(shooter->State(), SlingshotShooterState::Flying);
    shot.FlyFor(30.0f);
    ASSERT_EQ(shooter->State(), SlingshotShooterState::Finished);
    const int distance = static_cast<int>(shooter->DistanceTravelled());
    EXPECT_EQ(signals, (std::vector<std::string>{"Started", "Failing " + std::to_string(distance)}));
    // A first distance becomes the best and leaves the last at 0, so the sum equals the distance.
    // Registering it twice would set both to it and double the sum, which this line would catch.
    EXPECT_NEAR(progress->LastDistance() + progress->BestDistance(), shooter->DistanceTravelled(), 1e-3f);
    EXPECT_FALSE(starter->AcceptsInput()) << "no input until the next Play";
    // The wait is bracketed and not hit exactly: 12 frames make 0.2 s, before the 0.3 s are over,
    // and 12 more make 0.4 s, after them.
    shot.rig.world.Step(12);  // 0.2 s
    EXPECT_EQ(signals.size(), 2u);
    shot.rig.world.Step(12);
    EXPECT_EQ(signals.back(), "Failed") << "0.3 s later the player goes on as from the result";
}

}  // namespace
