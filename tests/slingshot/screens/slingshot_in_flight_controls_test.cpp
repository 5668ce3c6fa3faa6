// The in-flight controls over a shooter on the shot rig's flat level: the boost button's rule, the
// aiming read-out, the joystick's span and the game screen's tutorials.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "persistence/settings/settings_instance.h"
#include "slingshot/contracts/i_slingshot_tickets_pass.h"
#include "slingshot/flow/slingshot_level_provider.h"
#include "slingshot/gameplay/slingshot_input_service.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/screens/joystick_view.h"
#include "slingshot/screens/slingshot_ui_flight_indications.h"
#include "slingshot/screens/slingshot_ui_game_screen.h"
#include "slingshot/screens/slingshot_ui_jetpack_button.h"
#include "slingshot/screens/slingshot_ui_trajectory_widget.h"
#include "slingshot/services/slingshot_jetpack_service.h"
#include "slingshot/services/slingshot_upgrades_service.h"
#include "tests/slingshot/gameplay/slingshot_shot_rig.h"
#include "tests/slingshot/screens/slingshot_menu_fakes.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using SlingshotGame::SlingshotPointerData;
using SlingshotGame::SlingshotShooter;
using SlingshotGame::SlingshotShooterState;
using SlingshotGame::SlingshotShotData;

// Grants a ticket on each request, so that a launch is never held back by the balance.
class EnoughTickets final : public SlingshotGame::ISlingshotTicketsPass {
public:
    bool HaveTickets() const override { return true; }
    bool TrySpendTicket() override { return true; }
};

// A shooter over the rig's level with a jetpack whose free access the test may take.
struct FlightFixture : testing::Test {
    // The shooter, the stuntman and the widgets under test live in this rig's world. It is
    // declared first and so destroyed last, after the pointers below have been given up.
    SlingshotTestSupport::ShotRig shot;
    std::shared_ptr<SlingshotGame::SlingshotInputService> input =
        std::make_shared<SlingshotGame::SlingshotInputService>();
    std::shared_ptr<SlingshotMenuTest::UpgradesInstance> upgrades =
        std::make_shared<SlingshotMenuTest::UpgradesInstance>();
    std::shared_ptr<SlingshotGame::Services::SlingshotJetpackService> jetpack =
        std::make_shared<SlingshotGame::Services::SlingshotJetpackService>();
    std::shared_ptr<Thornvale::Core::Provider<SlingshotShooter>> shooters =
        std::make_shared<Thornvale::Core::Provider<SlingshotShooter>>();
    // The jetpack's clock. It stands still until a test moves it, so timed access runs out exactly
    // when the test wants it to.
    int64_t now = 1'000'000'000'000'000LL;
    SlingshotShooter* shooter = nullptr;

    FlightFixture() {
        // The lambda reads the field through the fixture on each call, so a later change of the
        // clock is seen without wiring the service again.
        jetpack->Use(upgrades, [this] { return now; });
        jetpack->PrepareInitial();
        // The stuntman gets the same jetpack object that the tests and the widgets use, so a boost
        // fired from a button is the one the flight knows about.
        shot.stuntman()->Use(shot.settings, &shot.bus(), shot.flightControl, jetpack);
        shooter = shot.rig.world.CreateGameObject("Shooter")->AddComponent<SlingshotShooter>();
        SlingshotShooter::Services services;
        services.LevelParentProvider = shot.parents;
        services.InputService = input;
        services.Settings = shot.settings;
        services.Upgrades = std::make_shared<SlingshotGame::SlingshotUpgradesService>();
        services.SignalBus = &shot.bus();
        services.Statistics = std::make_shared<SlingshotMenuTest::FixedStatistics>();
        services.LevelProvider = std::make_shared<SlingshotGame::SlingshotLevelProvider>();
        services.TicketsPass = std::make_shared<EnoughTickets>();
        // The shooter and the stuntman share one flight control object, which is how steering
        // taken in by the one can reach the other.
        services.FlightControl = shot.flightControl;
        shooter->Use(services);
        // Widgets find the shooter through this provider, so it is registered before a test gives
        // the provider to them.
        shooters->Registry(shooter);
        // Two frames let the new shooter start before input reaches it.
        shot.rig.world.Step(2);
    }

