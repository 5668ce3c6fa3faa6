/*
 * Exercises the screen controller as a whole: switching, adding and closing screens, the shared
 * nodes drawn above them, the upper screen, the input block, the internet checks and the template
 * cache. Openings are tasks that finish over later frames, so the tests start them, step or await
 * the world, and then compare the open list, the object tree and the recorded events. The fixture
 * writes templates into the test assets and registers its own types before Open creates the
 * controller. Several tests start a second operation before the first has ended, because the order
 * in which they finish is what they check.
 */
#include "framework/ui/ui_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/routines/task.h"
#include "framework/ui/no_internet_popup.h"
#include "framework/ui/ui_menu_screen.h"
#include "tests/framework/ui/screen_test_world.h"

namespace UIControllerTest {

using ScreenTest::ClosablePopup;
using ScreenTest::OtherScreen;
using ScreenTest::PlainScreen;
using ScreenTest::SlowScreen;
using Thornvale::UI::NoInternetPopup;
using Thornvale::UI::UIMenuScreen;
using Thornvale::UI::UINode;
using Thornvale::UI::UIScreen;

// Adds nothing to UIScreen, but as a type of its own it gets its own template and name, so it can
// be told apart in the event list.
class HookedScreen : public UIScreen {
    BOWFOLK_COMPONENT(HookedScreen)
};

// A node that lets a test act at the moment the controller first hands it to a screen.
class HookNode : public UINode {
    BOWFOLK_COMPONENT(HookNode)

public:
    // Static because the controller makes the node from a template, so a test has no instance to
    // set it on. It outlives each test, so the fixture has to clear it.
    static inline std::function<void()> onInitialize;
    void Initialize() override {
        // An empty function would throw when called, and most tests leave it empty.
        if (onInitialize) onInitialize();
    }
};

struct UIControllerFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    Thornvale::UI::UIController* c = nullptr;
    std::vector<std::string> events;

    UIControllerFixture() {
        // The templates below name these two types, so the world's registry has to know them
        // before such a template is read.
        Engine::ComponentRegistry::Of(w.world).Register<HookNode>();
        Engine::ComponentRegistry::Of(w.world).Register<HookedScreen>();
        w.Write("SlingshotCoins", R"({ "name": "SlingshotCoins", "components": [
            { "type": "RectTransform" }, { "type": "HookNode", "fields": { "id": "SlingshotCoins" } } ] })");
        // Asking for the hooked node makes the controller run the hook in the middle of opening
        // this screen.
        w.Write("HookedScreen",
                ScreenTest::ScreenTemplate("HookedScreen", "HookedScreen", {"SlingshotCoins"}));
        w.Write("NeedsMissingNode",
                ScreenTest::ScreenTemplate("NeedsMissingNode", "PlainScreen", {"SlingshotTickets"}));
        // The game ships a tickets node; this world's copy of it does not read.
        w.Write("UI/Nodes/SlingshotTickets", "{ \"name\": ");
    }
    // The hook captures a test's locals by reference, so it must not survive into the next test.
    ~UIControllerFixture() override { HookNode::onInitialize = nullptr; }

    void Open() {
        c = &w.Open();
        // Both handlers write into one list, so a test can compare the order of creating and
        // closing across different screens.
        c->Tie(c->CreatingEvent().Subscribe(
            [this](UIScreen* s) { events.push_back("creating " + s->gameObject().name()); }));
        c->Tie(c->ClosingEvent().Subscribe(
            [this](UIScreen* s) { events.push_back("closing " + s->gameObject().name()); }));
    }
    // Returns names in the order of the controller's open list, oldest first; the upper screen is
    // not among them.
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        for (UIScreen* s : c->ActiveScreens()) names.push_back(s->gameObject().name());
        return names;
    }
};

