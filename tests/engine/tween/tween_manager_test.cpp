/*
 * Drives tweens through a world's frame loop and checks what happens around them: clocks, linked
 * objects, target groups, callbacks and mass kills. A test starts tweens, calls world.Step to let
 * 0.1 s frames pass, then compares the number a tween wrote with one worked out by hand. A one
 * second linear tween from 0 to 1 therefore reads 0.3 after three steps. The world keeps tweens
 * running by itself, so many tests drop the returned handle and watch only the target.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_helpers.h"

namespace {

using Engine::Ease;
using Engine::GameObject;
using Engine::LinkBehaviour;
using Engine::Tween;
using Engine::Vector3;
using Engine::World;
namespace Tweens = Engine::Tweens;

// GoogleTest builds a new fixture for each test, so tweens and time scale changes made in one test
// never reach another.
class TweenManagerTest : public ::testing::Test {
protected:
    World world{TweenTest::TenthSecondFrames()};

    // Both lambdas refer to the caller's float, not a copy, so that float must stay alive for as
    // long as the tween can still be updated.
    Tween Linear(float& target, float end, float duration) {
        return Tweens::To<float>(
                   world, [&target] { return target; }, [&target](const float& v) { target = v; }, end,
                   duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenManagerTest, UnscaledTweensKeepGoingWhenTimeStands) {
    float scaled = 0.0f, unscaled = 0.0f;
    Linear(scaled, 1.0f, 1.0f);
    Tween free = Linear(unscaled, 1.0f, 1.0f).SetUpdate(true);
    // With the scale at 0 the plain tween gets no time at all, while SetUpdate(true) puts the
    // other on unscaled time: five frames still give it 0.5.
    world.time().SetTimeScale(0.0f);
    world.Step(5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    world.Step(5);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(free.IsActive());
    // Half speed stretches the scaled one.
    world.time().SetTimeScale(0.5f);
    // Four frames at half speed are worth 4 x 0.05 = 0.2 s. The five plus five frames spent at
    // scale 0 must not be caught up.
    world.Step(4);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
}

TEST_F(TweenManagerTest, PerTweenTimeScale) {
    float v = 0.0f;
    // The tween's own scale multiplies its frame time: 3 x 0.1 x 2 = 0.6.
    Linear(v, 1.0f, 1.0f).SetTimeScale(2.0f);
    world.Step(3);
    EXPECT_NEAR(v, 0.6f, 1e-4f);
}

TEST_F(TweenManagerTest, LinkKillsTheTweenWhenTheObjectIsDestroyed) {
    GameObject* go = world.CreateGameObject("panel");
    float v = 0.0f;
    bool killed = false, completed = false;
    Tween t = Linear(v, 1.0f, 1.0f).SetLink(*go).OnKill([&] { killed = true; }).OnComplete([&] {
        completed = true;
    });
    world.Step(3);
    Engine::Destroy(go);
    world.Step(1);  // the object goes at the end of this frame; the tween is killed on the next update
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    // The value is still the 0.3 reached before Destroy, so the step that kills the tween doesn't
    // move it first. The later steps show that nothing writes to it afterwards.
    const float frozen = v;
    world.Step(3);
    EXPECT_FLOAT_EQ(v, frozen);
    EXPECT_NEAR(frozen, 0.3f, 1e-4f);
}

// One row for each link behaviour. The expected value counts the frames in which the tween was
// allowed to run: all 7 give 0.7, the 3 before plus the 2 after give 0.5, and only the first 3
// give 0.3. Completing on disable jumps to 1.
struct DisableCase {
    LinkBehaviour behaviour;
    bool activeAfterDisable;
    bool playingAfterReenable;
    float valueAfterReenable;  // 3 frames before, 2 while inactive, 2 after
};

TEST_F(TweenManagerTest, LinkBehavioursOnDeactivation) {
    const DisableCase cases[] = {
        {LinkBehaviour::KillOnDestroy, true, true, 0.7f},
        {LinkBehaviour::KillOnDisable, false, false, 0.3f},
        {LinkBehaviour::PauseOnDisable, true, false, 0.3f},
        {LinkBehaviour::PauseOnDisablePlayOnEnable, true, true, 0.5f},
        {LinkBehaviour::CompleteAndKillOnDisable, false, false, 1.0f},
    };
    for (const DisableCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        GameObject* go = world.CreateGameObject("holder");
        float v = 0.0f;
        Tween t = Linear(v, 1.0f, 1.0f).SetLink(*go, c.behaviour);
        world.Step(3);
        go->SetActive(false);
        world.Step(2);
        EXPECT_EQ(t.IsActive(), c.activeAfterDisable);
        // Switching the object back on revives only the play-on-enable case. PauseOnDisable stays
        // paused though still active, and the killed ones stay dead.
        go->SetActive(true);
        world.Step(2);
        EXPECT_EQ(t.IsPlaying(), c.playingAfterReenable);
        EXPECT_NEAR(v, c.valueAfterReenable, 1e-4f);
        // Destroying the object ends the tween under each behaviour, even one that is paused. It
        // also has to be gone before the next pass, because its setter refers to the v of this
        // pass.
        Engine::Destroy(go);
        world.Step(2);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenManagerTest, TargetsGroupTweensForKillAndComplete) {
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    Tweens::Move(a->transform(), Vector3(10, 0, 0), 1.0f);
    Tweens::Scale(a->transform(), 2.0f, 1.0f);
    Tweens::Move(b->transform(), Vector3(0, 10, 0), 1.0f);
    float plain = 0.0f;
    // A target can be a bare id as well as an object, which lets a tween on a plain float be found
    // again later.
    Linear(plain, 1.0f, 1.0f).SetTarget(Engine::TweenTarget::Id(42));
    world.Step(2);
    auto& manager = Tweens::ManagerOf(world);
    EXPECT_EQ(manager.ActiveCount(), 4);
    EXPECT_TRUE(Tweens::IsTweening(world, &a->transform()));

    // Kill returns how many tweens it hit, here the move and the scale on a. Passing true sends
    // them to their ends first, and no step is needed to see the result.
    EXPECT_EQ(Tweens::Kill(a->transform(), true), 2);
    EXPECT_EQ(a->transform().position(), Vector3(10, 0, 0));
    EXPECT_EQ(a->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Tweens::IsTweening(world, &a->transform()));

    EXPECT_EQ(Tweens::Pause(world, Engine::TweenTarget::Id(42)), 1);
    // Of the two tweens left only b's move is playing, yet the paused one can still be completed
    // by its id.
    EXPECT_EQ(manager.PlayingCount(), 1);
    EXPECT_EQ(Tweens::Complete(world, Engine::TweenTarget::Id(42)), 1);
    EXPECT_FLOAT_EQ(plain, 1.0f);
    EXPECT_EQ(Tweens::Kill(b->transform()), 1);
    // Killed without completing, the move stays where two frames brought it, short of 10.
    EXPECT_LT(b->transform().position().y, 10.0f);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, TweensMadeDuringTheUpdateWaitForTheNextFrame) {
    float first = 0.0f, second = 0.0f;
    Tween late;
    // The callback runs inside the tween update, so late is created while the manager is going
    // through its tweens. It is active at once but gets no time from the frame that made it, hence
    // 0 after one step and 0.1 after two.
    Linear(first, 1.0f, 0.1f).OnComplete([&] { late = Linear(second, 1.0f, 1.0f); });
    world.Step(1);
    EXPECT_FLOAT_EQ(first, 1.0f);
    EXPECT_TRUE(late.IsActive());
    EXPECT_FLOAT_EQ(second, 0.0f);
    world.Step(1);
    EXPECT_NEAR(second, 0.1f, 1e-4f);
}

TEST_F(TweenManagerTest, TweensRunAfterComponentUpdates) {
    // A component that starts a tween in Update sees it move in the same frame.
    struct Starter : Engine::Component {
        float v = 0.0f;
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            Tweens::To<float>(
                world(), [this] { return v; }, [this](const float& x) { v = x; }, 1.0f, 1.0f)
                .SetEase(Ease::Linear);
        }
    };
    auto* s = world.CreateGameObject("starter")->AddComponent<Starter>();
    world.Step(1);
    // One step is enough for 0.1 because the tween update comes after the component updates. Run
    // the other way round, v would still be 0 here.
    EXPECT_NEAR(s->v, 0.1f, 1e-4f);
}

TEST_F(TweenManagerTest, AFailingCallbackIsLoggedAndTheOthersCarryOn) {
    Engine::LogCapture capture;
    float a = 0.0f, b = 0.0f;
    // Throws on the first frame, while the other tween needs two. Its arrival at 1 shows that the
    // exception neither left Step nor stopped later updates.
    Linear(a, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Linear(b, 1.0f, 0.2f);
    world.Step(2);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "[Tween] A tween callback failed: boom"));
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(TweenManagerTest, KillAllStopsEveryRootTween) {
    float a = 0.0f, b = 0.0f;
    Linear(a, 1.0f, 1.0f);
    Tweens::CreateSequence(world).Append(Linear(b, 1.0f, 1.0f));
    world.Step(1);
    // The count is 2 although three tweens were made: the sequence counts once and the tween
    // appended to it isn't counted by itself. Completing the sequence still carries b to its end.
    EXPECT_EQ(Tweens::KillAll(world, true), 2);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(Tweens::ManagerOf(world).ActiveCount(), 0);
}

}  // namespace
