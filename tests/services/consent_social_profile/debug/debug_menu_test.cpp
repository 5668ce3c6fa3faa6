// The developer command menu: its column and rows as built, a command that throws, and the
// registration table the debug panel's Game tab shows.
#include "services/consent_social_profile/debug/debug_menu.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/consent_social_profile/debug/debug_methods.h"

namespace {

using Bowfolk::DebugMenu;
using Bowfolk::DebugMethod;
using Bowfolk::DebugMethodEntry;

// One counter serves the whole test program, so a test that compares it has to set it to zero
// first.
int g_runs = 0;
void Count(Engine::World&, Engine::DiContainer*) { ++g_runs; }
// The exception's text matters: the menu is expected to put it in its error line, after the
// command's name.
void Throw(Engine::World&, Engine::DiContainer*) { throw std::runtime_error("the save is locked"); }

struct MenuRig {
    Engine::World world;
    DebugMenu* menu = nullptr;
    // The object is given a RectTransform when it is created, because the column that the menu
    // hangs under it is placed by anchored position, pivot and size.
    MenuRig() {
        Engine::GameObjectOptions options;
        options.transform = std::make_unique<Engine::RectTransform>();
        menu = world.CreateGameObject("Menu", std::move(options))->AddComponent<DebugMenu>();
    }
    // The column must exist already, so a label or a method has to be added before this is called.
    // An unknown row name gives null, which the tests use to check that a row is there.
    Engine::GameObject* Row(const std::string& name) const {
        Engine::Transform* found = menu->methodsGroup()->transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    }
    // Nothing is checked on the way: the name must be that of a method row. A label row has no
    // Button, so clicking one would go through a null pointer.
    void Click(const std::string& name) const { Row(name)->GetComponent<Engine::Button>()->onClick().Invoke(); }
};

TEST(DebugMenu, BuildsItsColumnOnceWithARowPerMethodAndLabel) {
    MenuRig r;
    EXPECT_EQ(r.menu->methodsGroup(), nullptr) << "made on first use";
    r.menu->AddLabel("Tools");
    r.menu->AddMethod({"CountRuns", DebugMethod("Count runs"), &Count}, DebugMethod("Count runs"));
    Engine::GameObject* group = r.menu->methodsGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name(), "Methods");
    EXPECT_EQ(&group->transform().parent()->gameObject(), &r.menu->gameObject());
    auto& rect = static_cast<Engine::RectTransform&>(group->transform());
    // The pivot (0, 1) makes the anchored position that of the column's corner at x 0, y 1, so the
    // corner stays at (30, -30) whatever height the rows give the column.
    EXPECT_EQ(rect.anchoredPosition(), (Engine::Vector2{30.0f, -30.0f}));
    EXPECT_EQ(rect.pivot(), (Engine::Vector2{0.0f, 1.0f}));
    EXPECT_EQ(rect.sizeDelta().x, 200.0f);

    // A method's row object takes the entry's name ("CountRuns"), while its text is the
    // DebugMethod's label ("Count runs"). The text sits on a child called "Name" there and "Text"
    // in a label's row, so the child's name is part of each case.
    struct RowCase {
        const char* row;
        const char* child;
        const char* text;
        int size;
        bool button;
    };
    for (const RowCase& c : {RowCase{"Label", "Text", "Tools", 18, false},
                             RowCase{"CountRuns", "Name", "Count runs", 25, true}}) {
        SCOPED_TRACE(c.row);
        Engine::GameObject* row = r.Row(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetComponent<Engine::LayoutElement>()->preferredWidth(), 200.0f);
        EXPECT_EQ(row->GetComponent<Engine::LayoutElement>()->preferredHeight(), 30.0f);
        EXPECT_EQ(row->GetComponent<Engine::Button>() != nullptr, c.button);
        Engine::Transform* child = row->transform().Find(c.child);
        ASSERT_NE(child, nullptr);
        auto* text = child->gameObject().GetComponent<Engine::Text>();
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->fontSize(), c.size);
    }
    EXPECT_EQ(r.menu->widgets().size(), 1u) << "labels are not widgets";
}

TEST(DebugMenu, AThrowingCommandLogsOneErrorNamingItAndTheMenuStaysUsable) {
    MenuRig r;
    // Another test may have raised the shared counter, and the total of 2 below counts from here.
    g_runs = 0;
    r.menu->AddMethod({"Broken", DebugMethod("Broken"), &Throw}, DebugMethod("Broken"));
    r.menu->AddMethod({"CountRuns", DebugMethod("Count runs"), &Count}, DebugMethod("Count runs"));
    // The capture starts after the rows are made, so the counts below take in the clicks and
    // nothing from the building.
    Engine::LogCapture log;
    r.Click("Broken");
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Broken' failed: the save is locked"));
    // Good and bad clicks alternate to show that a failure disables neither row: two runs of Count
    // and two errors in all.
    r.Click("CountRuns");
    r.Click("Broken");
    r.Click("CountRuns");
    EXPECT_EQ(g_runs, 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

TEST(DebugMenu, ClearRemovesTheMethodButtonsAndKeepsTheLabelAndTheColumn) {
    MenuRig r;
    // The label stands between two methods, so a Clear that cut the rows from one end, or emptied
    // the column, would be caught.
    r.menu->AddMethod({"A", DebugMethod("A"), &Count}, DebugMethod("A"));
    r.menu->AddLabel("Between");
    r.menu->AddMethod({"B", DebugMethod("B"), &Count}, DebugMethod("B"));
    Engine::GameObject* group = r.menu->methodsGroup();
    r.menu->Clear();
    // Destroyed objects can stay pending until the world steps, so the children are counted after
    // a step: three rows less two methods leaves one.
    r.world.Step(1);
    EXPECT_TRUE(r.menu->widgets().empty());
    // The same pointer as before shows that the column was kept, not destroyed and made again.
    ASSERT_EQ(r.menu->methodsGroup(), group);
    ASSERT_EQ(group->transform().childCount(), 1);
    EXPECT_EQ(group->transform().GetChild(0)->gameObject().name(), "Label");
}

TEST(DebugMenu, ThePanelPageListsTheTablesCommandsAndEachWarnsWithoutWhatItNeeds) {
    MenuRig r;
    // The flag has to be set before the world first steps, as the rows are expected after that
    // single step without any AddMethod call here.
    r.menu->fillFromTable = true;
    r.world.Step(1);
    ASSERT_NE(r.menu->methodsGroup(), nullptr);
    ASSERT_NE(r.Row("LevelCheck"), nullptr);
    ASSERT_NE(r.Row("ClearTavernTutorPrefs"), nullptr);
    // The sizes match when every table entry has got its widget, so a command added to the table
    // needs no change here.
    EXPECT_EQ(r.menu->widgets().size(), Bowfolk::DebugMethods().size());
    Engine::LogCapture log;
    r.Click("LevelCheck");
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "[ShootTester] No battle is loaded"));
    // Made outside a container, the menu has no heroes' save to hand the command.
    r.Click("ClearTavernTutorPrefs");
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "[DebugMenu] No heroes' save to clear"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