TEST_F(UIControllerFixture, ALaterSwitchMakesAnEarlierOneReturnNothingAndCreateNothing) {
    Open();
    // Both switches start before a single frame has passed, so the second overtakes the first
    // while its template is still loading.
    Engine::Task<PlainScreen*> first = c->SwitchScreenToAsync<PlainScreen>();
    Engine::Task<OtherScreen*> second = c->SwitchScreenToAsync<OtherScreen>();
    ASSERT_TRUE(w.Await(second));
    // Being overtaken is an ordinary end: the task succeeds with a null result, and callers have
    // to check for that.
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result(), nullptr);
    ASSERT_NE(second.Result(), nullptr);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"OtherScreen"}));
    // No event names PlainScreen, which shows that the overtaken switch never got as far as making
    // it.
    EXPECT_EQ(events, (std::vector<std::string>{"creating OtherScreen"}));
    w.world.Step(1);
    EXPECT_EQ(w.ScreenStack(), (std::vector<std::string>{"OtherScreen"}));
}

TEST_F(UIControllerFixture, AStaleSwitchClosesTheScreenItHadAlreadyMade) {
    Open();
    // Declared ahead of the hook, which fills it in from inside the first switch.
    Engine::Task<OtherScreen*> second;
    // The second switch starts while the first one places its screen's node.
    HookNode::onInitialize = [&] {
        HookNode::onInitialize = nullptr;
        second = c->SwitchScreenToAsync<OtherScreen>();
    };
    Engine::Task<HookedScreen*> first = c->SwitchScreenToAsync<HookedScreen>();
    ASSERT_TRUE(w.Await(first));
    ASSERT_TRUE(w.Await(second));
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_NE(second.Result(), nullptr);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"OtherScreen"}));
    // The first screen existed already, so it is closed again, but it was overtaken before its
    // creating event; hence a closing with no creating before it.
    EXPECT_EQ(events, (std::vector<std::string>{"closing HookedScreen", "creating OtherScreen"}));
}

TEST_F(UIControllerFixture, AnAddDuringASwitchIsNotAffectedByTheSwitchVersion) {
    Open();
    // This popup is open before the switch begins, so it is the one the switch has to close.
    Engine::Task<ClosablePopup*> before = c->AddScreenAsync<ClosablePopup>();
    ASSERT_TRUE(w.Await(before));
    Engine::Task<PlainScreen*> switched = c->SwitchScreenToAsync<PlainScreen>();
    // Starts while the switch is still running. An add neither cancels the switch nor is closed by
    // it.
    Engine::Task<OtherScreen*> added = c->AddScreenAsync<OtherScreen>();
    ASSERT_TRUE(w.Await(added));
    ASSERT_TRUE(w.Await(switched));
    EXPECT_NE(switched.Result(), nullptr);
    EXPECT_NE(added.Result(), nullptr);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"PlainScreen", "OtherScreen"}))
        << "the switch closed only what was open when it began";
    // The old popup closes before the new screen announces itself, and the added screen comes
    // last.
    EXPECT_EQ(events, (std::vector<std::string>{"creating ClosablePopup", "closing ClosablePopup",
                                                "creating PlainScreen", "creating OtherScreen"}));
}

TEST_F(UIControllerFixture, ASwitchLeavesTheUpperScreenOpen) {
    Open();
    Engine::Task<ClosablePopup*> upper = c->AddUpperScreenAsync<ClosablePopup>();
    ASSERT_TRUE(w.Await(upper));
    ASSERT_NE(upper.Result(), nullptr);
    EXPECT_EQ(c->upperScreen(), upper.Result());
    EXPECT_EQ(c->ActiveScreensCount(), 0) << "the upper screen is not in the open list";
    EXPECT_TRUE(w.driver.Exists("ScreenCanvas/Upper/ClosablePopup"));
    Engine::Task<PlainScreen*> switched = c->SwitchScreenToAsync<PlainScreen>();
    ASSERT_TRUE(w.Await(switched));
    // The switch replaced the ordinary screens and left this one alone, since it is held apart
    // from the open list.
    EXPECT_EQ(c->upperScreen(), upper.Result());
    EXPECT_EQ(events, (std::vector<std::string>{"creating PlainScreen"}))
        << "the upper screen raises no creating";
    // Close(true) ends the close at once, so the upper place is free without another step.
    upper.Result()->Close(true);
    EXPECT_EQ(c->upperScreen(), nullptr);
}

