/*
 * Works a small menu through UiDriver as a player would: finds objects by path, clicks, types,
 * reads texts, and checks the warnings given when a click cannot land. The menu is parsed from a
 * JSON template and built under the test canvas, so its paths begin with "Canvas/Menu". Building
 * comes first, then ReleaseLifecycle, then one step, after which the layout column has placed its
 * children. The last test writes the built menu out as a template again and expects a second build
 * to write the same text.
 */
#include "engine/ui/ui_driver.h"
#include "engine/scene/component_registry.h"

#include <gtest/gtest.h>

#include "engine/scene/object_template.h"
#include "engine/scene/template_writer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::LogLevel;
using Engine::Vector2;

// A small menu screen as a template document: the UI types are found by their registered names.
constexpr const char* kMenu = R"({
  "name": "Menu",
  "components": [
    { "type": "RectTransform", "fields": { "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                           "sizeDelta": {"x": 0, "y": 0} } },
    { "type": "VerticalLayoutGroup", "fields": { "spacing": 20, "childAlignment": "UpperCenter",
                                                 "childForceExpandHeight": false, "childControlWidth": false,
                                                 "padding": {"top": 100} } }
  ],
  "children": [
    { "name": "Title", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": {"x": 600, "y": 120} } },
        { "type": "Text", "fields": { "text": "<b>Bowfolk</b>", "fontSize": 60, "alignment": "MiddleCenter" } },
        { "type": "LayoutElement", "fields": { "preferredHeight": 120 } } ] },
    { "name": "Play", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": {"x": 400, "y": 150} } },
        { "type": "Image", "fields": { "sprite": "button_green", "color": {"r": 0.2, "g": 0.8, "b": 0.2, "a": 1} } },
        { "type": "Button", "fields": { "targetGraphic": "Play" } },
        { "type": "LayoutElement", "fields": { "preferredHeight": 150 } } ],
      "children": [ { "name": "Label", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                               "sizeDelta": {"x": 0, "y": 0} } },
        { "type": "Text", "fields": { "text": "Play", "raycastTarget": false } } ] } ] },
    { "name": "Name", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": {"x": 400, "y": 100} } },
        { "type": "Image" },
        { "type": "InputField", "fields": { "characterLimit": 8 } },
        { "type": "LayoutElement", "fields": { "preferredHeight": 100 } } ] }
  ]
})";

// The driver is made from the world, so it must stay declared after it: members are initialised in
// the order they are declared.
struct MenuFixture {
    UiTest::UiWorld w;
    Engine::UiDriver driver{w.world};
    Engine::GameObject* menu = nullptr;
    // ASSERT macros return from the function and cannot be used in a constructor, so a failure is
    // recorded with EXPECT and the constructor leaves early with menu still null. That is why each
    // test asserts menu before using it.
    MenuFixture() {
        std::string error;
        auto tmpl =
            Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(w.world), kMenu,
                                              Engine::ObjectTemplate::Kind::Template, "Menu.json", error);
        EXPECT_TRUE(tmpl) << error;
        if (!tmpl) return;
        Engine::ObjectTemplate::BuildOptions options;
        options.parent = &w.canvas->transform();
        auto roots = tmpl->Build(w.world, options, error);
        EXPECT_EQ(roots.size(), 1u) << error;
        if (roots.empty()) return;
        menu = roots.front();
        w.world.ReleaseLifecycle(*menu);
        w.world.Step(1);
    }
};

TEST(UiDriver, ClicksATemplatedButtonByItsPathAndReadsTexts) {
    MenuFixture f;
    ASSERT_NE(f.menu, nullptr);
    auto* button = f.driver.Find("Canvas/Menu/Play")->GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    // The template gives the target graphic as the name "Play", which must resolve to the image on
    // the button's own object.
    EXPECT_EQ(button->targetGraphic(), f.driver.Find("Menu/Play")->GetComponent<Engine::Graphic>());
    int clicks = 0;
    button->Tie(button->onClick().Subscribe([&] { ++clicks; }));
    EXPECT_TRUE(f.driver.Click("Canvas/Menu/Play"));
    EXPECT_TRUE(f.driver.Click("Menu/Play/Label"))
        << "a path tail finds the object; the label lets the tap through to its button";
    EXPECT_EQ(clicks, 2);
    // The text comes back as it was set, mark-up included.
    EXPECT_EQ(f.driver.ReadText("Menu/Title"), "<b>Bowfolk</b>");
    // Play has no Text of its own; the words are read from its Label child.
    EXPECT_EQ(f.driver.ReadText("Menu/Play"), "Play");
    // The layout column centred the 150-high button under the title: 100 + 120 + 20 from the top.
    const auto centre = f.driver.ScreenCenter("Menu/Play");
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 540.0f, 0.01f);
    // Screen y counts up from the bottom, so the distance from the top is taken off 1920. The last
    // 75 is half the button's height, giving 1920 - 315 = 1605.
    EXPECT_NEAR(centre->y, 1920.0f - (100 + 120 + 20 + 75), 0.01f);

    ASSERT_TRUE(f.driver.Type("Menu/Name", "Robin Hood the Archer"));
    // The field's characterLimit of 8 cuts the typed name, and the space counts as one of the
    // eight.
    EXPECT_EQ(f.driver.ReadText("Menu/Name"), "Robin Ho");
}

