/*
 * Registers options with the router, opens the panel and checks the rows, texts, stored strings
 * and callbacks that result. Options go in before the tools are placed and opened, and a frame is
 * stepped before the rows are read. Rows are found by path, where the option's name is the row's
 * name, so names must be unique within a page. Changes made on a row are then followed back to the
 * preferences and to the option's own callback.
 */
#include "services/consent_social_profile/debug/options_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/consent_social_profile/debug/option_views.h"
#include "tests/services/consent_social_profile/debug/debug_panel_world.h"

namespace {

using namespace DebugPanelTesting;

// With no list given, OnValueChanged stays unset. Otherwise the callback keeps the bare pointer,
// so the caller's vector must live as long as the option can report.
std::shared_ptr<FloatOption> Float(const std::string& name, float min, float max, float value,
                                   std::vector<float>* reported = nullptr) {
    auto option = std::make_shared<FloatOption>();
    option->Name = name;
    option->Min = min;
    option->Max = max;
    option->Default = value;
    if (reported) option->OnValueChanged = [reported](float v) { reported->push_back(v); };
    return option;
}
// Works as Float does: the callback is optional and writes through a pointer to the caller's list.
std::shared_ptr<ToggleOption> Toggle(const std::string& name, bool value,
                                     std::vector<bool>* reported = nullptr) {
    auto option = std::make_shared<ToggleOption>();
    option->Name = name;
    option->Default = value;
    if (reported) option->OnValueChanged = [reported](bool v) { reported->push_back(v); };
    return option;
}

// The shipped pages of the Game tab (sliders, then switches) and the Ads tab (commands).
struct OptionsPanelsTest : ::testing::Test {
    DebugPanelWorld d;
    // Lists the page's direct children in sibling order, which is what the order checks rely on. A
    // page that doesn't exist gives an empty list rather than a failure, so a missing page shows
    // up as a mismatch in the comparison.
    std::vector<std::string> RowNames(const std::string& page) {
        std::vector<std::string> names;
        if (Engine::GameObject* go = d.ui.Find(page, false))
            for (Engine::Transform* row : go->transform().children())
                names.push_back(row->gameObject().name());
        return names;
    }
};

TEST_F(OptionsPanelsTest, ShowARowPerOptionInRegistrationOrderWithTheFooterLast) {
    d.router->AddOption(Float("Zoom", 0.0f, 2.0f, 1.0f));
    d.router->AddOption(Float("Alpha", 0.0f, 1.0f, 0.5f));
    d.router->AddOption(Toggle("Focus", false));
    d.PlaceTools();
    ASSERT_NE(d.Open(), nullptr);
    d.world.Step(1);
    EXPECT_EQ(RowNames("SlidersDebugComponent"), (std::vector<std::string>{"Zoom", "Alpha", "Footer"}));
    EXPECT_EQ(RowNames("SwitchesDebugComponent"), (std::vector<std::string>{"Focus", "Footer"}));
    EXPECT_EQ(d.ui.ReadText("SlidersDebugComponent/Zoom/Name"), "Zoom");
    EXPECT_EQ(d.ui.ReadText("SlidersDebugComponent/Zoom/Min"), "0.00");
    EXPECT_EQ(d.ui.ReadText("SlidersDebugComponent/Zoom/Max"), "2.00");
    EXPECT_EQ(d.ui.ReadText("SlidersDebugComponent/Alpha/Value"), "0.50");
    auto* rect = d.ui.Find("SlidersDebugComponent")->GetComponent<Engine::RectTransform>();
    // Two options are registered, so the height is 90 + 2 x 150 = 390.
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 90.0f + 2 * 150.0f)
        << "the footer's height and a row's for each option";
}

TEST_F(OptionsPanelsTest, ABlockWithNothingToShowGoesAndLeavesItsHeaderAndSeparator) {
    d.router->AddOption(Toggle("Focus", false));
    d.PlaceTools();
    ASSERT_NE(d.Open(), nullptr);
    d.world.Step(1);
    EXPECT_FALSE(d.ui.Exists("SlidersDebugComponent"));
    EXPECT_TRUE(d.ui.Exists("SlidersDebugComponentHeader"));
    EXPECT_TRUE(d.ui.Exists("SlidersDebugComponentSeparator"));
    EXPECT_TRUE(d.ui.Exists("SwitchesDebugComponent/Focus"));
}