TEST_F(UIControllerFixture, ClosingByTypeRaisesTheClosingEventAtOnceAndAgainWhenTheCloseEnds) {
    Open();
    // With no such screen open, the call reports false.
    EXPECT_FALSE(c->TryCloseScreenByType<SlowScreen>());
    Engine::Task<SlowScreen*> slow = c->AddScreenAsync<SlowScreen>();
    Engine::Task<SlowScreen*> second = c->AddScreenAsync<SlowScreen>();
    ASSERT_TRUE(w.Await(second));
    // Drops the creating events of the two openings, so the comparisons below hold closings alone.
    events.clear();
    EXPECT_TRUE(c->TryCloseScreenByType<SlowScreen>());
    EXPECT_EQ(events, (std::vector<std::string>{"closing SlowScreen"}));
    EXPECT_TRUE(slow.Result()->IsClosing()) << "the oldest one";
    EXPECT_FALSE(second.Result()->IsClosing());
    // About 1.17 s, enough for the slow close to end and raise its second closing event.
    w.world.Step(70);
    EXPECT_EQ(events, (std::vector<std::string>{"closing SlowScreen", "closing SlowScreen"}));
    // One screen was closed by the call; the second SlowScreen is still open.
    EXPECT_EQ(c->ActiveScreensCount(), 1);
}

TEST_F(UIControllerFixture, NodesAreMadeOnceDrawnDirectlyAboveTheirScreenAndHiddenWhenNoScreenWantsThem) {
    // The amounts are in the wallet before the nodes are made, so the labels show them from the
    // start.
    w.wallet->amounts["Gold"] = 120;
    w.wallet->amounts["Gem"] = 7;
    Open();
    Engine::Task<UIMenuScreen*> menu = c->SwitchScreenToAsync<UIMenuScreen>();
    ASSERT_TRUE(w.Await(menu));
    ASSERT_NE(menu.Result(), nullptr);
    // The tab bar is listed last, so it ends nearest to the screen.
    EXPECT_EQ(w.ScreenStack(), (std::vector<std::string>{"UIMenuScreen", "MainPanel", "Gem", "Gold"}));
    EXPECT_EQ(w.driver.ReadText("Screens/Gold/Value"), "120");
    EXPECT_EQ(w.driver.ReadText("Screens/Gem/Value"), "7");
    // Kept to compare with the node found after the menu has been closed and opened again.
    UINode* gold = c->GetNodeByID(Thornvale::UI::UINodeId::Gold);
    ASSERT_NE(gold, nullptr);

    Engine::Task<PlainScreen*> plain = c->SwitchScreenToAsync<PlainScreen>();
    ASSERT_TRUE(w.Await(plain));
    w.world.Step(1);
    // The menu is gone but its nodes remain, hidden and behind the new screen, ready for the next
    // screen that wants them.
    EXPECT_EQ(w.ScreenStack(),
              (std::vector<std::string>{"MainPanel (hidden)", "Gem (hidden)", "Gold (hidden)", "PlainScreen"}));

    Engine::Task<UIMenuScreen*> again = c->AddScreenAsync<UIMenuScreen>();
    ASSERT_TRUE(w.Await(again));
    EXPECT_EQ(c->GetNodeByID(Thornvale::UI::UINodeId::Gold), gold) << "made once, then reused";
    // The three nodes have moved from behind PlainScreen to directly above the new menu.
    EXPECT_EQ(w.ScreenStack(), (std::vector<std::string>{"PlainScreen", "UIMenuScreen", "MainPanel", "Gem", "Gold"}));
    // Still three after the second opening, so no copies were made.
    EXPECT_EQ(c->nodes().size(), 3u);
}

