// Toggles with groups, sliders, drop-downs and input fields, driven through the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_driver.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Vector2;
using UiTest::UiWorld;

TEST(Toggle, GroupKeepsExactlyOneOn) {
    UiWorld w;
    auto& groupRect = w.Rect("Tabs", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* group = groupRect.gameObject().AddComponent<Engine::ToggleGroup>();
    std::vector<Engine::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto& rt = w.Box("Tab" + std::to_string(i), &groupRect, {-300.0f + 300.0f * static_cast<float>(i), 0},
                         {200, 100});
        auto* t = rt.gameObject().AddComponent<Engine::Toggle>();
        // Set silently and before the subscription, so the journal starts out empty with tab 0 as
        // the one that is on.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // Subscribe returns a handle that takes the listener away when it ends; Tie gives it to
        // the toggle to keep. The index i is captured by value, as the loop variable is gone when
        // the clicks come.
        t->Tie(t->onValueChanged().Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        toggles.push_back(t);
    }
    Engine::UiDriver driver(w.world);
    EXPECT_TRUE(driver.Click("Canvas/Tabs/Tab2"));
    // The order counts: the toggle that loses its place reports off before the clicked one reports
    // on. Tab 1 does not change and stays silent.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Engine::Toggle*>{toggles[2]});
    // Clicking the one that is on leaves it on: the group may not be empty.
    changes.clear();
    driver.Click("Canvas/Tabs/Tab2");
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(changes.empty());
    group->SetAllowSwitchOff(true);
    driver.Click("Canvas/Tabs/Tab2");
    EXPECT_FALSE(group->AnyTogglesOn());
    // Setting from code obeys the group too: tab 0 pushes tab 1 out, since allowing none on does
    // not allow two.
    toggles[1]->SetIsOn(true);
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Engine::Toggle*>{toggles[0]});
}