TEST_F(OptionsPanelsTest, AnOptionRegisteredAfterThePanelOpenedIsThereOnTheNextOpen) {
    d.router->AddOption(Toggle("First", false));
    d.PlaceTools();
    DebugPanel* panel = d.Open();
    ASSERT_NE(panel, nullptr);
    d.world.Step(1);
    d.router->AddOption(Toggle("Later", true));
    // The panel that is already open keeps the rows it was built with; only closing and opening
    // again picks up the new option.
    EXPECT_EQ(RowNames("SwitchesDebugComponent"), (std::vector<std::string>{"First", "Footer"}));
    panel->Close();
    d.world.Step(1);
    ASSERT_NE(d.Open(), nullptr);
    d.world.Step(1);
    EXPECT_EQ(RowNames("SwitchesDebugComponent"), (std::vector<std::string>{"First", "Later", "Footer"}));
}

TEST_F(OptionsPanelsTest, TheSliderSetsTheClampedStoredValueAndResetPutsTheDefaultBack) {
    std::vector<float> reported;
    d.router->AddOption(Float("Time Scale", 0.0f, 3.0f, 1.0f, &reported));
    d.PlaceTools();
    ASSERT_NE(d.Open(), nullptr);
    d.world.Step(1);
    auto* view = d.ui.Find("SlidersDebugComponent/Time Scale")->GetComponent<FloatOptionView>();
    ASSERT_NE(view, nullptr);
    // Drops whatever was reported while the option was registered and shown, so the list below
    // holds the slider's change alone.
    reported.clear();
    // 2.25 lies within 0 to 3, so clamping leaves it as it is, and it is exact in binary, so the
    // float and both texts can be compared exactly.
    view->slider->SetValue(2.25f);
    EXPECT_EQ(d.ui.ReadText("SlidersDebugComponent/Time Scale/Value"), "2.25");
    EXPECT_EQ(d.prefs->GetString("local:Time Scale"), "2.25");
    EXPECT_EQ(reported, std::vector<float>{2.25f});
    ASSERT_TRUE(d.ui.Click("SlidersDebugComponent/Footer/Reset"));
    EXPECT_EQ(d.ui.ReadText("SlidersDebugComponent/Time Scale/Value"), "1.00");
    // The label has two fixed decimals but the stored text does not: the default 1 is shown as
    // 1.00 and stored as 1.
    EXPECT_EQ(d.prefs->GetString("local:Time Scale"), "1");
}

TEST_F(OptionsPanelsTest, TheToggleShowsTheValueWithoutReportingItAndReportsEachTap) {
    std::vector<bool> reported;
    d.router->AddOption(Toggle("Focus", true, &reported));
    d.PlaceTools();
    ASSERT_NE(d.Open(), nullptr);
    d.world.Step(1);
    // The single true comes from the default. A second entry would mean that putting the value on
    // the toggle had been taken for a tap.
    EXPECT_EQ(reported, std::vector<bool>{true}) << "only the option's own start";
    auto* view = d.ui.Find("SwitchesDebugComponent/Focus")->GetComponent<ToggleOptionView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->toggle->isOn());
    // The toggle starts on, so one tap turns it off and appends false to the list.
    ASSERT_TRUE(d.ui.Click("SwitchesDebugComponent/Focus/Toggle"));
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_EQ(d.prefs->GetString("local:Focus"), "False");
}

TEST_F(OptionsPanelsTest, CommandButtonsRunTheirActionsInOrder) {
    std::vector<std::string> ran;
    auto group = std::make_shared<InvokableOption>();
    group->Name = "Ad banner control";
    group->InvocationsList.emplace_back("Show banner", [&] { ran.push_back("show"); });
    group->InvocationsList.emplace_back("Hide banner", [&] { ran.push_back("hide"); });
    // A command without an action still gets a button, and clicking it below must do nothing.
    group->InvocationsList.emplace_back("Nothing", nullptr);
    d.router->AddOption(group);
    d.PlaceTools();
    DebugPanel* panel = d.Open();
    ASSERT_NE(panel, nullptr);
    // Commands are on the Ads tab, so it has to be selected before their buttons can be found.
    ASSERT_TRUE(d.ui.Click("Tab_Ads"));
    d.world.Step(1);
    EXPECT_EQ(d.ui.ReadText("Ad banner control/Buttons/Show banner/Label"), "Show banner");
    ASSERT_TRUE(d.ui.Click("Ad banner control/Buttons/Hide banner"));
    ASSERT_TRUE(d.ui.Click("Ad banner control/Buttons/Show banner"));
    ASSERT_TRUE(d.ui.Click("Ad banner control/Buttons/Nothing"));
    // Hide was clicked before show, so the list follows the clicks and not the order of
    // registration. The click on Nothing adds no entry.
    EXPECT_EQ(ran, (std::vector<std::string>{"hide", "show"}));
}

}  // namespace