// When the top screen closes, the nodes follow the screen now on top (the one below it), not the
// first screen of the stack: a node that all three screens want goes back to right above the middle
// one. Both ways a screen joins the stack close the same way.
TEST_F(UIControllerFixture, AfterAScreenClosesTheNodesFollowTheNewTopScreen) {
    // Gives all three screens a wish for the same Gold node, so its place in the stack depends on
    // which screen the controller follows.
    for (const char* type : {"PlainScreen", "OtherScreen", "ClosablePopup"})
        w.Write(type, ScreenTest::ScreenTemplate(type, type, {"Gold"}));
    std::string error;
    auto held =
        Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(w.world),
                                          ScreenTest::ScreenTemplate("Held", "ClosablePopup", {"Gold"}),
                                          Engine::ObjectTemplate::Kind::Template, "Held", error);
    ASSERT_TRUE(held) << error;
    Open();
    Engine::Task<PlainScreen*> bottom = c->SwitchScreenToAsync<PlainScreen>();
    ASSERT_TRUE(w.Await(bottom));
    Engine::Task<OtherScreen*> middle = c->AddScreenAsync<OtherScreen>();
    ASSERT_TRUE(w.Await(middle));
    // Both rounds use the same two lower screens and differ in how the top one is made: through
    // the cache, or directly from a template the test holds.
    for (const bool fromHeldTemplate : {false, true}) {
        SCOPED_TRACE(fromHeldTemplate ? "a screen from a held template" : "a screen from the cache");
        ClosablePopup* top = nullptr;
        if (fromHeldTemplate) {
            top = c->AddScreen<ClosablePopup>(held.get());
        } else {
            Engine::Task<ClosablePopup*> opening = c->AddScreenAsync<ClosablePopup>();
            ASSERT_TRUE(w.Await(opening));
            top = opening.Result();
        }
        ASSERT_NE(top, nullptr);
        w.world.Step(1);
        // Read from the object because it differs by round: ClosablePopup from the cache, Held
        // from the held template. It is copied before the screen closes.
        const std::string topName = top->gameObject().name();
        std::vector<std::string> visible;
        auto visibleStack = [&] {
            visible.clear();
            // Hidden entries are left out, so the comparison covers what is actually shown.
            for (const std::string& name : w.ScreenStack())
                if (name.find("(hidden)") == std::string::npos) visible.push_back(name);
            return visible;
        };
        EXPECT_EQ(visibleStack(), (std::vector<std::string>{"PlainScreen", "OtherScreen", topName, "Gold"}));
        top->Close(true);
        w.world.Step(2);
        // An assertion that stops the test, since the next round needs exactly these two screens
        // below its own.
        ASSERT_EQ(OpenNames(), (std::vector<std::string>{"PlainScreen", "OtherScreen"}));
        // Gold has to end above OtherScreen. Following the first screen instead would give
        // PlainScreen, Gold, OtherScreen.
        EXPECT_EQ(visibleStack(), (std::vector<std::string>{"PlainScreen", "OtherScreen", "Gold"}));
    }
}

