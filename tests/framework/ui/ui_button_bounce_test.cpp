/*
 * Drives the press animation of a button: a shrink followed by an expand, run as one tween on the
 * rectangle's local scale. The tests step the world by whole frames of 1/60 s and compare the
 * scale and the tween's state, covering restarts, paused time, missing references and validation.
 */
#include "framework/ui/ui_button_bounce.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace UIButtonBounceTest {

using Thornvale::UI::UIButtonBounce;

struct ButtonBounceFixture : testing::Test {
    Engine::World world;
    Engine::GameObject* go = nullptr;
    Engine::RectTransform* rect = nullptr;
    Engine::Button* button = nullptr;
    UIButtonBounce* bounce = nullptr;

    ButtonBounceFixture() {
        Engine::GameObjectOptions options;
        options.transform = std::make_unique<Engine::RectTransform>();
        // Lifecycle calls are held back until ReleaseLifecycle, so the bounce already has its
        // rectangle when they run.
        options.deferLifecycle = true;
        go = world.CreateGameObject("Button", std::move(options));
        rect = static_cast<Engine::RectTransform*>(&go->transform());
        button = go->AddComponent<Engine::Button>();
        bounce = go->AddComponent<UIButtonBounce>();
        bounce->SetRectTransform(rect);
        world.ReleaseLifecycle(*go);
    }
};

TEST_F(ButtonBounceFixture, AClickShrinksTheButtonAndSpringsItBack) {
    button->Press();
    EXPECT_TRUE(bounce->tween().IsActive());
    world.Step(5);  // 0.083 s: the shrink (0.08 s) is over
    EXPECT_LT(rect->localScale().x, 0.95f);
    world.Step(10);  // the expand (0.12 s) is over too
    EXPECT_NEAR(rect->localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(bounce->tween().IsActive());
}

TEST_F(ButtonBounceFixture, ASecondPressKillsTheFirstBounceAndStartsFromTheCurrentScale) {
    button->Press();
    // Three frames are 0.05 s, which is still inside the 0.08 s shrink.
    world.Step(3);
    const float midway = rect->localScale().x;
    ASSERT_LT(midway, 1.0f);
    // This handle keeps pointing at the first tween, so its end can be checked after the second
    // press has replaced it.
    const Engine::Sequence first = bounce->tween();
    button->Press();
    EXPECT_FALSE(first.IsActive());
    EXPECT_FLOAT_EQ(rect->localScale().x, midway) << "nothing jumps back to the base scale";
    world.Step(1);
    // The new bounce shrinks from the midway scale, so the next frame may not be larger.
    EXPECT_LE(rect->localScale().x, midway);
    world.Step(20);
    EXPECT_NEAR(rect->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ButtonBounceFixture, FollowsTheTimeScaleUnlessToldNotTo) {
    // With the time scale at zero, a bounce that respects it stays at 1, while one that ignores it
    // has shrunk for 4 frames (0.067 s) and is below 0.99.
    world.time().SetTimeScale(0.0f);
    for (bool respect : {true, false}) {
        rect->SetLocalScale(Engine::Vector3::one());
        bounce->SetRespectTimeScale(respect);
        bounce->PlayBounce();
        world.Step(4);
        EXPECT_EQ(rect->localScale().x < 0.99f, !respect) << "respectTimeScale " << respect;
        // Ends this round's tween so that it cannot move the scale during the next one.
        bounce->KillTween();
    }
}

TEST_F(ButtonBounceFixture, WithoutARectangleNothingHappensAndDisablingStopsTheBounce) {
    bounce->SetRectTransform(nullptr);
    bounce->PlayBounce();
    EXPECT_FALSE(bounce->tween().IsActive());
    bounce->SetRectTransform(rect);
    bounce->PlayBounce();
    bounce->SetEnabled(false);
    EXPECT_FALSE(bounce->tween().IsActive());
}

TEST_F(ButtonBounceFixture, ValidationFillsTheButtonAndRectangleAndRepairsThePressedScale) {
    bounce->SetButton(nullptr);
    bounce->SetRectTransform(nullptr);
    // A pressed scale of zero is not kept: Validate puts 0.92 in its place.
    bounce->SetPressedScale(0.0f);
    bounce->Validate();
    EXPECT_FLOAT_EQ(bounce->pressedScale(), 0.92f);
    bounce->PlayBounce();
    EXPECT_TRUE(bounce->tween().IsActive()) << "the rectangle came from the same object";
}

}  // namespace UIButtonBounceTest