    // Begins a drag with pointer 0 and moves it without letting go, which leaves the shooter
    // aiming. The starting point is fixed, so the target alone decides the pull: (240, 660) is 300
    // units off on both axes.
    void Aim(Vector2 to) {
        input->OnBeginDrag(SlingshotPointerData(0, {540, 960}));
        input->OnDrag(SlingshotPointerData(0, to));
    }
    // Releases the drag at the very point it was pulled to, so the aimed shot is the one fired.
    // The state is checked here because a pull that was refused would otherwise show up later as a
    // puzzling widget failure.
    void Launch() {
        Aim({240, 660});
        input->OnEndDrag(SlingshotPointerData(0, {240, 660}));
        ASSERT_EQ(shooter->State(), SlingshotShooterState::Flying);
    }
};

TEST_F(FlightFixture, TheBoostButtonShowsOnlyInFlightWhileABoostCanStillFire) {
    Engine::GameObject* object = shot.rig.world.CreateGameObject("JetpackButton");
    object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Engine::Button>();
    auto* button = object->AddComponent<SlingshotGame::SlingshotUIJetpackButton>();
    button->Use(shooters, jetpack);
    // Access is granted before the launch, so the hidden button below is explained by the state of
    // the shooter and not by a jetpack that cannot fire.
    ASSERT_TRUE(jetpack->TryActivateFreeAccess());
    shot.rig.world.Step(1);
    EXPECT_FALSE(object->activeSelf()) << "before the launch";

    Launch();
    EXPECT_TRUE(object->activeSelf()) << "in flight with access";
    // Invoking the click event directly runs the button's handler without a canvas or a pointer,
    // neither of which this test sets up.
    object->GetComponent<Engine::Button>()->onClick().Invoke();
    EXPECT_TRUE(jetpack->IsActive());
    EXPECT_FALSE(object->activeSelf()) << "the flight's one boost is spent";

    // A flight without access shows no button.
    shooter->ResetAttempt();
    // Moves the clock past the end of the free access. The service compares times when it is
    // ticked, so moving the clock has to be followed by the call below.
    now += 61LL * 10'000'000LL;
    // This tick takes no argument and looks at the clock; the one that takes seconds, used further
    // down, burns charge.
    jetpack->Tick();
    Launch();
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(FlightFixture, TheAimReadOutCutsAngleAndPowerToWholeNumbersAndShowsTheLastLaunch) {
    shot.rig.assets.Write("Widget.json", R"({"name": "Widget", "components": [{"type": "RectTransform"},
        {"type": "SlingshotUITrajectoryWidget", "fields": {"angleText": "Angle", "forceText": "Force",
         "predictedDistanceText": "Distance", "previousGroup": "Previous"}}],
        "children": [
          {"name": "Angle", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Force", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Distance", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Previous", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
    Engine::InstantiateOptions options;
    // The hook hands the provider to the widget while the template is being instantiated, before
    // the frame below is run.
    options.inject = [this](Engine::GameObject& root) {
        root.GetComponent<SlingshotGame::SlingshotUITrajectoryWidget>()->Use(shooters);
    };
    Engine::GameObject* root =
        shot.rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Widget", options);
    ASSERT_NE(root, nullptr);
    shot.rig.world.Step(1);
    // Looks the text up again on each call, so the checks see what is on the widget at that
    // moment.
    auto text = [root](const char* name) {
        return root->transform().Find(name)->gameObject().GetComponent<Engine::Text>()->text();
    };
    auto* widget = root->GetComponent<SlingshotGame::SlingshotUITrajectoryWidget>();
    EXPECT_EQ(text("Distance"), "---");
    EXPECT_FALSE(root->transform().Find("Previous")->gameObject().activeSelf()) << "no launch yet";
    EXPECT_EQ(root->transform().localScale().x, 0.0f) << "hidden until the aim";

    // Both values are picked so that cutting and rounding differ: 37.8 gives 37 and not 38, and
    // 0.456 x 100 = 45.6 gives 45 and not 46. The power is the second of the two shares, so the
    // 0.5 before it would read 50% if they were mixed up.
    const SlingshotShotData aimed(Vector3(0, 1, 0), Vector3(10, 10, 0), {}, 14.0f, 37.8f, 0.5f, 0.456f,
                                  Vector3(0, -9.81f, 0));
    widget->OnAimUpdated(aimed);
    EXPECT_EQ(text("Angle"), "37°");
    EXPECT_EQ(text("Force"), "45%");
    // The distance is estimated from the shot, so the test fixes its form, a leading "~" and a
    // closing "m", and leaves the number open.
    EXPECT_EQ(text("Distance").substr(0, 1), "~") << text("Distance");
    EXPECT_EQ(text("Distance").back(), 'm');

    // An invalid shot changes nothing.
    widget->OnAimUpdated(SlingshotShotData::Invalid(Vector3(0, 1, 0)));
    EXPECT_EQ(text("Angle"), "37°");
    // An invalid launch must not open the group of the last shot, which would then show values of
    // a shot that was never fired.
    widget->OnLaunched(SlingshotShotData::Invalid(Vector3(0, 1, 0)));
    EXPECT_FALSE(root->transform().Find("Previous")->gameObject().activeSelf());

    Launch();
    EXPECT_TRUE(root->transform().Find("Previous")->gameObject().activeSelf());
    // The expected text is built from the shot the shooter really fired, with the same cutting to
    // whole numbers as in the aiming read-out.
    const SlingshotShotData& last = shooter->LastShot();
    EXPECT_EQ(text("Previous"), "LAST: " + std::to_string(static_cast<int>(last.Power01() * 100.0f)) + "% " +
                                    std::to_string(static_cast<int>(last.Angle())) + "°");
}

TEST_F(FlightFixture, TheJoystickSpanNeverNarrowsBelowItsBaseAndStopsGrowingAtItsSize) {
    shot.rig.assets.Write("Joystick.json", R"({"name": "Joystick", "components": [{"type": "RectTransform"},
        {"type": "JoystickView", "fields": {"originMarker": "Origin", "span": "Span", "images": ["Span", "Origin"]}}],
        "children": [
          {"name": "Origin", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 100, "y": 100}}}, {"type": "Image"}]},
          {"name": "Span", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 60, "y": 60}}}, {"type": "Image"}]}]})");
    Engine::InstantiateOptions options;
    // The joystick needs the input for the drags, the shooter to know whether a flight is on, and
    // the level parents.
    options.inject = [this](Engine::GameObject& root) {
        root.GetComponent<SlingshotGame::JoystickView>()->Use(input, shooters, shot.parents);
    };
    Engine::GameObject* root =
        shot.rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Joystick", options);
    ASSERT_NE(root, nullptr);
    shot.rig.world.Step(1);
    auto* joystick = root->GetComponent<SlingshotGame::JoystickView>();
    Engine::Transform& span = *root->transform().Find("Span");
    // Pointer 3 begins a drag while the shooter is not flying. The joystick must leave it alone,
    // since before the launch a drag belongs to the aim.
    input->OnBeginDrag(SlingshotPointerData(3, {540, 900}));
    EXPECT_FALSE(joystick->IsTracking()) << "aiming is no flight";
    // Ends that drag, so that the launch below can begin its own with pointer 0.
    input->CancelDrag();

    Launch();
    input->OnBeginDrag(SlingshotPointerData(3, {540, 900}));
    ASSERT_TRUE(joystick->IsTracking());
    struct Case {
        float offset;
        float widthScale;
    };
    // Span height 60, coefficient 4: the width scale is max(4 x length / 60, 1), the length cut at 120.
    const Case cases[] = {{5.0f, 1.0f}, {15.0f, 1.0f}, {30.0f, 2.0f}, {120.0f, 8.0f}, {400.0f, 8.0f}};
    for (const Case& c : cases) {
        // The offset is measured from where the drag began and not from the last position, so the
        // rows do not build on each other.
        input->OnDrag(SlingshotPointerData(3, {540.0f, 900.0f + c.offset}));
        EXPECT_NEAR(span.localScale().x, c.widthScale, 1e-4f) << c.offset;
    }
    // Up the screen: the span points the other way, down.
    EXPECT_NEAR(std::fmod(span.localEulerAngles().z + 360.0f, 360.0f), 270.0f, 1e-2f);
    input->OnDrag(SlingshotPointerData(4, {540, 100}));
    EXPECT_NEAR(span.localScale().x, 8.0f, 1e-4f) << "another finger moves nothing";
    // Tracking ends with the pointer that started it, here number 3.
    input->OnEndDrag(SlingshotPointerData(3, {540, 1020}));
    EXPECT_FALSE(joystick->IsTracking());
}

