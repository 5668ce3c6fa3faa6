/*
 * Tests how windows are created, listed, announced and closed by the window factory. CreateWindow
 * finds or makes a UIRoot of the asked type, instantiates the window's template under it, adds a
 * background where one is wanted, and then announces the window before listing it as open. Each
 * test builds its own ToolkitWorld, whose template folder it may edit to provoke a failure.
 * Destruction is deferred, so tests step the world before checking that objects have gone.
 */
#include "framework/ui/ui_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/di/signal_bus.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/boot/module_catalog.h"
#include "framework/ui/ui_background.h"
#include "framework/ui/window_signals.h"
#include "framework/ui/window_template_cache.h"
#include "tests/framework/ui/window_test_world.h"

namespace WindowTest {
namespace {

using Engine::LogLevel;
using Thornvale::UI::UIRoot;
using Thornvale::UI::UIRootType;
using Thornvale::UI::Window;
using Thornvale::UI::WindowClosing;
using Thornvale::UI::WindowCreating;
using Thornvale::UI::Components::UIBackground;

// The two handlers write into one list, which fixes the order between the channels: the bus signal
// first, the factory's own event second. Both run inside CreateWindow, so all their checks are
// done by the time it returns.
TEST(UIFactory, MakesTheDefaultLocalRootAndShowsTheWindowBeforeAnnouncingIt) {
    ToolkitWorld w;
    auto& factory = w.factory();
    auto& bus = w.context.container().signalBus();
    std::vector<std::string> heard;
    auto creating = bus.Subscribe<WindowCreating>([&](const WindowCreating& s) {
        TestWindow* typed = nullptr;
        Window* exact = nullptr;
        EXPECT_TRUE(s.TryGet(typed));
        EXPECT_TRUE(s.TryGet(exact, typeid(TestWindow)));
        // TryGet with a typeid matches the concrete class alone: a TestWindow is refused when
        // asked for as Window, though it derives from it.
        EXPECT_FALSE(s.TryGet(exact, typeid(Window))) << "the exact type only";
        // Shown already (the default fader is immediate), not yet among the open windows.
        EXPECT_EQ(typed->openedHooks, 1);
        EXPECT_FALSE(typed->isOpening());
        EXPECT_TRUE(factory.openedWindows().empty());
        heard.push_back("signal");
    });
    auto event = factory.CreatingEvent().Subscribe([&](Window& window) {
        EXPECT_TRUE(factory.openedWindows().empty());
        EXPECT_NE(dynamic_cast<TestWindow*>(&window), nullptr);
        heard.push_back("event");
    });

    auto* window = factory.CreateWindow<TestWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"signal", "event"}));
    EXPECT_EQ(w.PathOf(*window), "UIRootLocal/Windows/TestWindow");
    EXPECT_EQ(factory.openedWindows(), (std::vector<Window*>{window}));
    EXPECT_NE(window->gameObject().GetComponent<Thornvale::UI::Fader::DefaultFader>(), nullptr);
    EXPECT_EQ(window->fader(), window->gameObject().GetComponent<Thornvale::UI::Fader::UIFader>());

    // The next window reuses the root and the cached template.
    creating.Reset();
    // Both handlers expect the list of open windows to be empty. The first window is in it from
    // now on, so they have to be gone before the second CreateWindow.
    event.Reset();
    auto* second = factory.CreateWindow<TestWindow>();
    ASSERT_NE(second, nullptr);
    // A shared parent, a single UIRoot and a single cached template show that the second call
    // built nothing anew except the window itself.
    EXPECT_EQ(window->transform().parent(), second->transform().parent());
    EXPECT_EQ(w.world.FindObjectsOfType<UIRoot>().size(), 1u);
    EXPECT_EQ(w.world.GetOrCreateSystem<Thornvale::UI::WindowTemplateCache>().size(), 1u);
    EXPECT_EQ(factory.openedWindows(), (std::vector<Window*>{window, second}));
}

