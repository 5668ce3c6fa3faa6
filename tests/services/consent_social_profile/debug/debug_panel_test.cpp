/*
 * Drives the debug panel the way a user does, from the button to the tabs and the rows of the open
 * page. A test writes its page templates and saved index, places the tools, and opens the panel
 * with a click and a world step, which is when the tabs are built. Templates and preferences must
 * therefore be in place before Open. The results are read from the panel's tabs, from the rows
 * under its page and from the saved tab index. The last test asks the factory for a panel
 * directly, to cover a scene without a root.
 */
#include "services/consent_social_profile/debug/debug_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/consent_social_profile/debug/debug_component.h"
#include "tests/services/consent_social_profile/debug/debug_panel_world.h"

namespace {

using namespace DebugPanelTesting;

// Reduces templates to their object names, so that membership and order can be compared with a
// plain list.
std::vector<std::string> Names(const std::vector<DebugComponentTemplate>& list) {
    std::vector<std::string> names;
    for (const DebugComponentTemplate& t : list) names.push_back(t.objectName);
    return names;
}

TEST(DebugPanelHeaders, AreTheTemplateNamesWithoutTheMark) {
    struct Case {
        const char* name;
        const char* header;
    };
    // Every "DebugComponent" in the name goes, not just the one at the end, as the third case
    // shows. It is done in a single pass: taking the middle out of "DebugDebugComponentComponent"
    // leaves "DebugComponent", which is not searched again.
    const Case cases[] = {
        {"TimeDebugComponent", "Time"},
        {"Configs", "Configs"},
        {"DebugComponentSwitchesDebugComponent", "Switches"},
        {"DebugDebugComponentComponent", "DebugComponent"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtractHeader(c.name), c.header) << c.name;
}

// Tabs in the settings' order with the close button after them; each tab's templates by
// priority, equal ones in the store's order; an unlisted tab's templates on the last tab even
// when hidden; a listed but hidden one on no tab.
TEST(DebugPanel, BuildsItsTabsAndTheirTemplatesAsTheSettingsAndTemplatesSay) {
    DebugPanelWorld d({"One", "Two"});
    // LateDebugComponent is first in the store but has priority 1, so it lands behind the two with
    // 0. Those two tie and keep the order b, c.
    d.Pages({{"a", DebugPanelWorld::Page("LateDebugComponent", "One", 1)},
             {"b", DebugPanelWorld::Page("FirstDebugComponent", "One", 0)},
             {"c", DebugPanelWorld::Page("SecondDebugComponent", "One", 0)},
             {"d", DebugPanelWorld::Page("StrayDebugComponent", "Elsewhere", 0, false)},
             {"e", DebugPanelWorld::Page("HiddenDebugComponent", "Two", 0, false)},
             {"f", DebugPanelWorld::Page("ShownDebugComponent", "Two", 5)}});
    d.PlaceTools();
    DebugPanel* panel = d.Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(d.TabLabels(*panel), (std::vector<std::string>{"One", "Two"}));
    Engine::Transform* header = panel->tabs().front()->transform().parent();
    // Two tabs and the close button make three children, so Close has index 2.
    ASSERT_EQ(header->childCount(), 3);
    EXPECT_EQ(header->GetChild(2)->gameObject().name(), "Close");
    EXPECT_EQ(
        Names(panel->tabs()[0]->Components),
        (std::vector<std::string>{"FirstDebugComponent", "SecondDebugComponent", "LateDebugComponent"}));
    // StrayDebugComponent comes last although its priority 0 is below the 5 of
    // ShownDebugComponent: templates of unlisted tabs are put after the tab's own, not sorted in
    // among them.
    EXPECT_EQ(Names(panel->tabs()[1]->Components),
              (std::vector<std::string>{"ShownDebugComponent", "StrayDebugComponent"}));

    // No index has been saved yet, so the first tab opens.
    EXPECT_EQ(panel->currentTab(), panel->tabs()[0].Get());
    // Each template makes three rows, a header, the page itself and a separator, and just the open
    // tab's templates have rows.
    EXPECT_EQ(d.Rows(*panel),
              (std::vector<std::string>{
                  "FirstDebugComponentHeader", "FirstDebugComponent", "FirstDebugComponentSeparator",
                  "SecondDebugComponentHeader", "SecondDebugComponent", "SecondDebugComponentSeparator",
                  "LateDebugComponentHeader", "LateDebugComponent", "LateDebugComponentSeparator"}));
    EXPECT_EQ(d.ui.ReadText("FirstDebugComponentHeader/Label"), "First");
}

TEST(DebugPanel, ColoursTheActiveTabAndReopensTheLastOneInThisRunAndTheNext) {
    DebugPanelWorld d({"One", "Two", "Three"});
    d.Pages({{"a", DebugPanelWorld::Page("ADebugComponent", "One")},
             {"b", DebugPanelWorld::Page("BDebugComponent", "Two")},
             {"c", DebugPanelWorld::Page("CDebugComponent", "Three")}});
    d.PlaceTools();
    DebugPanel* panel = d.Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(d.ui.Click("Tab_Two"));
    DebugTab* two = panel->tabs()[1].Get();
    EXPECT_EQ(panel->currentTab(), two);
    // The two colours swap roles: the active tab has activeColor behind a label in disabledColor,
    // while an inactive tab has disabledColor as its background.
    EXPECT_EQ(two->background->color(), two->activeColor);
    EXPECT_EQ(two->TabLabel->color(), two->disabledColor);
    EXPECT_EQ(panel->tabs()[0]->background->color(), two->disabledColor);
    // The index counts from zero and is stored as soon as the tab is chosen, not when the panel
    // closes.
    EXPECT_EQ(d.prefs->GetString("local:DebugPanelLastTabIndex"), "1");

    ASSERT_TRUE(d.ui.Click("Debug Panel/Tabs/Close"));
    // The closed panel is gone after this step, so panel and two must not be used below it.
    d.world.Step(1);
    EXPECT_FALSE(d.ui.Exists("Debug Panel"));
    DebugPanel* again = d.Open();
    ASSERT_NE(again, nullptr);
    // This is a new panel object, so the choice of tab comes from the saved index and not from
    // anything the old panel held.
    EXPECT_EQ(again->currentTab(), again->tabs()[1].Get());
    EXPECT_TRUE(d.ui.Exists("BDebugComponent"));
}

// A saved index from a longer list of tabs, or an edited file, is brought into the tabs there
// are; with no tabs nothing is opened and nothing breaks.
TEST(DebugPanel, BringsTheSavedTabIndexIntoTheTabsThereAre) {
    struct Case {
        const char* saved;
        std::vector<std::string> tabs;
        int opened;  // -1: none
    };
    // With two tabs the valid indexes are 0 and 1, so "7" comes down to 1 and "-3" up to 0. Tab
    // "Two" has no template in these cases and still opens, with an empty page.
    const Case cases[] = {
        {"1", {"One", "Two"}, 1},
        {"7", {"One", "Two"}, 1},
        {"-3", {"One", "Two"}, 0},
        {"4", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        DebugPanelWorld d(c.tabs);
        d.Pages({{"a", DebugPanelWorld::Page("ADebugComponent", "One")}});
        d.prefs->SetString("local:DebugPanelLastTabIndex", c.saved);
        d.PlaceTools();
        DebugPanel* panel = d.Open();
        ASSERT_NE(panel, nullptr);
        if (c.opened < 0) {
            EXPECT_EQ(panel->currentTab(), nullptr);
        } else {
            EXPECT_EQ(panel->currentTab(), panel->tabs()[static_cast<size_t>(c.opened)].Get());
            // The corrected index is written back too: a stored "7" reads "1" once the panel has
            // opened.
            EXPECT_EQ(d.prefs->GetString("local:DebugPanelLastTabIndex"), std::to_string(c.opened));
        }
    }
}

TEST(DebugPanel, WithoutTabsTheTemplatesOfUnlistedTabsAreOneWarningAndNoCrash) {
    // The capture is made before the rig and the whole list of warnings is compared below, so an
    // extra warning from any step of the set-up would fail the test.
    Engine::LogCapture capture;
    // The empty list is spelled out because the default argument would give four tabs.
    DebugPanelWorld d(std::vector<std::string>{});
    d.Pages({{"a", DebugPanelWorld::Page("ADebugComponent", "Anything")}});
    d.PlaceTools();
    DebugPanel* panel = d.Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->tabs().empty());
    EXPECT_EQ(
        capture.Lines(Engine::LogLevel::Warning),
        std::vector<std::string>{
            "[DebugPanel] There is no tab for the 1 page templates of unlisted tabs; they are not shown"});
}

TEST(DebugPanel, ATabNoTemplateBelongsToIsOneWarningAndAnEmptyPage) {
    Engine::LogCapture capture;
    DebugPanelWorld d({"One", "Nothing", "Two"});
    d.Pages({{"a", DebugPanelWorld::Page("ADebugComponent", "One")},
             {"b", DebugPanelWorld::Page("BDebugComponent", "Two")}});
    d.PlaceTools();
    DebugPanel* panel = d.Open();
    ASSERT_NE(panel, nullptr);
    // The tab without templates keeps its place in the header, so the indexes of the tabs after it
    // do not shift.
    EXPECT_EQ(d.TabLabels(*panel), (std::vector<std::string>{"One", "Nothing", "Two"}));
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{
                  "[DebugPanel] No page template belongs to the tab 'Nothing'; it shows an empty page"});
    ASSERT_TRUE(d.ui.Click("Tab_Nothing"));
    // The rows are read straight after the click, with no step between. Rows of the tab just left
    // may still be awaiting destruction, and Rows skips those.
    EXPECT_TRUE(d.Rows(*panel).empty());
}

TEST(DebugButton, OpensOnePanelAtATimeAndAFreshOneAfterTheClose) {
    DebugPanelWorld d;
    d.PlaceTools();
    DebugPanel* first = d.Open();
    ASSERT_NE(first, nullptr);
    // The open panel covers the button: its click handler is called as a tap through would.
    d.Button()->ShowDebugPanel();
    d.world.Step(1);
    EXPECT_EQ(d.world.FindObjectsOfType<DebugPanel>().size(), 1u);
    EXPECT_EQ(d.Button()->panel(), first);
    EXPECT_EQ(first->transform().GetSiblingIndex(), first->transform().parent()->childCount() - 1)
        << "the panel is drawn above the button and the console";
    // The button's panel() has to read null once the closed panel is destroyed. A stale pointer
    // there would keep the button from opening a new one.
    first->Close();
    d.world.Step(1);
    EXPECT_EQ(d.Button()->panel(), nullptr) << "a closed panel counts as none";
    d.Button()->ShowDebugPanel();
    d.world.Step(1);
    EXPECT_EQ(d.world.FindObjectsOfType<DebugPanel>().size(), 1u);
    EXPECT_NE(d.Button()->panel(), nullptr);
}

// The factory lives for the whole run while roots come and go with their scenes.
TEST(DebugPanelFactory, FindsTheRootThereIsNowAndWithoutOneMakesNothingAndSaysSo) {
    DebugPanelWorld d;
    Engine::GameObject* tools = d.PlaceTools();
    ASSERT_NE(tools, nullptr);
    // The factory is resolved while the first root exists and kept after that root is destroyed,
    // so a root remembered from this moment would be caught below.
    auto factory = d.container.Resolve<IDebugPanelFactory>();
    d.world.Destroy(tools);
    d.world.Step(1);
    {
        Engine::LogCapture capture;
        EXPECT_EQ(factory->CreateDebugPanel(), nullptr);
        EXPECT_EQ(capture.Lines(Engine::LogLevel::Error),
                  std::vector<std::string>{
                      "[DebugPanelFactory] The scene has no DebugPanelRoot; no debug panel is made"});
    }
    Engine::GameObject* next = d.PlaceTools();
    DebugPanel* panel = factory->CreateDebugPanel();
    ASSERT_NE(panel, nullptr);
    // The panel hangs directly under the newly placed tools object, the one that carries the root.
    EXPECT_EQ(panel->transform().parent(), &next->transform());
}

}  // namespace
