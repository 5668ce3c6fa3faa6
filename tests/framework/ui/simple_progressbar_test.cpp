/*
 * Checks a progress bar that drives a slider's fill and a label from a value and a maximum. The
 * fixture joins bar, slider and label in one world, and the tests read both outputs back after
 * Setup or SetProgress.
 */
#include "framework/ui/simple_progressbar.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace SimpleProgressbarTest {

struct ProgressbarFixture : testing::Test {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("Bar");
    Engine::Slider* slider = go->AddComponent<Engine::Slider>();
    Engine::Text* label = world.CreateGameObject("Label", &go->transform())->AddComponent<Engine::Text>();
    Thornvale::UI::SimpleProgressbar* bar = go->AddComponent<Thornvale::UI::SimpleProgressbar>();
    ProgressbarFixture() {
        bar->SetSlider(slider);
        bar->SetValueText(label);
        label->SetText("untouched");
    }
};

TEST_F(ProgressbarFixture, FillsTheSliderToTheShareAndWritesValueOverMaximum) {
    struct Case {
        int32_t value, max;
        float fill;
        const char* text;
    };
    // The fill stops at 1.0 for 10 of 7, while the label keeps the raw numbers.
    for (const Case& c :
         {Case{3, 7, 3.0f / 7.0f, "3/7"}, Case{10, 7, 1.0f, "10/7"}, Case{0, 5, 0.0f, "0/5"}}) {
        bar->Setup(c.value, c.max);
        EXPECT_NEAR(slider->value(), c.fill, 1e-6f) << c.text;
        EXPECT_EQ(label->text(), c.text);
    }
    // SetProgress keeps the maximum of the last Setup, here the 5 from 0/5.
    bar->SetProgress(4);
    EXPECT_EQ(label->text(), "4/5");
}

TEST_F(ProgressbarFixture, WithoutAMaximumNothingChanges) {
    slider->SetValue(0.25f);
    // No Setup has run yet, so there is no maximum to divide by.
    bar->SetProgress(3);
    bar->Setup(3, 0);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(label->text(), "untouched");
}

}  // namespace SimpleProgressbarTest