TEST(UIFactory, PutsPopUpsUnderThePopUpParentAndPrefersARootAlreadyInTheScene) {
    ToolkitWorld w;
    auto* mine = w.world.CreateGameObject("MyRoot");
    auto* windows = w.world.CreateGameObject("MyWindows", &mine->transform());
    auto* popUps = w.world.CreateGameObject("MyPopUps", &mine->transform());
    auto* root = mine->AddComponent<UIRoot>();
    // The two parents are set by hand and carry names of their own, so the paths below prove that
    // the factory goes by these references and not by the object names of the default root.
    root->SetWindowsParent(&windows->transform());
    root->SetPopUpsParent(&popUps->transform());

    auto* popup = w.factory().CreateWindow<TestPopup>();
    auto* window = w.factory().CreateWindow<TestWindow>();
    ASSERT_TRUE(popup && window);
    EXPECT_EQ(w.PathOf(*popup), "MyRoot/MyPopUps/TestPopup");
    EXPECT_EQ(w.PathOf(*window), "MyRoot/MyWindows/TestWindow");
    // A root found in the scene keeps the default one from being made at all.
    EXPECT_FALSE(w.driver.Exists("UIRootLocal"));
}

TEST(UIFactory, ABackgroundSitsBehindItsWindowAndClosesItOnTheFirstClickOnly) {
    ToolkitWorld w;
    auto& bus = w.context.container().signalBus();
    int closingSignals = 0;
    auto closing = bus.Subscribe<WindowClosing>([&] { ++closingSignals; });

    // The second argument asks for a background for this one window. BackdropWindow below gets one
    // without the argument.
    auto* plain = w.factory().CreateWindow<TestWindow>(UIRootType::Local, true);
    auto* window = w.factory().CreateWindow<BackdropWindow>();
    ASSERT_TRUE(plain && window);
    auto* parent = window->transform().parent();
    // Two windows with a background each give four siblings: background, plain, background,
    // window. Later siblings are drawn on top, so each background covers what was opened before
    // its window but not the window itself.
    ASSERT_EQ(parent->childCount(), 4);
    // Each background directly behind its window.
    EXPECT_NE(parent->GetChild(0)->gameObject().GetComponent<UIBackground>(), nullptr);
    EXPECT_EQ(parent->GetChild(1), &plain->transform());
    auto* background = parent->GetChild(2)->gameObject().GetComponent<UIBackground>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(parent->GetChild(3), &window->transform());
    // An empty ClickAction means that a click on this background is swallowed without closing
    // anything.
    EXPECT_FALSE(parent->GetChild(0)->gameObject().GetComponent<UIBackground>()->ClickAction)
        << "the plain window did not ask to be closed by its background";

    int closings = 0;
    window->Tie(window->Closing().Subscribe([&] { ++closings; }));
    // A double tap on a corner of the screen, which the newest background covers.
    Engine::Ref<UIBackground> alive(background);
    auto& input = w.world.GetOrCreateSystem<Engine::Input>();
    // Both taps are queued before the single Step, so no frame boundary separates them. The second
    // one must neither close the window again, which would make the counters 2, nor reach through
    // and close the plain window.
    for (int tap = 0; tap < 2; ++tap) {
        input.QueuePointerDown({20, 20});
        input.QueuePointerUp({20, 20});
    }
    w.world.Step(1);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(closingSignals, 1);
    EXPECT_EQ(w.factory().openedWindows(), (std::vector<Window*>{plain}));
    // The reference turns false once the background has been destroyed. The raw pointer must not
    // be used from here on.
    EXPECT_FALSE(alive);
    EXPECT_FALSE(w.driver.Exists("UIRootLocal/Windows/BackdropWindow"));
    // Of the four children, the window and its background are gone; the plain window and its own
    // background keep their order.
    EXPECT_EQ(parent->childCount(), 2) << "the window's background went with it";
    EXPECT_EQ(parent->GetChild(1), &plain->transform());
}