TEST_F(UIControllerFixture, ASecondNodeWithATakenIdIsHiddenAndReported) {
    // Replaces the canvas with one that already contains nodes, two of them under the same id and
    // one inactive.
    w.Write("UI/ScreenCanvas", R"({ "name": "ScreenCanvas", "components": [
        { "type": "Canvas" },
        { "type": "UIController", "fields": { "screenParent": "Screens", "nodesParent": "Screens" } } ],
      "children": [ { "name": "Screens", "children": [
        { "name": "GoldA", "components": [ { "type": "UINode", "fields": { "id": "Gold" } } ] },
        { "name": "GoldB", "components": [ { "type": "UINode", "fields": { "id": "Gold" } } ] },
        { "name": "Panel", "active": false, "components": [ { "type": "UINode", "fields": { "id": "MainPanel" } } ] }
      ] } ] })");
    // Has to exist before Open, because the duplicate is reported while the controller starts.
    Engine::LogCapture log;
    Open();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Multiple UI nodes use id Gold. Keeping GoldA and disabling GoldB."));
    // The two are GoldA and the inactive Panel; GoldB is not registered.
    EXPECT_EQ(c->nodes().size(), 2u) << "inactive nodes register too";
    EXPECT_EQ(c->GetNodeByID(Thornvale::UI::UINodeId::Gold)->gameObject().name(), "GoldA");
    EXPECT_FALSE(w.driver.IsActive("Screens/GoldB"));
    EXPECT_FALSE(w.driver.IsActive("Screens/GoldA")) << "registered nodes start hidden";
}

TEST_F(UIControllerFixture, ALaterBlockRestartsTheWaitWithItsOwnTime) {
    Open();
    Engine::GameObject* panel = c->blockScreenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template types.
    EXPECT_FALSE((c->HasInputOverlay<UIMenuScreen, PlainScreen>()));
    c->BlockScreen(0.5f);
    EXPECT_TRUE(panel->activeSelf());
    // Neither of the named screens is open, so the block alone makes this true.
    EXPECT_TRUE((c->HasInputOverlay<UIMenuScreen, PlainScreen>()));
    w.world.Step(12);  // 0.2 s
    c->BlockScreen(2.0f);
    // The first block would have ended 0.3 s after the second call. The panel is still up at 1.9
    // s, so the second call replaced that timer.
    w.world.Step(114);  // 1.9 s after the second call: the first timer would have ended long ago
    EXPECT_TRUE(panel->activeSelf());
    // Brings the total to 123 frames, or 2.05 s, just past the second block's 2 s.
    w.world.Step(9);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UIControllerFixture, AScreenThatDoesNotLoadFailsTheOpeningAndLeavesNothingBehind) {
    Open();
    Engine::LogCapture log;
    // The explicit key takes the place of the class's own, so the opening looks for a template
    // that does not exist.
    Engine::Task<PlainScreen*> missing = c->AddScreenAsync<PlainScreen>("NoSuchScreen");
    ASSERT_TRUE(w.Await(missing));
    EXPECT_TRUE(missing.IsFaulted());
    // A failed opening keeps its error, and asking for the result throws it to the caller.
    EXPECT_THROW(missing.Result(), Thornvale::UI::ScreenLoadError);
    EXPECT_EQ(c->ActiveScreensCount(), 0);
    // The failed load leaves no entry in the cache.
    EXPECT_EQ(w.cache()->Entry("NoSuchScreen"), nullptr);

    // A node template that does not load fails it before the screen is made.
    Engine::Task<PlainScreen*> node = c->AddScreenAsync<PlainScreen>("NeedsMissingNode");
    ASSERT_TRUE(w.Await(node));
    EXPECT_TRUE(node.IsFaulted());
    (void)node.Exception();
    EXPECT_EQ(c->ActiveScreensCount(), 0);
    ASSERT_NE(w.cache()->Entry("NeedsMissingNode"), nullptr) << "the screen template stays cached";
    // No screen was made from the template, so none is counted as open.
    EXPECT_EQ(w.cache()->Entry("NeedsMissingNode")->OpenCount, 0);

    // A template without the requested class is no screen of that class.
    Engine::Task<OtherScreen*> wrong = c->AddScreenAsync<OtherScreen>("PlainScreen");
    ASSERT_TRUE(w.Await(wrong));
    EXPECT_TRUE(wrong.IsFaulted());
    (void)wrong.Exception();
    EXPECT_EQ(c->ActiveScreensCount(), 0);
    // The count must be zero after the failure, or the cache would take the template to be still
    // in use.
    EXPECT_EQ(w.cache()->Entry("PlainScreen")->OpenCount, 0);
    // None of the three failures raised a creating or closing event.
    EXPECT_TRUE(events.empty());
}

