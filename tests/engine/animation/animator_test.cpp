/*
 * Steps an Animator through the door controller at a tenth of a second per frame and checks its
 * states, blends, events, parameters and layers. Frame counts therefore translate directly into
 * clip time: Idle lasts one second, so each step moves it on by 0.1. Parameter changes take effect
 * on states with the next step, while Play, Rebind and a change of controller act at once. The
 * fixture records events through a callback, and separate tests cover creation from a template and
 * saving of the fields.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "engine/tween/tweens.h"
#include "tests/engine/animation/animator_test_data.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::AnimationEvent;
using Engine::Animator;
using Engine::AnimatorParameterChange;
using Engine::GameObject;
using Engine::LogLevel;
using Engine::World;

// Hears the animation events of its object, as game components do.
class EventListener : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    // Each event is kept with the frame in which it arrived, so tests can check the timing as well
    // as the order.
    std::vector<std::pair<std::string, int64_t>> heard;
    void OnAnimationEvent(const AnimationEvent& e) override {
        heard.emplace_back(e.functionName, world().time().frameCount());
    }
};

class AnimatorTestBase : public ::testing::Test {
protected:
    // The members below are initialised in this order and each needs the one before it: world,
    // then object, then component.
    World world{AnimatorTest::TenthSecondFrames()};
    GameObject* door = world.CreateGameObject("door");
    Animator* animator = door->AddComponent<Animator>();
    std::vector<std::pair<std::string, int64_t>> events;

    void SetUp() override {
        // Assigning the controller starts the default state straight away, so the tests find Idle
        // before the first step.
        animator->SetRuntimeAnimatorController(AnimatorTest::Door());
        animator->SetEventCallback([this](const AnimationEvent& e) {
            events.emplace_back(e.functionName, world.time().frameCount());
        });
    }
    bool In(const char* state, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
    // Normalised time counts clip lengths and not seconds, and it keeps growing past 1.
    float Time(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
};

using AnimatorStates = AnimatorTestBase;

TEST_F(AnimatorStates, TriggerStartsATransitionAndIsUsedUp) {
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(In("Base Layer.Idle"));
    world.Step(3);
    EXPECT_NEAR(Time(), 0.3f, 1e-5f);

    animator->SetTrigger("Open");
    // The trigger stays set until a transition uses it, which happens in the next step and not in
    // SetTrigger.
    EXPECT_TRUE(animator->GetTrigger(Animator::StringToHash("Open")));
    world.Step(1);
    EXPECT_TRUE(In("Opening"));
    EXPECT_FLOAT_EQ(Time(), 0.0f);
    EXPECT_FALSE(animator->GetTrigger(Animator::StringToHash("Open")));

    // The opening leads on by its exit time into a 0.2 s blend.
    world.Step(5);
    // Five frames are 0.5 s, the end of the opening. The blend starts there, but the old state
    // remains the current one until the blend is over.
    EXPECT_TRUE(In("Opening"));
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Open"));
    world.Step(1);
    const auto current = animator->GetCurrentAnimatorClipInfo(0);
    const auto next = animator->GetNextAnimatorClipInfo(0);
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(current[0].clip->name, "Opening");
    // One frame of 0.1 s into the 0.2 s blend puts both clips at half weight.
    EXPECT_NEAR(current[0].weight, 0.5f, 1e-4f);
    EXPECT_NEAR(next[0].weight, 0.5f, 1e-4f);
    world.Step(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Open"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Done"));
    // Two blend frames gave the state 0.2 s, a tenth of its two seconds.
    EXPECT_NEAR(Time(), 0.1f, 1e-4f);  // it played during the blend

    std::vector<std::pair<std::string, AnimatorParameterChange::Kind>> log;
    for (const auto& c : animator->parameterLog()) log.emplace_back(c.name, c.kind);
    EXPECT_EQ(log, (std::vector<std::pair<std::string, AnimatorParameterChange::Kind>>{
                       {"Open", AnimatorParameterChange::Kind::Set},
                       {"Open", AnimatorParameterChange::Kind::Consumed}}));
    // Set after three steps, so it is logged under frame 3; the transition uses it up in frame 4.
    EXPECT_EQ(animator->parameterLog().front().frame, 3);
    EXPECT_EQ(animator->parameterLog().back().frame, 4);
}

TEST_F(AnimatorStates, EventsFireAtTheirNormalisedTimesEveryLoop) {
    auto* listener = door->AddComponent<EventListener>();
    world.Step(25);
    // Idle loops every ten frames. Its start event first fires with the first update, frame 1,
    // then at each wrap in frames 10 and 20; the event at half time comes in frames 5, 15 and 25.
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"IdleStart", 1}, {"Step", 5}, {"IdleStart", 10}, {"Step", 15}, {"IdleStart", 20}, {"Step", 25}};
    EXPECT_EQ(events, expected);
    // The callback and the component on the same object both hear every event, in the same frames.
    EXPECT_EQ(listener->heard, expected);

    // A clip event at its very end, with its parameters.
    std::vector<AnimationEvent> opened;
    // Replaces the fixture's callback, so events no longer collects anything from here on.
    animator->SetEventCallback([&](const AnimationEvent& e) { opened.push_back(e); });
    animator->Play("Opening");
    world.Step(5);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].functionName, "Opened");
    EXPECT_EQ(opened[0].stringParameter, "door");
    EXPECT_FLOAT_EQ(opened[0].floatParameter, 2.5f);
    // The event reports its time in seconds of the clip, here the full 0.5 s, and not as the
    // normalised 1.
    EXPECT_FLOAT_EQ(opened[0].time, 0.5f);
    EXPECT_EQ(opened[0].stateName, "Opening");
    EXPECT_EQ(opened[0].animator, animator);
}

TEST_F(AnimatorStates, ExitTimeWithAConditionOnALoopingState) {
    // Frame 29 is at 2.9 loops and still in Idle; the next one reaches 3.0, where the exit time
    // lets the state go. Exit times can thus count several loops.
    world.Step(29);
    EXPECT_TRUE(In("Idle"));
    world.Step(1);
    EXPECT_TRUE(In("Tired"));
    // Tired plays Idle's clip.
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip->name, "Idle");

    // With the condition false the exit time alone is not enough.
    animator->Rebind();
    // The default Level of 2 satisfied the condition; 1 does not, so 40 frames pass the exit time
    // without leaving.
    animator->SetInteger("Level", 1);
    world.Step(40);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorStates, AnyStateTransitionAndItsReturn) {
    world.Step(2);
    animator->SetBool("Hurt", true);
    world.Step(1);
    EXPECT_TRUE(In("Flinch"));
    world.Step(1);
    // Hurt is still true here, so without the rule against re-entry the state would restart each
    // frame and never advance.
    EXPECT_TRUE(In("Flinch"));  // not again into itself
    // One frame of 0.1 s in a clip of 0.3 s.
    EXPECT_NEAR(Time(), 1.0f / 3.0f, 1e-4f);
    animator->SetBool("Hurt", false);
    world.Step(2);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorStates, PlayJumpsToAStateOnTheLayerThatHasIt) {
    animator->Play("Open", 0, 1.0f);
    EXPECT_TRUE(In("Open"));
    EXPECT_FLOAT_EQ(Time(), 1.0f);
    // Without a layer argument the state is searched on the layers, and "Up" is found on layer 1.
    animator->Play("Up");
    EXPECT_TRUE(In("Up", 1));
    EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Up")));
    // Playing the current state again without a time keeps its place.
    world.Step(2);
    animator->Play("Open");
    // Two frames are 0.2 s of a two-second state, so 1.0 becomes 1.1; a restart would have given
    // 0.
    EXPECT_NEAR(Time(), 1.1f, 1e-4f);

    Engine::LogCapture capture;
    animator->Play("Nope");
    // "Up" exists, but not on the layer asked for, so an explicit layer is not widened to a
    // search.
    animator->Play("Up", 0);
    EXPECT_EQ(capture.Lines(LogLevel::Warning), (std::vector<std::string>{"[Animator] door: no state 'Nope'",
                                                                          "[Animator] door: no state 'Up'"}));
}

TEST_F(AnimatorStates, CrossFadeBlendsOverAFractionOfTheCurrentState) {
    animator->CrossFade("Open", 0.3f);  // 0.3 of Idle's second
    EXPECT_TRUE(animator->IsInTransition(0));
    world.Step(2);
    EXPECT_TRUE(animator->IsInTransition(0));
    // Idle lasts one second, so the blend takes 0.3 s, which is three frames: still running after
    // two, finished after the third.
    world.Step(1);
    EXPECT_TRUE(In("Open"));
    // A blend of length 0 switches immediately. The last argument is an offset in seconds, equal
    // to the normalised time only because Idle lasts one second.
    animator->CrossFadeInFixedTime("Idle", 0.0f, 0, 0.5f);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(Time(), 0.5f);
}

TEST_F(AnimatorStates, SpeedsMultiply) {
    animator->SetFloat("Speed", 2.0f);
    world.Step(2);
    // The Speed parameter multiplies the state's pace: 2 frames x 0.1 s x 2 = 0.4.
    EXPECT_NEAR(Time(), 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);
    animator->SetSpeed(0.5f);
    world.Step(2);
    // Animator speed and parameter multiply to 0.5 x 2 = 1, adding 0.2 to the 0.4 reached before.
    EXPECT_NEAR(Time(), 0.6f, 1e-4f);
    animator->SetSpeed(0.0f);  // a frozen unit
    world.Step(5);
    EXPECT_NEAR(Time(), 0.6f, 1e-4f);
}

TEST_F(AnimatorStates, RebindAndZeroUpdateShowTheFirstPose) {
    animator->Play("Open");
    world.Step(3);
    // Drops what was heard so far, leaving only events raised after the rebind.
    events.clear();
    animator->Rebind();
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(Time(), 0.0f);
    animator->Update(0.0f);
    // An update of no length still fires the event at time 0. The frame is 3 because the world has
    // not stepped since.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int64_t>>{{"IdleStart", 3}}));
    animator->Update(0.0f);
    // The start event fires once; a second zero update finds it already delivered.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorStates, DisabledAnimatorsHoldUnlessUpdatedByHand) {
    animator->SetEnabled(false);
    world.Step(5);
    // World steps skip a disabled animator, while the explicit Update below moves it.
    EXPECT_FLOAT_EQ(Time(), 0.0f);
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(Time(), 0.25f);
    // Enabling again starts over from the default state (the state is not kept by default).
    animator->SetEnabled(true);
    // The 0.25 reached by hand is lost, since enabling resets to the default state.
    EXPECT_FLOAT_EQ(Time(), 0.0f);
    world.Step(1);
    EXPECT_NEAR(Time(), 0.1f, 1e-5f);

    // With this flag set, the same kind of interruption, here through the object's own activation,
    // leaves the time at 0.1.
    animator->SetKeepAnimatorStateOnDisable(true);
    door->SetActive(false);
    door->SetActive(true);
    EXPECT_NEAR(Time(), 0.1f, 1e-5f);
}

TEST_F(AnimatorStates, UnscaledAnimatorsIgnoreTheTimeScale) {
    world.time().SetTimeScale(0.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(Time(), 0.0f);
    // Scaled time stood still at scale 0; from here each frame counts its full 0.1 s again, giving
    // 0.2 after two.
    animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    world.Step(2);
    EXPECT_NEAR(Time(), 0.2f, 1e-5f);
}

TEST_F(AnimatorStates, LayerWeightsAndATweenedWeight) {
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Shield"), 1);
    EXPECT_EQ(animator->GetLayerName(0), "Base Layer");
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    // The shield comes up: the weight tweens from 0 to 1.
    Engine::Tweens::To<float>(
        world, [this] { return animator->GetLayerWeight(1); },
        [this](const float& w) { animator->SetLayerWeight(1, w); }, 1.0f, 1.0f)
        .SetEase(Engine::Ease::Linear)
        .SetLink(*door);
    world.Step(5);
    // Half of the one-second linear tween has passed after five frames.
    EXPECT_NEAR(animator->GetLayerWeight(1), 0.5f, 1e-4f);
}

TEST_F(AnimatorStates, ParametersAreCheckedByNameAndType) {
    EXPECT_TRUE(animator->HasParameter(Animator::StringToHash("Speed"),
                                       Engine::AnimatorControllerParameterType::Float));
    // Name and type must both match, so a known name with the wrong type counts as absent.
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("Speed"),
                                        Engine::AnimatorControllerParameterType::Bool));
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    animator->SetInteger(Animator::StringToHash("Level"), 5);
    EXPECT_EQ(animator->GetInteger("Level"), 5);
    Engine::LogCapture capture;
    animator->SetFloat("Nope", 1.0f);
    // Speed is a Float, so this write is refused with a warning and the value stays at 1, as
    // checked below.
    animator->SetBool("Speed", true);
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              (std::vector<std::string>{"[Animator] Parameter 'Nope' does not exist",
                                        "[Animator] Parameter 'Speed' is a Float, not a Bool"}));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimatorStates, SwappingTheControllerStartsOver) {
    animator->SetFloat("Speed", 3.0f);
    animator->SetLayerWeight(1, 0.7f);
    animator->Play("Open");
    // This controller also has a Speed parameter, with another default, so a value carried over by
    // name would show up as 3.0 and not 0.5.
    const auto other = Engine::AnimatorController::FromText(
        R"({ "parameters": [ { "name": "Speed", "type": "Float", "default": 0.5 } ],
             "layers": [ { "name": "Base Layer", "states": [ { "name": "Shock", "length": 0.4, "loop": true } ] } ] })",
        "Electric");
    animator->SetRuntimeAnimatorController(other);
    EXPECT_TRUE(In("Shock"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator->layerCount(), 1);
    // Returning to the door does not bring back the earlier 3.0 or the layer weight of 0.7; both
    // are at their defaults again.
    animator->SetRuntimeAnimatorController(AnimatorTest::Door());
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
}

TEST(AnimatorFromData, TemplatesNameTheControllerAsset) {
    Engine::Testing::TempDirectory dir;
    std::filesystem::create_directories(dir / "Animators");
    std::filesystem::create_directories(dir / "Templates");
    Engine::Testing::WriteFile(dir / "Animators/Door.json", AnimatorTest::kDoorController);
    Engine::Testing::WriteFile(dir / "Templates/Door.json", R"({
        "name": "Door",
        "components": [ { "type": "Animator", "fields": { "controller": "Animators/Door", "speed": 2 } } ] })");
    World world{AnimatorTest::TenthSecondFrames()};
    // The template names its component by the text "Animator", which can only be resolved once the
    // types are registered in this world.
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
    GameObject* go = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Templates/Door");
    ASSERT_TRUE(go);
    auto* a = go->GetComponent<Animator>();
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->isInitialized());
    EXPECT_EQ(a->runtimeAnimatorController()->name(), "Animators/Door");
    world.Step(1);
    // The template sets speed 2, so one frame of 0.1 s covers 0.2 of Idle.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    // A second door shares the controller read the first time.
    GameObject* second =
        world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Templates/Door");
    // The pointers are compared, so an equal controller read a second time would fail.
    EXPECT_EQ(second->GetComponent<Animator>()->runtimeAnimatorController(), a->runtimeAnimatorController());
}

TEST(AnimatorFromData, FieldsRoundTrip) {
    World world;
    auto* a = world.CreateGameObject("a")->AddComponent<Animator>();
    a->SetControllerAsset("Animators/Door");
    a->SetSpeed(1.5f);
    a->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    a->SetKeepAnimatorStateOnDisable(true);
    Engine::JsonWriter first;
    // The same Visit serves both directions: with a writer it stores the fields, with a reader it
    // fills them.
    a->Visit(first);
    // b starts with default fields, so matching output can only come from what the reader put in.
    auto* b = world.CreateGameObject("b")->AddComponent<Animator>();
    Engine::JsonReader reader(first.document());
    b->Visit(reader);
    Engine::JsonWriter second;
    b->Visit(second);
    EXPECT_EQ(second.Dump(), first.Dump());
    EXPECT_EQ(b->updateMode(), Engine::AnimatorUpdateMode::UnscaledTime);
    // The mode is stored as text and not as a number, so reordering the enum would not change
    // saved data.
    EXPECT_NE(first.Dump().find("\"UnscaledTime\""), std::string::npos);
}

}  // namespace