TEST(UIFactory, AMissingOrWrongTemplateMakesNothingAndIsLookedUpAgainNextTime) {
    ToolkitWorld w;
    auto& bus = w.context.container().signalBus();
    int creatingSignals = 0;
    auto creating = bus.Subscribe<WindowCreating>([&] { ++creatingSignals; });
    Engine::LogCapture log;

    // The template exists under the right key but carries a TestWindow, the base class of
    // SpecialTestWindow. A base instance cannot stand in for the derived type, so this counts as
    // having no prefab, just like the deleted file below.
    w.Write("UI/SpecialTestWindow", WindowTemplate("TestWindow"));
    EXPECT_EQ(w.factory().CreateWindow<SpecialTestWindow>(), nullptr);
    std::filesystem::remove(w.dir / "UI/TestPopup.json");
    EXPECT_EQ(w.factory().CreateWindow<TestPopup>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[UIFactory] There`s no prefab for SpecialTestWindow"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[UIFactory] There`s no prefab for TestPopup"));
    EXPECT_EQ(creatingSignals, 0);
    EXPECT_TRUE(w.factory().openedWindows().empty());
    // Gives anything instantiated from the unsuitable template a frame to be destroyed before the
    // search for leftovers.
    w.world.Step(1);
    EXPECT_TRUE(w.world.FindObjectsOfType<Window>(true).empty());

    w.Write("UI/SpecialTestWindow", WindowTemplate("SpecialTestWindow"));
    // The same key failed above and works now that its file is right, so a failure is not
    // remembered. The signal count goes from 0 to 1 because only this attempt gets as far as
    // announcing a window.
    EXPECT_NE(w.factory().CreateWindow<SpecialTestWindow>(), nullptr);
    EXPECT_EQ(creatingSignals, 1);
}

// Lookups and closing by type accept derived classes: TestWindow covers SpecialTestWindow but not
// TestPopup. Lookups run oldest first, closing runs newest first.
TEST(UIFactory, ClosingByABaseClassClosesEveryKindNewestFirst) {
    ToolkitWorld w;
    auto& factory = w.factory();
    std::vector<Window*> order;
    auto closing = factory.ClosingEvent().Subscribe([&](Window& window) { order.push_back(&window); });

    std::vector<TestWindow*> none;
    EXPECT_FALSE(factory.TryGetOpenedWindows(none));
    EXPECT_TRUE(none.empty());

    auto* first = factory.CreateWindow<TestWindow>();
    auto* popup = factory.CreateWindow<TestPopup>();
    auto* special = factory.CreateWindow<SpecialTestWindow>();
    ASSERT_TRUE(first && popup && special);
    TestWindow* found = nullptr;
    EXPECT_TRUE(factory.TryGetOpenedWindow(found));
    // With several matches the single lookup gives the one opened first.
    EXPECT_EQ(found, first);
    std::vector<TestWindow*> all;
    EXPECT_TRUE(factory.TryGetOpenedWindows(all));
    EXPECT_EQ(all, (std::vector<TestWindow*>{first, special}));

    factory.CloseWindow<TestWindow>();
    // Opened as first, popup, special; closed as special, first. The popup in between is skipped
    // and stays open.
    EXPECT_EQ(order, (std::vector<Window*>{special, first}));
    EXPECT_EQ(factory.openedWindows(), (std::vector<Window*>{popup}));
    EXPECT_FALSE(factory.TryGetOpenedWindow(found));
    // A failed lookup also clears the output pointer, so the caller is not left holding the window
    // found earlier.
    EXPECT_EQ(found, nullptr);
}

TEST(UIFactory, AWindowDestroyedWithoutCloseStillLeavesTheListAndIsAnnounced) {
    ToolkitWorld w;
    int closingSignals = 0;
    auto closing = w.context.container().signalBus().Subscribe<WindowClosing>([&](const WindowClosing& s) {
        EXPECT_NE(s.window(), nullptr);
        ++closingSignals;
    });
    auto* window = w.factory().CreateWindow<TestWindow>(UIRootType::Local, true);
    ASSERT_NE(window, nullptr);
    int closings = 0, closeds = 0;
    window->Tie(window->Closing().Subscribe([&] { ++closings; }));
    window->Tie(window->Closed().Subscribe([&] { ++closeds; }));

    // Destroys the object directly instead of closing the window. The factory still has to raise
    // Closing, Closed and the bus signal once each, or the dead window would stay in its list.
    Engine::Destroy(&window->gameObject());
    w.world.Step(1);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(closeds, 1);
    EXPECT_EQ(closingSignals, 1);
    EXPECT_TRUE(w.factory().openedWindows().empty());
    // The background is looked for only after one more frame, as its removal follows from that of
    // the window.
    w.world.Step(1);
    EXPECT_TRUE(w.world.FindObjectsOfType<UIBackground>(true).empty()) << "its background went too";
}

TEST(UIFactory, AGlobalRootOutlivesItsSceneAndDeadRootsAreReplaced) {
    ToolkitWorld w;
    auto& factory = w.factory();
    auto* global = factory.CreateWindow<TestWindow>(UIRootType::Global);
    auto* local = factory.CreateWindow<TestWindow>(UIRootType::Local);
    ASSERT_TRUE(global && local);
    UIRoot* globalRoot = w.uiFactory().GetUIRoot(UIRootType::Global);
    EXPECT_EQ(globalRoot->gameObject().scene(), &w.world.dontDestroyOnLoadScene());

    // The scene changes: its local root goes, the global one stays.
    Engine::Scene& old = w.world.activeScene();
    w.world.SetActiveScene(w.world.CreateScene("Next", 2));
    w.world.UnloadScene(old);
    EXPECT_TRUE(w.driver.Exists("UIRootGlobal/Windows/TestWindow"));
    // The local window lived under the root of the unloaded scene and went with it, so neither
    // local pointer may be used any more. The global root sits in the scene that survives loading.
    EXPECT_FALSE(w.driver.Exists("UIRootLocal"));

    auto* again = factory.CreateWindow<TestWindow>(UIRootType::Local);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().transform().root().gameObject().scene(), &w.world.activeScene());
    EXPECT_EQ(w.uiFactory().GetUIRoot(UIRootType::Global), globalRoot);
    // Two roots: the global one and the new local one. A count of 3 would mean that the entry of
    // the destroyed root was still held.
    EXPECT_EQ(w.uiFactory().uiRoots().size(), 2u) << "the dead local root was dropped when the new one came";
}