TEST_F(FlightFixture, TheGameScreenShowsTheAimTutorialUntilLaunchAndTheFlyTutorialUntilTheFirstSteer) {
    // The three children start inactive in the template, so whatever is visible after the first
    // frame was switched on by the screen.
    shot.rig.assets.Write("Screen.json", R"({"name": "Screen", "components": [{"type": "RectTransform"},
        {"type": "SlingshotUIGameScreen", "fields": {"aimTutorial": "Aim", "flyTutorial": "Fly", "jetpackIndication": ""}}],
        "children": [
          {"name": "Aim", "active": false, "components": [{"type": "RectTransform"}]},
          {"name": "Fly", "active": false, "components": [{"type": "RectTransform"}]},
          {"name": "Joystick", "active": false, "components": [{"type": "RectTransform"}, {"type": "JoystickView"}]}]})");
    Engine::InstantiateOptions options;
    options.inject = [this](Engine::GameObject& root) {
        root.GetComponent<SlingshotGame::SlingshotUIGameScreen>()->Use(shooters);
    };
    Engine::GameObject* root =
        shot.rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Screen", options);
    ASSERT_NE(root, nullptr);
    shot.rig.world.Step(1);
    // Reads an object's own active flag, which is what the screen switches.
    auto shown = [root](const char* name) { return root->transform().Find(name)->gameObject().activeSelf(); };
    EXPECT_TRUE(shown("Joystick")) << "switched on by the screen";
    EXPECT_TRUE(shown("Aim"));
    EXPECT_FALSE(shown("Fly"));
    Launch();
    EXPECT_FALSE(shown("Aim"));
    EXPECT_TRUE(shown("Fly"));
    // Raises the shooter's event directly, which stands for the first steering drag without
    // sending any input.
    shooter->OnFlightControlDragStarted().Invoke();
    EXPECT_FALSE(shown("Fly")) << "the first steer dismisses it";
    auto* screen = root->GetComponent<SlingshotGame::SlingshotUIGameScreen>();
    // Refreshing in the same state must not bring the tutorial back: the dismissal has to be
    // remembered and not merely applied once to the object.
    screen->RefreshTutorials(SlingshotShooterState::Flying);
    EXPECT_FALSE(shown("Fly")) << "for the rest of the flight";
    // Leaving the flying state clears the remembered dismissal, so entering it again counts as a
    // new flight.
    screen->RefreshTutorials(SlingshotShooterState::Finished);
    screen->RefreshTutorials(SlingshotShooterState::Flying);
    EXPECT_TRUE(shown("Fly")) << "the next flight shows it again";
}

