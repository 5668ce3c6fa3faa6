/*
 * Checks that the blink component writes its speed into the object's animator on the first step,
 * and that it logs a warning when there is no animator.
 */
#include "framework/ui/ui_blink.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace UIBlinkTest {

TEST(UIBlink, SetsTheAnimatorSpeedWhenItStarts) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("Blinking");
    auto* animator = go->AddComponent<Engine::Animator>();
    // The parameter defaults to 1, so the 0.5 read after the step can come only from the
    // component.
    animator->SetRuntimeAnimatorController(Engine::AnimatorController::FromText(
        R"({ "parameters": [ { "name": "Speed", "type": "Float", "default": 1 } ],
             "layers": [ { "name": "Base Layer", "states": [ { "name": "Blink", "length": 1, "loop": true } ] } ] })",
        "Blink"));
    go->AddComponent<Thornvale::UI::UIBlink>();
    // Adding the component changes nothing yet; the write waits for the first step.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    world.Step(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
}

TEST(UIBlink, WithoutAnAnimatorItSaysSo) {
    Engine::World world;
    Engine::LogCapture log;
    // The warning is expected, so the console is muted around the step while the capture still
    // records it.
    Engine::Log::SetConsoleEnabled(false);
    world.CreateGameObject("Plain")->AddComponent<Thornvale::UI::UIBlink>();
    world.Step(1);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[UIBlink] 'Plain' has no animator to set the blink speed of"));
}

}  // namespace UIBlinkTest