// A path names an object from a root, or by a tail of its path that starts at a name and names
// one object only.
TEST(UiDriver, FindsObjectsByAPathTailThatStartsAtANameAndIsUnique) {
    MenuFixture f;
    ASSERT_NE(f.menu, nullptr);
    // A second "Label" elsewhere makes the bare name ambiguous.
    f.w.world.CreateGameObject("Label", &f.driver.Find("Menu/Name")->transform());
    struct Case {
        const char* path;
        const char* found;  // the object's full path, or null for none
    };
    const Case cases[] = {
        {"Canvas/Menu/Play/Label", "Canvas/Menu/Play/Label"},
        {"Menu/Play/Label", "Canvas/Menu/Play/Label"},
        {"Play/Label", "Canvas/Menu/Play/Label"},
        {"Name/Label", "Canvas/Menu/Name/Label"},
        {"Title", "Canvas/Menu/Title"},
        {"Label", nullptr},            // two objects
        {"lay/Label", nullptr},        // starts mid-name
        {"/Play/Label", nullptr},      // no empty name before "Play"
        {"X/Canvas/Menu/Play", nullptr},  // longer than the path
        {"Menu/Label", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        Engine::GameObject* go = f.driver.Find(c.path, false);
        // A null path means that nothing may match, so there is no object whose full path could be
        // compared.
        if (!c.found) {
            EXPECT_EQ(go, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(go, nullptr) << c.path;
        // Two objects are called "Label", so the full path is compared to show which one was
        // found.
        EXPECT_EQ(go->transform().GetPath(), c.found) << c.path;
    }
}

TEST(UiDriver, SaysWhyAClickCannotHappen) {
    MenuFixture f;
    ASSERT_NE(f.menu, nullptr);
    // Must exist before the first click, since the warnings checked below are the ones logged
    // while it listens.
    Engine::LogCapture log;
    EXPECT_FALSE(f.driver.Click("Menu/Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[UiDriver] No object at 'Menu/Missing' to click"));

    f.driver.Find("Menu/Play")->SetActive(false);
    EXPECT_FALSE(f.driver.Click("Menu/Play"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[UiDriver] 'Menu/Play' is inactive and cannot be clicked"));
    // Active again, so that the next refusal can only come from the blocker.
    f.driver.Find("Menu/Play")->SetActive(true);

    // A full-screen blocker on top takes the tap.
    auto& blocker = f.w.Box("Blocker", nullptr, {0, 0}, {1080, 1920});
    (void)blocker;
    // The blocker is a later sibling of the menu under the same canvas, so it lies in front, and
    // the warning names the object that would take the tap.
    EXPECT_FALSE(f.driver.Click("Menu/Play"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[UiDriver] A click on 'Menu/Play' lands on 'Canvas/Blocker'"));
    // A missing object gives a plain false.
    EXPECT_FALSE(f.driver.IsInteractable("Menu/Missing"));
    // The group sits on the menu, not the button: turning off interaction reaches everything below
    // it.
    f.menu->AddComponent<Engine::CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(f.driver.IsInteractable("Menu/Play"));
    // The two leading spaces are the indent of a child of the canvas. The brackets hold the corner
    // and the size, here the whole screen because the menu is stretched.
    EXPECT_NE(f.driver.DumpTree().find("  Menu [0,0 1080x1920]"), std::string::npos);
}

TEST(UiDriver, FieldsRoundTripThroughTheTemplateWriter) {
    MenuFixture f;
    ASSERT_NE(f.menu, nullptr);
    std::string error;
    // Written from the live objects, not copied from kMenu, so default values or field order in
    // the source document do not matter.
    const std::string first = Engine::WriteTemplate(*f.menu);
    auto again = Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(f.w.world), first,
                                                   Engine::ObjectTemplate::Kind::Template, "copy", error);
    ASSERT_TRUE(again) << error;
    Engine::ObjectTemplate::BuildOptions options;
    // The copy goes under the same canvas, next to the first menu, which stays alive.
    options.parent = &f.w.canvas->transform();
    auto roots = again->Build(f.w.world, options, error);
    ASSERT_EQ(roots.size(), 1u) << error;
    f.w.world.ReleaseLifecycle(*roots.front());
    // Comparing the texts covers every field the writer puts out without listing them here: a
    // written value that came back different from parsing or building would show.
    EXPECT_EQ(Engine::WriteTemplate(*roots.front()), first);
}

}  // namespace