TEST_F(FlightFixture, TheJetpackIndicationFadesInWithTheBoostShowsItsChargeAndHidesWhenItEnds) {
    shot.rig.assets.Write("Indication.json", R"({"name": "Indication", "components": [{"type": "RectTransform"},
        {"type": "SlingshotUIJetpackIndication"}],
        "children": [{"name": "Vignette", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
          "children": [
            {"name": "Charge", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {"fillRect": "Vignette/Charge/Fill"}}],
             "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
            {"name": "Time", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
    Engine::InstantiateOptions options;
    options.inject = [this](Engine::GameObject& root) {
        root.GetComponent<SlingshotGame::SlingshotUIJetpackIndication>()->Use(jetpack);
    };
    Engine::GameObject* root =
        shot.rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Indication", options);
    ASSERT_NE(root, nullptr);
    shot.rig.world.Step(1);
    Engine::Transform& vignette = *root->transform().Find("Vignette");
    // Both lambdas read the live widget, so they can be used before and after each change of the
    // boost.
    auto alpha = [&vignette] { return vignette.gameObject().GetComponent<Engine::CanvasGroup>()->alpha(); };
    auto time = [root] { return root->transform().Find("Vignette/Time")->gameObject().GetComponent<Engine::Text>()->text(); };
    auto* fill = root->transform().Find("Vignette/Charge/Fill")->gameObject().GetComponent<Engine::Image>();
    EXPECT_EQ(alpha(), 0.0f) << "hidden at once without a boost";
    EXPECT_EQ(time(), "1.8s") << "the flight's full charge, 1.75 s";
    EXPECT_NEAR(fill->color().r, 0.85f, 1e-6f) << "the fill takes the indication's red";

    // A boost needs access and a charge for the current shot. Access is taken first, the reset
    // then prepares the shot, and after that the activation can succeed.
    ASSERT_TRUE(jetpack->TryActivateFreeAccess());
    jetpack->ResetForShot();
    ASSERT_TRUE(jetpack->TryActivate());
    EXPECT_EQ(time(), "1.8s");
    EXPECT_LT(alpha(), 1.0f) << "it fades in";
    // The loop waits for the fade without fixing its length. The limit of 30 frames ends it if the
    // fade never completes, and the check that follows then fails.
    for (int i = 0; i < 30 && alpha() < 1.0f; ++i) shot.rig.world.Step(1);
    EXPECT_EQ(alpha(), 1.0f);
    // The frames run for the fade burned no charge, since no flight is going on to tick the
    // service. What is left is 1.75 - 0.55 = 1.2 s, and the slider shows 1.2 / 1.75, about 0.69.
    jetpack->Tick(0.55f);
    EXPECT_EQ(time(), "1.2s");
    EXPECT_NEAR(root->transform().Find("Vignette/Charge")->gameObject().GetComponent<Engine::Slider>()->value(),
                1.2f / 1.75f, 1e-4f);
    // Stopping the boost early, with charge left, must hide the indication just as well as running
    // dry.
    jetpack->Stop();
    for (int i = 0; i < 30 && alpha() > 0.0f; ++i) shot.rig.world.Step(1);
    EXPECT_EQ(alpha(), 0.0f);

    // Disabled, it hides at once and hears nothing; enabled again it shows the state as it is.
    jetpack->ResetForShot();
    root->SetActive(false);
    // The boost starts while the object is inactive. The alpha stays at zero, so the start was not
    // acted upon in the meantime.
    ASSERT_TRUE(jetpack->TryActivate());
    EXPECT_EQ(alpha(), 0.0f);
    // The start of the boost has already passed, so on being enabled the widget has to ask the
    // service for its present state; waiting for the next event would leave it hidden during a
    // running boost.
    root->SetActive(true);
    EXPECT_EQ(alpha(), 1.0f) << "shown at once, no fade";
}

}  // namespace