TEST_F(UIControllerFixture, TheBlockingInternetCheckWaitsForOnePopupToHide) {
    Open();
    EXPECT_TRUE(c->CheckInternetConnectionWithBlockerPopUp().IsCompletedSuccessfully()) << "online: at once";
    w.internet->online = false;
    // Offline, the task stays open until the player has dealt with the popup, which is put in the
    // upper place.
    Engine::Task<void> first = c->CheckInternetConnectionWithBlockerPopUp();
    w.world.Step(3);
    // The cast gives null both when there is no upper screen and when it is a different one, so
    // one check covers both.
    auto* popup = dynamic_cast<NoInternetPopup*>(c->upperScreen());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->InternetIsRequiredToContinue());
    // Joins the wait on the popup that is already up; one child under Upper shows that no second
    // one was made.
    Engine::Task<void> second = c->CheckInternetConnectionWithBlockerPopUp();
    w.world.Step(30);
    EXPECT_EQ(w.driver.Find("ScreenCanvas/Upper")->transform().childCount(), 1)
        << "the existing popup is used";
    // Pressing OK while still offline must not let the player past.
    EXPECT_TRUE(w.driver.Click("Upper/Popup_NoInternet/OkButton"));
    w.world.Step(2);
    EXPECT_FALSE(first.IsCompleted()) << "offline, the required popup stays";
    w.internet->online = true;
    EXPECT_TRUE(w.driver.Click("Upper/Popup_NoInternet/OkButton"));
    // Hiding starts with the click. Both waits end a frame later, while the popup itself still
    // needs time to disappear.
    EXPECT_TRUE(popup->Hiding());
    w.world.Step(1);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    w.world.Step(60);
    // Once its hiding has run out, the popup also gives up the upper place.
    EXPECT_EQ(c->upperScreen(), nullptr);
}

TEST_F(UIControllerFixture, TheInternetCheckOpensTheOrdinaryPopupOnlyWhenAskedAndOffline) {
    Open();
    EXPECT_TRUE(c->CheckInternetConnection(true));
    w.internet->online = false;
    // Offline but not asked to show anything: the answer is false, and the empty list three frames
    // later shows that no popup followed.
    EXPECT_FALSE(c->CheckInternetConnection(false));
    w.world.Step(3);
    EXPECT_EQ(c->ActiveScreensCount(), 0);
    // The answer comes back at once, while the popup loads over the next frames.
    EXPECT_FALSE(c->CheckInternetConnection(true));
    w.world.Step(3);
    NoInternetPopup* popup = nullptr;
    ASSERT_TRUE(c->TryGetActiveScreen(popup));
    EXPECT_FALSE(popup->InternetIsRequiredToContinue());
    c->ShowNetworkProblemPopup();
    w.world.Step(3);
    // Both popups are in the ordinary list, unlike the blocking one, which takes the upper place.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Popup_NoInternet", "Popup_NetworkProblem"}));
}

TEST_F(UIControllerFixture, ScreensMadeFromAHeldTemplateJoinTheListWithoutTheCache) {
    Open();
    std::string error;
    auto held = Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(w.world),
                                                  ScreenTest::ScreenTemplate("Held", "ClosablePopup"),
                                                  Engine::ObjectTemplate::Kind::Template, "Held", error);
    ASSERT_TRUE(held) << error;
    // A null template gives a null screen and leaves the open list as it was.
    EXPECT_EQ(c->AddScreen<ClosablePopup>(nullptr), nullptr);
    // The template is already parsed, so the screen is returned directly and there is no task to
    // await.
    ClosablePopup* popup = c->AddScreen<ClosablePopup>(held.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(c->ActiveScreensCount(), 1);
    // Opening from a held template leaves no entry for it in the cache.
    EXPECT_EQ(w.cache()->Entry("Held"), nullptr);
    popup->Close(true);
    EXPECT_EQ(c->ActiveScreensCount(), 0);
    // Apart from the cache, such a screen behaves like the others and raises the same pair of
    // events.
    EXPECT_EQ(events, (std::vector<std::string>{"creating Held", "closing Held"}));
}