TEST(UIFactory, ACameraRootDrawsInFrontOfTheMainCamera) {
    ToolkitWorld w;
    auto* cameraObject = w.world.CreateGameObject("Main Camera");
    // The tag marks this camera as the main one, which is what the canvas of a Camera root is
    // expected to be bound to.
    cameraObject->SetTag(Engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<Engine::Camera>();

    auto* window = w.factory().CreateWindow<TestWindow>(UIRootType::Camera);
    ASSERT_NE(window, nullptr);
    auto* canvas = window->transform().root().gameObject().GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), camera);
}

TEST(UIFactory, WithoutARootOfTheTypeNothingIsMade) {
    ToolkitWorld w;
    // No scene holds a Camera root and its default template is removed, so both sources fail. The
    // factory gives up with an error and does not fall back to a root of another type.
    std::filesystem::remove(w.dir / "UIDefault/UIRootCamera.json");
    Engine::LogCapture log;
    EXPECT_EQ(w.factory().CreateWindow<TestWindow>(UIRootType::Camera), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[UIFactory] There is no UIRoot of type Camera in the scenes or in UIDefault"));
    EXPECT_TRUE(w.world.FindObjectsOfType<Window>(true).empty());
}

TEST(UIFactory, WithoutABackgroundTemplateTheWindowIsNotMade) {
    ToolkitWorld w;
    std::filesystem::remove(w.dir / "UIDefault/UIBackground.json");
    Engine::LogCapture log;
    // A window that needs a background is refused outright when none can be made, and is never
    // shown without it.
    EXPECT_EQ(w.factory().CreateWindow<BackdropWindow>(), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[UIFactory] There is no UIBackground template in UI or UIDefault"));
    EXPECT_TRUE(w.world.FindObjectsOfType<Window>(true).empty());
    EXPECT_TRUE(w.factory().openedWindows().empty());

    // The project's own background wins over the default one.
    w.Write("UI/UIBackground", R"({ "name": "ProjectBackground", "components": [
        { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" }, { "type": "UIBackground" } ] })");
    // The template written after the failure is picked up, so the missing background was not
    // remembered either. The background object bears the name given in its template, which the
    // path below relies on.
    auto* window = w.factory().CreateWindow<BackdropWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(w.driver.Exists("UIRootLocal/Windows/ProjectBackground"));
}

TEST(WindowToolkitRegistration, RegistersTheModuleOnce) {
    Thornvale::Core::ModuleCatalog catalog;
    Bowfolk::RegisterWindowToolkitModules(catalog);
    // The second call must add nothing: the loop counts entries by name and expects 1, where a
    // plain append would give 2.
    Bowfolk::RegisterWindowToolkitModules(catalog);
    int found = 0;
    for (const auto* entry : catalog.Entries())
        if (entry->name == "Thornvale::UI::UIInstaller") {
            ++found;
            EXPECT_EQ(entry->discoveryOrder, Thornvale::Core::ModuleOrder::UIInstaller);
        }
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace WindowTest
