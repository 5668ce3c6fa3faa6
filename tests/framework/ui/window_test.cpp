/*
 * Takes a window from show through fade to close and destruction in a simulated world, checking
 * hook counts, raised events and the object's place in the scene. FadingWindow replaces the
 * default template, has the factory create the window and then attaches its listeners. Its tests
 * end the fades by hand, so the state between a fade's start and end can be inspected. The last
 * test adds the component to a plain object instead, without the factory.
 */
#include "framework/ui/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/framework/ui/window_test_world.h"

namespace WindowTest {
namespace {

using Thornvale::UI::Window;

// What the window raised; outlives the world, whose teardown may still raise something.
struct EventLog {
    std::vector<std::string> events;
};

// A TestWindow template whose fades the test ends itself.
struct FadingWindow : EventLog, ToolkitWorld {
    TestWindow* window = nullptr;
    ManualFader* fader = nullptr;

    FadingWindow() {
        // Written before CreateWindow, in place of the template ToolkitWorld stored under the same
        // name. The trailing comma is needed because the window's own component follows in the
        // array.
        Write("UI/TestWindow", WindowTemplate("TestWindow", "{}", R"({ "type": "ManualFader" }, )"));
        window = factory().CreateWindow<TestWindow>();
        // On failure both pointers stay null, and the ASSERT_NE at the top of each test stops it
        // there.
        if (!window) return;
        fader = window->gameObject().GetComponent<ManualFader>();
        Listen(window->Opening(), "opening");
        Listen(window->Opened(), "opened");
        Listen(window->Closing(), "closing");
        Listen(window->Closed(), "closed");
    }
    void Listen(Engine::Event<>& event, std::string name) {
        window->Tie(event.Subscribe([this, name] { events.push_back(name); }));
    }
};

TEST(Window, OpensWhenItsFadeInEndsAndIgnoresAShowWhileOpening) {
    FadingWindow f;
    ASSERT_NE(f.window, nullptr);
    ASSERT_NE(f.fader, nullptr);
    EXPECT_EQ(f.window->fader(), f.fader) << "the template's own fader is used";
    EXPECT_TRUE(f.window->isOpening());
    EXPECT_EQ(f.window->openedHooks, 0);

    f.window->Show();  // still opening: nothing happens
    f.fader->FinishIn();
    EXPECT_FALSE(f.window->isOpening());
    EXPECT_EQ(f.window->openedHooks, 1);
    EXPECT_EQ(f.events, (std::vector<std::string>{"opened"}))
        << "opening was raised before the test listened";
}

TEST(Window, LeavesTheOpenListAtOnceAndItsObjectWhenTheFadeOutEnds) {
    FadingWindow f;
    ASSERT_NE(f.fader, nullptr);
    f.fader->FinishIn();
    f.window->Close();
    f.window->Close();  // closing already: nothing more
    EXPECT_TRUE(f.window->isClosing());
    EXPECT_EQ(f.window->beforeClosingHooks, 1);
    EXPECT_TRUE(f.factory().openedWindows().empty());
    // Passing frames must not end the fade; FinishOut does that below.
    f.world.Step(3);
    EXPECT_TRUE(f.driver.Exists("UIRootLocal/Windows/TestWindow")) << "still fading out";

    f.fader->FinishOut();
    EXPECT_EQ(f.events, (std::vector<std::string>{"opened", "closing", "closed"}));
    f.world.Step(1);
    EXPECT_FALSE(f.driver.Exists("UIRootLocal/Windows/TestWindow"));
}

TEST(Window, AClosingWindowDestroyedBeforeItsFadeEndsRaisesNothingMore) {
    FadingWindow f;
    ASSERT_NE(f.fader, nullptr);
    f.window->Close();
    // Copied out first, since the fader sits on the object destroyed next.
    auto fadeOut = f.fader->pendingOut;
    Engine::Destroy(&f.window->gameObject());
    f.world.Step(1);
    fadeOut();  // a fade that outlived its window
    EXPECT_EQ(f.events, (std::vector<std::string>{"closing"}));
}

TEST(Window, ShowActivatesAnInactiveWindowAndTakesItsFaderThen) {
    ToolkitWorld w;
    Engine::GameObjectOptions options;
    options.active = false;
    auto* object = w.world.CreateGameObject("Loose", std::move(options));
    auto* window = object->AddComponent<TestWindow>();
    EXPECT_EQ(window->fader(), nullptr);
    window->Show();
    EXPECT_TRUE(object->activeSelf());
    ASSERT_NE(window->fader(), nullptr);
    // No frame has passed and no ManualFader was added, so this fade in has to finish within Show
    // itself.
    EXPECT_EQ(window->openedHooks, 1);
    window->Close();
    window->Show();  // a closing window stays closing
    EXPECT_TRUE(window->isClosing());
}

}  // namespace
}  // namespace WindowTest