TEST_F(UIControllerFixture, WaitingForAScreenEndsWhenOneOpens) {
    Open();
    Engine::Task<OtherScreen*> waiting = c->WaitForScreenAsync<OtherScreen>();
    w.world.Step(5);
    // Nothing of that type is open, so the wait goes on for as long as frames pass.
    EXPECT_FALSE(waiting.IsCompleted());
    Engine::Task<OtherScreen*> opened = c->AddScreenAsync<OtherScreen>();
    ASSERT_TRUE(w.Await(waiting));
    // The wait hands back the very screen that the other call opened.
    EXPECT_EQ(waiting.Result(), opened.Result());
    EXPECT_TRUE(c->HasActiveScreen<UIScreen>()) << "a base class finds it too";
}

TEST_F(UIControllerFixture, TheCacheCountsTheInstancesTheControllerMakesAndServesAReopenAtOnce) {
    Open();
    Engine::Task<PlainScreen*> first = c->AddScreenAsync<PlainScreen>();
    ASSERT_TRUE(w.Await(first));
    // The cache counts the live screens made from a template, up on opening and down on closing.
    EXPECT_EQ(w.cache()->Entry("PlainScreen")->OpenCount, 1);
    first.Result()->Close(true);
    EXPECT_EQ(w.cache()->Entry("PlainScreen")->OpenCount, 0);
    w.world.Step(300);  // 5 s
    Engine::Task<PlainScreen*> reopened = c->AddScreenAsync<PlainScreen>();
    // Checked without a step in between: the template was still cached 5 s after its last use.
    EXPECT_TRUE(reopened.IsCompletedSuccessfully()) << "made from the cached template without waiting";
    reopened.Result()->Close(true);
    // Time alone is not what the test relies on for dropping a template; the close of another
    // screen below triggers it.
    w.world.Step(600);  // 10 s
    Engine::Task<OtherScreen*> other = c->AddScreenAsync<OtherScreen>();
    ASSERT_TRUE(w.Await(other));
    other.Result()->Close(true);  // this close evicts the plain screen's template
    EXPECT_EQ(w.cache()->Entry("PlainScreen"), nullptr);
    // An opening that does not complete at once shows that the template has to be loaded again.
    EXPECT_FALSE(c->AddScreenAsync<PlainScreen>().IsCompleted());
}

TEST_F(UIControllerFixture, OpeningsAndWaitsOfAControllerThatGoesEndCanceledAndMakeNothing) {
    Open();
    Engine::LogCapture capture;
    Engine::Task<PlainScreen*> opening = c->AddScreenAsync<PlainScreen>();
    Engine::Task<OtherScreen*> waiting = c->WaitForScreenAsync<OtherScreen>();
    ASSERT_FALSE(opening.IsCompleted()) << "the template loads in a later frame";
    // Destroys the canvas and the controller on it while one opening and one wait are still
    // pending.
    w.world.DestroyImmediate(w.canvas);
    ASSERT_TRUE(w.Await(opening));
    ASSERT_TRUE(w.Await(waiting));
    // Both tasks end as canceled, so code awaiting them is neither left hanging nor given a
    // failure.
    EXPECT_TRUE(opening.IsCanceled());
    EXPECT_TRUE(waiting.IsCanceled());
    // Extra frames give the pending load time to finish, and no screen may come of it.
    w.world.Step(5);
    EXPECT_EQ(w.world.FindObjectOfType<PlainScreen>(true), nullptr);
    // Going away in the middle of an opening is a normal event and logs no error.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace UIControllerTest
