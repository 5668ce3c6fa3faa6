/*
 * Checks the two ways of opening windows: the CreateWindow and CloseWindow commands in signal
 * sequences, and the OpenWindowButton component on a clickable object. Both end up in the window
 * factory, whose openedWindows list the tests count. They differ on duplicates: the command skips
 * a window type that is already open, while the button opens another one at each click.
 */
#include "framework/ui/create_window.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/ui/close_window.h"
#include "framework/ui/open_window_button.h"
#include "tests/framework/ui/window_test_world.h"

namespace WindowTest {
namespace {

struct OpenTest {};
struct CloseTest {};

// A button that opens a TestWindow per click.
class OpenTestWindowButton final : public Thornvale::UI::Components::OpenWindowButton<TestWindow> {
    BOWFOLK_COMPONENT(OpenTestWindowButton)
};

TEST(WindowCommands, OpenOnlyWhenNoneIsOpenAndCloseEveryOne) {
    ToolkitWorld w;
    auto& container = w.context.container();
    container.signalBus().DeclareSignal<OpenTest>();
    container.signalBus().DeclareSignal<CloseTest>();
    Thornvale::Core::BindSignalToCommand<OpenTest>(container)
        .To<Thornvale::UI::Flow::Commands::CreateWindow<TestWindow>>()
        .To<Thornvale::UI::Flow::Commands::CreateWindow<TestPopup>>();
    Thornvale::Core::BindSignalToCommand<CloseTest>(container)
        .To<Thornvale::UI::Flow::Commands::CloseWindow<TestWindow>>();
    // Comes after both sequences are bound and before the first signal.
    container.CreateEagerInstances();

    container.signalBus().Fire<OpenTest>();
    EXPECT_EQ(w.factory().openedWindows().size(), 2u) << "the sequence went on past the first window";
    container.signalBus().Fire<OpenTest>();
    // Still two: on the second firing each step finds its own type open and opens nothing.
    EXPECT_EQ(w.factory().openedWindows().size(), 2u);

    // Opened straight from the factory, which brings the list to three. Closing TestWindow then
    // leaves just the popup, so it takes this special window along with the plain one.
    w.factory().CreateWindow<SpecialTestWindow>();
    container.signalBus().Fire<CloseTest>();
    ASSERT_EQ(w.factory().openedWindows().size(), 1u);
    EXPECT_NE(dynamic_cast<TestPopup*>(w.factory().openedWindows().front()), nullptr);
}

TEST(OpenWindowButton, OpensAWindowAtEveryClick) {
    ToolkitWorld w;
    auto* root = w.uiFactory().GetUIRoot(Thornvale::UI::UIRootType::Local);
    ASSERT_NE(root, nullptr);
    Engine::GameObjectOptions options;
    options.parent = root->windowsParent();
    // The object needs a RectTransform from the start, because the cast below relies on it.
    options.transform = std::make_unique<Engine::RectTransform>();
    // Holds back waking until the components are added and injected.
    options.deferLifecycle = true;
    auto* opener = w.world.CreateGameObject("Opener", std::move(options));
    auto& rect = static_cast<Engine::RectTransform&>(opener->transform());
    rect.SetAnchors({0, 0}, {0, 0});
    // Gives the button an area of 100 by 100, without which the simulated clicks would have
    // nothing to hit.
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({60, 60});
    opener->AddComponent<Engine::Image>();
    opener->AddComponent<Engine::Button>();
    opener->AddComponent<OpenTestWindowButton>();
    w.context.container().InjectGameObject(*opener);
    w.world.ReleaseLifecycle(*opener);

    EXPECT_TRUE(w.driver.Click("UIRootLocal/Windows/Opener"));
    // The opener has to remain clickable with the first window open, or this second click would
    // fail.
    EXPECT_TRUE(w.driver.Click("UIRootLocal/Windows/Opener"));
    EXPECT_EQ(w.factory().openedWindows().size(), 2u);
}

}  // namespace
}  // namespace WindowTest
