// The tap pointer from its shipped template: the factory lays it at the centre of a control plus
// the offset, already tapping (it fades in from invisible); stopped, it is invisible again and
// stays so. A template without a pointer gives none and one error.
#include "screens/tutorials/tap_hint_pointer_factory.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "screens/tutorials/tap_hint_pointer.h"
#include "screens/tutorials/tap_hint_pointer_settings.h"
#include "screens/tutorials/ui_pointer_animation.h"
#include "tests/screens/game_screen_test_world.h"

namespace {

using Bowfolk::TapHintPointer;

TEST(TapHintPointerFactory, APointerTapsAtTheControlsCentrePlusTheOffsetUntilStopped) {
    GameScreenTest::GameScreenWorld w;
    Thornvale::UI::UIController& ui = w.Open();
    Engine::GameObjectOptions options;
    options.parent = &ui.transform();
    options.transform = std::make_unique<Engine::RectTransform>();
    auto& control = static_cast<Engine::RectTransform&>(
        w.world.CreateGameObject("Control", std::move(options))->transform());
    control.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    control.SetPivot({0.0f, 0.0f});
    control.SetSizeDelta({200, 100});
    control.SetAnchoredPosition({-300, 250});

    auto settings = std::make_shared<Bowfolk::TapHintPointerSettings>();
    settings->TapHintPointerPrefab = "UI/Screens/TapHintPointer";
    const Bowfolk::TapHintPointerFactory factory(&w.container, settings);
    TapHintPointer* pointer = factory.Create(control, {30, -40});
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->transform().parent(), &control);
    const Engine::Vector3 expected = control.TransformPoint({100 + 30, 50 - 40, 0});
    EXPECT_NEAR((pointer->transform().position() - expected).magnitude(), 0.0f, 0.01f);

    Bowfolk::UIPointerAnimation* animation = pointer->pointerAnimation();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->image(), nullptr);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(animation->image()->color().a, 0.0f) << "each tap fades in";
    w.world.Step(15);
    EXPECT_GT(animation->image()->color().a, 0.0f);

    pointer->StopAnimation();
    EXPECT_FALSE(animation->IsPlaying());
    w.world.Step(30);
    EXPECT_FLOAT_EQ(animation->image()->color().a, 0.0f);

    settings->TapHintPointerPrefab = "UI/Screens/GodsTutorial";
    Engine::LogCapture log;
    EXPECT_EQ(factory.Create(control, {}), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