TEST(Slider, PressAndDragSetTheValueWithWholeNumbers) {
    UiWorld w;
    auto& track = w.Box("Volume", nullptr, {0, 0}, {1000, 50});
    auto& fill = w.Rect("Fill", &track, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* slider = track.gameObject().AddComponent<Engine::Slider>();
    slider->SetFillRect(&fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->Tie(slider->onValueChanged().Subscribe([&](float v) { values.push_back(v); }));
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    slider->SetValue(42.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(values, (std::vector<float>{3, 4, 10}));
    // The track runs from x 40 to 1040: a press at 27% picks 3, dragging on to 81% picks 8.
    w.input().QueuePointerDown({40 + 270, 960});
    // The pointer is still down here, so the press alone sets the value: 0.27 x 10 = 2.7, rounded
    // to 3.
    w.world.Step(1);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    w.input().QueuePointerMove({40 + 810, 960});
    w.input().QueuePointerUp({40 + 810, 960});
    w.world.Step(1);
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    // The fill follows the rounded value, 8 / 10, not the pointer's 0.81; on a 1000 wide track
    // that makes 800.
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.8f);
    EXPECT_NEAR(fill.worldRect().width, 800.0f, 0.01f);
    slider->SetDirection(Engine::SliderDirection::RightToLeft);
    // Filling from the right edge, the same value 8 moves the left anchor instead, to 1 - 0.8.
    EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.2f);
}

// An input field with its label and a journal for each of two events. Members are built in
// declaration order, so w must stay ahead of what is made from it. The listeners capture this, so
// a fixture must not be copied or moved.
struct FieldFixture {
    UiWorld w;
    Engine::RectTransform& rect = w.Box("Amount", nullptr, {0, 0}, {400, 80});
    Engine::InputField* field = rect.gameObject().AddComponent<Engine::InputField>();
    Engine::Text* label =
        w.Rect("Text", &rect, {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject().AddComponent<Engine::Text>();
    std::vector<std::string> changed, ended;
    Engine::UiDriver driver{w.world};
    FieldFixture() {
        field->SetTextComponent(label);
        field->Tie(field->onValueChanged().Subscribe([this](const std::string& s) { changed.push_back(s); }));
        field->Tie(field->onEndEdit().Subscribe([this](const std::string& s) { ended.push_back(s); }));
    }
};

TEST(InputField, TypingEndsWithReturnOrLosingFocus) {
    FieldFixture f;
    f.field->SetContentType(Engine::InputContentType::IntegerNumber);
    f.field->SetCharacterLimit(4);
    ASSERT_TRUE(f.driver.Type("Amount", "-12a345"));
    // The minus sign counts towards the limit of 4, the refused letter does not: "-", 1, 2 and 3
    // fill the places, and 4 and 5 are dropped.
    EXPECT_EQ(f.field->text(), "-123");
    EXPECT_EQ(f.label->text(), "-123");
    EXPECT_EQ(f.ended, std::vector<std::string>{"-123"});
    EXPECT_FALSE(f.field->isFocused());

    // Focus, type, then tap elsewhere: the edit ends with the text so far.
    ASSERT_TRUE(f.driver.Click("Amount"));
    EXPECT_TRUE(f.field->isFocused());
    f.w.input().QueueKeyDown(Engine::KeyCode::Backspace);
    f.w.world.Step(1);
    EXPECT_EQ(f.field->text(), "-12");
    // Nothing lies in this corner. Losing the focus reports the end of the edit just as Return
    // did, and clears the selection.
    f.driver.ClickAt({10, 10});
    EXPECT_EQ(f.ended, (std::vector<std::string>{"-123", "-12"}));
    EXPECT_EQ(f.w.events().currentSelectedGameObject(), nullptr);
}

TEST(InputField, EscapeRestoresTheTextAndFiltersApplyToCode) {
    FieldFixture f;
    f.field->SetText("héllo wörld");
    // A new limit also cuts the text already there. In UTF-8 é takes two bytes, so the five
    // characters kept are six bytes.
    f.field->SetCharacterLimit(5);
    EXPECT_EQ(f.field->text(), "héllo");
    // Passing false leaves the edit open, so the field still has the focus for the keys queued
    // below.
    ASSERT_TRUE(f.driver.Type("Amount", "!!", false));
    EXPECT_EQ(f.field->text(), "héllo") << "the limit counts characters, not bytes";
    f.w.input().QueueKeyDown(Engine::KeyCode::Backspace);
    f.w.input().QueueText("y");
    f.w.world.Step(1);
    EXPECT_EQ(f.field->text(), "hélly");
    f.w.input().QueueKeyDown(Engine::KeyCode::Escape);
    f.w.world.Step(1);
    // Escape undoes the Backspace and the y together, and the end of the edit is still reported,
    // with the restored text.
    EXPECT_EQ(f.field->text(), "héllo");
    EXPECT_EQ(f.ended.back(), "héllo");
    EXPECT_FALSE(f.field->isFocused());
    f.field->SetContentType(Engine::InputContentType::Password);
    EXPECT_EQ(f.label->text(), "*****");
    EXPECT_TRUE(Engine::InputField::Accepts(Engine::InputContentType::DecimalNumber, "1", '.'));
    // The character is judged against the text before it: a point may follow "1" but not "1.5",
    // which already has one.
    EXPECT_FALSE(Engine::InputField::Accepts(Engine::InputContentType::DecimalNumber, "1.5", '.'));
    EXPECT_FALSE(Engine::InputField::Accepts(Engine::InputContentType::Alphanumeric, "", '_'));
}

TEST(Dropdown, ListOpensOverEverythingAndPicksAnOption) {
    UiWorld w;
    auto& rect = w.Box("Quality", nullptr, {0, 0}, {300, 60});
    auto* dropdown = rect.gameObject().AddComponent<Engine::Dropdown>();
    auto* caption =
        w.Rect("Label", &rect, {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject().AddComponent<Engine::Text>();
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"Low", "Medium", "High"});
    std::vector<int> picked;
    dropdown->Tie(dropdown->onValueChanged().Subscribe([&](int v) { picked.push_back(v); }));
    w.Box("Below", nullptr, {0, -90}, {300, 60});  // drawn after the drop-down, under its list
    Engine::UiDriver driver(w.world);
    EXPECT_EQ(caption->text(), "Low");
    ASSERT_TRUE(driver.Click("Quality"));
    ASSERT_TRUE(dropdown->isExpanded());
    // The list reaches across the later sibling Below, so the click gets to the item only if the
    // list lies on top. Options count from 0, which makes High number 2.
    EXPECT_TRUE(driver.Click("Quality/Dropdown List/Item 2: High"));
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(caption->text(), "High");
    EXPECT_FALSE(dropdown->isExpanded());
    // A tap outside the open list closes it without a choice.
    driver.Click("Quality");
    driver.ClickAt({10, 10});
    EXPECT_FALSE(dropdown->isExpanded());
    // One more frame lets the closed list's objects go before the blocker is looked for.
    w.world.Step(1);
    EXPECT_FALSE(driver.Exists("Canvas/Blocker"));
    EXPECT_EQ(picked, std::vector<int>{2});
}

}  // namespace
