/*
 * Tests the life of a screen: Show and Close each raise an event and call a hook at the start,
 * play the sequence their animation hook returns, and raise a second event with its hook when that
 * sequence ends. Recording subclasses write all of this into one journal, so the order between
 * events and hooks can be compared as a whole. Time advances only through world.Step, at 60 frames
 * a second, and a closed screen's object is destroyed at the end of a frame. The last tests put
 * real move and scale animations into the same path.
 */
#include "framework/ui/ui_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/move_up_ui_animation.h"
#include "framework/ui/scale_sequence_animation.h"
#include "framework/ui/ui_popup_screen.h"

namespace UIScreenTest {

using Thornvale::UI::UIPopupScreen;
using Thornvale::UI::UIScreen;

// Notes every event and hook in the order they come.
template <typename Base>
class Recording : public Base {
public:
    std::vector<std::string> journal;
    Engine::Sequence showAnimation;   // returned by the show hook when set
    Engine::Sequence closeAnimation;  // returned by the close hook when set
    // Subscribing in the constructor catches events from the very first call on. The explicit
    // this-> is required because the members come from a template parameter, where plain names
    // would not be looked up.
    Recording() {
        this->Tie(this->OnShow().Subscribe([this] { journal.push_back("OnShow"); }));
        this->Tie(this->OnShown().Subscribe([this] { journal.push_back("OnShown"); }));
        this->Tie(this->OnClose().Subscribe([this] { journal.push_back("OnClose"); }));
        this->Tie(this->OnClosed().Subscribe([this] {
            // The suffix shows that the object was already marked for destruction when OnClosed
            // came. The instant close test expects the entry without it, so handlers of OnClosed
            // still meet an object that is not yet on its way out.
            journal.push_back(std::string("OnClosed") +
                              (this->gameObject().IsDestroyPending() ? " (going)" : ""));
        }));
    }

protected:
    void OnStartShow() override { journal.push_back("OnStartShow"); }
    void OnScreenShown() override { journal.push_back("OnScreenShown"); }
    void OnStartClose() override { journal.push_back("OnStartClose"); }
    void OnScreenClosed() override { journal.push_back("OnScreenClosed"); }
    Engine::Sequence PlayShowAnimation() override {
        // A sequence that was never set, or has ended or been killed, is not active, and the base
        // class decides instead.
        return showAnimation.IsActive() ? showAnimation : Base::PlayShowAnimation();
    }
    Engine::Sequence PlayCloseAnimation() override {
        return closeAnimation.IsActive() ? closeAnimation : Base::PlayCloseAnimation();
    }
};
class Screen final : public Recording<UIScreen> {};
class Popup final : public Recording<UIPopupScreen> {};

// A screen whose show and close hooks play the move-up animation on its panel.
class MovingScreen final : public UIScreen {
public:
    // Must be set before Show or Close, since both hooks dereference it without a check.
    Thornvale::UI::MoveUpUIAnimation* animation = nullptr;

protected:
    Engine::Sequence PlayShowAnimation() override { return animation->OnShow(); }
    Engine::Sequence PlayCloseAnimation() override { return animation->OnHide(); }
};

struct UIScreenFixture : testing::Test {
    Engine::World world;
    // Made from world, so it has to stay declared after it.
    Engine::GameObject* canvas = world.CreateGameObject("Canvas");
    UIScreenFixture() { canvas->AddComponent<Engine::Canvas>(); }

    // Makes the object under the canvas with a RectTransform in place of the plain transform, then
    // adds the component, whose constructor already subscribes its recorders.
    template <typename T>
    T* Make(const std::string& name = "Screen") {
        Engine::GameObjectOptions options;
        options.parent = &canvas->transform();
        options.transform = std::make_unique<Engine::RectTransform>();
        return world.CreateGameObject(name, std::move(options))->AddComponent<T>();
    }
    bool Alive(const Engine::Ref<UIScreen>& ref) const { return static_cast<bool>(ref); }
};

// Even with nothing to play, OnShown does not come inside Show() but from the next tween update,
// so a caller can still subscribe to it after calling Show().
TEST_F(UIScreenFixture, AnEmptyShowAnimationRaisesShownOnTheNextTweenUpdate) {
    Screen* screen = Make<Screen>();
    screen->Show();
    EXPECT_EQ(screen->journal, (std::vector<std::string>{"OnShow", "OnStartShow"}));
    world.Step(1);
    EXPECT_EQ(screen->journal,
              (std::vector<std::string>{"OnShow", "OnStartShow", "OnShown", "OnScreenShown"}));
}

TEST_F(UIScreenFixture, ShowingAgainRestartsTheShowAnimationWithoutTheOldCallback) {
    Screen* screen = Make<Screen>();
    // Half a second is 30 frames. The second Show comes at frame 20 and its sequence ends at frame
    // 50, while the test runs to frame 60. Had the first sequence lived on, it would have ended at
    // frame 30 and OnShown would be counted twice.
    screen->showAnimation = Engine::Tweens::CreateSequence(world).AppendInterval(0.5f);
    screen->Show();
    world.Step(20);
    screen->showAnimation = Engine::Tweens::CreateSequence(world).AppendInterval(0.5f);
    screen->Show();
    world.Step(40);
    EXPECT_EQ(std::count(screen->journal.begin(), screen->journal.end(), "OnShown"), 1)
        << "the first sequence was killed before it ended";
}

TEST_F(UIScreenFixture, AnInstantCloseRaisesBothEventsInsideTheCallAndTheObjectGoesAtTheEndOfTheFrame) {
    Screen* screen = Make<Screen>();
    Engine::Ref<UIScreen> ref(screen);
    // The screen was never shown; closing does not depend on it.
    screen->Close(true);
    EXPECT_EQ(screen->journal,
              (std::vector<std::string>{"OnClose", "OnStartClose", "OnClosed", "OnScreenClosed"}));
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_TRUE(screen->gameObject().IsDestroyPending());
    // The object outlives the call until the end of the frame, which is why the journal and the
    // flags above can still be read through the pointer.
    world.Step(1);
    EXPECT_FALSE(Alive(ref));
}

TEST_F(UIScreenFixture, AnAnimatedCloseEndsOnTheNextUpdateAndASecondCloseIsIgnored) {
    Screen* screen = Make<Screen>();
    Engine::Ref<UIScreen> ref(screen);
    screen->Close(false);
    // Asks for an instant close while the animated one is running. It does not cut the animation
    // short: the journal has no OnClosed yet and the object is not marked for destruction.
    screen->Close(true);
    EXPECT_EQ(screen->journal, (std::vector<std::string>{"OnClose", "OnStartClose"}));
    EXPECT_FALSE(screen->gameObject().IsDestroyPending());
    world.Step(1);
    EXPECT_FALSE(Alive(ref));
}

TEST_F(UIScreenFixture, TheBackButtonClosesOnlyPopupsAndOnlyOnce) {
    struct Case {
        bool popup;
        bool firstPress;
        bool secondPress;
    };
    // A plain screen refuses the back button both times and stays open. A popup accepts the first
    // press and, now closing, refuses the second, so one close cannot consume two presses.
    for (const Case& c : {Case{false, false, false}, Case{true, true, false}}) {
        UIScreen* screen = c.popup ? static_cast<UIScreen*>(Make<Popup>()) : Make<Screen>();
        EXPECT_EQ(screen->TryCloseFromBackButton(), c.firstPress) << "popup " << c.popup;
        EXPECT_EQ(screen->IsClosing(), c.firstPress);
        EXPECT_EQ(screen->TryCloseFromBackButton(), c.secondPress) << "popup " << c.popup;
        world.Step(1);
    }
}

TEST_F(UIScreenFixture, EveryWaiterForTheCloseIsReleasedAndRemovesOnlyItsOwnHandler) {
    Screen* screen = Make<Screen>();
    // The baseline is not zero, because the recorder has its own handler on OnClosed. Each waiter
    // adds one, and the count must return to this number, not to 0.
    const size_t before = screen->OnClosed().handlerCount();
    Engine::Task<void> first = screen->WaitUntilClosed();
    Engine::Task<void> second = screen->WaitUntilClosed();
    EXPECT_EQ(screen->OnClosed().handlerCount(), before + 2);
    screen->Close(true);
    // Both tasks complete inside Close(true), with no Step in between.
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(screen->OnClosed().handlerCount(), before);
    EXPECT_TRUE(screen->WaitUntilClosed().IsCompletedSuccessfully())
        << "a closed screen does not keep anyone waiting";
}

TEST_F(UIScreenFixture, AScreenTakenAwayDuringItsCloseStillReportsItClosedExactlyOnce) {
    enum class Away { Destroyed, Deactivated, ParentDeactivated };
    for (Away away : {Away::Destroyed, Away::Deactivated, Away::ParentDeactivated}) {
        Engine::GameObject* holder = world.CreateGameObject("Holder", &canvas->transform());
        Engine::GameObjectOptions options;
        options.parent = &holder->transform();
        Screen* screen = world.CreateGameObject("Slow", std::move(options))->AddComponent<Screen>();
        // The close would take 60 frames. The screen is taken away at frame 10, and the 90 frames
        // after that go well past the planned end, so a late callback from the sequence would push
        // the count to 2.
        screen->closeAnimation = Engine::Tweens::CreateSequence(world).AppendInterval(1.0f);
        // Counted in a local, because in the Destroyed case the screen and its journal no longer
        // exist when the result is read.
        int closed = 0;
        screen->Tie(screen->OnClosed().Subscribe([&] { ++closed; }));
        screen->Close(false);
        world.Step(10);
        EXPECT_EQ(closed, 0);
        switch (away) {
            case Away::Destroyed:
                world.Destroy(&screen->gameObject());
                break;
            case Away::Deactivated:
                screen->gameObject().SetActive(false);
                break;
            case Away::ParentDeactivated:
                holder->SetActive(false);
                break;
        }
        world.Step(90);
        EXPECT_EQ(closed, 1) << "case " << static_cast<int>(away);
        // Clears the whole branch, including a screen that was merely deactivated, before the next
        // case begins.
        world.Destroy(holder);
        world.Step(1);
    }
}

TEST_F(UIScreenFixture, AMoveUpScreenIsShownWhenTheMoveEndsAndGoesOnlyAfterTheMoveOut) {
    MovingScreen* screen = Make<MovingScreen>();
    Engine::GameObjectOptions options;
    options.parent = &screen->transform();
    options.transform = std::make_unique<Engine::RectTransform>();
    auto* panel = static_cast<Engine::RectTransform*>(
        &world.CreateGameObject("Panel", std::move(options))->transform());
    panel->SetSizeDelta({800.0f, 1000.0f});
    panel->SetAnchoredPosition({10.0f, 50.0f});
    screen->animation = screen->gameObject().AddComponent<Thornvale::UI::MoveUpUIAnimation>();
    screen->animation->SetRectTransform(panel);
    EXPECT_FLOAT_EQ(screen->animation->FrameYOffset(), 900.0f);

    bool shown = false;
    screen->Tie(screen->OnShown().Subscribe([&] { shown = true; }));
    screen->Show();
    // The place of the panel is y = 50 and the offset 900, so the move starts at 50 - 900 = -850.
    // Only y is animated; x stays at 10 throughout.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -850.0f) << "it starts its height below its place";
    world.Step(30);
    EXPECT_FALSE(shown);
    // Frame 30 is still within the move and frame 65 is past its end, for the move in as for the
    // move out below.
    world.Step(35);
    EXPECT_TRUE(shown);
    EXPECT_NEAR(panel->anchoredPosition().y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 10.0f);

    Engine::Ref<UIScreen> ref(screen);
    screen->Close(false);
    world.Step(30);
    EXPECT_TRUE(Alive(ref)) << "still moving out";
    world.Step(35);
    EXPECT_FALSE(Alive(ref));
}

TEST_F(UIScreenFixture, AScaleSequenceLetsItsFadeTargetTakeInputOnlyOnceTheWholeShowHasPlayed) {
    Screen* screen = Make<Screen>();
    auto* animation = screen->gameObject().AddComponent<Thornvale::UI::ScaleSequenceAnimation>();
    std::vector<Engine::Transform*> parts;
    for (int i = 0; i < 4; ++i) {
        parts.push_back(
            &world.CreateGameObject("Part" + std::to_string(i), &screen->transform())->transform());
        // Replaces only the target of the step and hands its preset delay back in, so the default
        // timing of the four steps is kept.
        animation->showSteps()[static_cast<size_t>(i)] =
            Thornvale::UI::ScaleStep(parts.back(), animation->showSteps()[static_cast<size_t>(i)].Delay());
    }
    auto* fade = world.CreateGameObject("Close", &screen->transform())->AddComponent<Engine::CanvasGroup>();
    animation->SetFadeTarget(fade);
    animation->SetCloseButtonShowDelay(0.2f);
    // OnShow() builds the sequence and the hook hands it to the screen, so it has to be called
    // before Show().
    screen->showAnimation = animation->OnShow();
    screen->Show();
    EXPECT_EQ(parts[3]->localScale(), Engine::Vector3::zero());
    EXPECT_FALSE(fade->interactable());
    EXPECT_FALSE(fade->blocksRaycasts());
    EXPECT_FLOAT_EQ(fade->alpha(), 0.0f);

    // The last step ends at 1.35 s; the fade runs from 1.55 s to 1.9 s.
    world.Step(90);  // 1.5 s
    EXPECT_NEAR(parts[3]->localScale().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.0f);
    // 0.2 s into a fade of 0.35 s: the target is partly visible but must not react yet. Input is
    // switched on only when the fade has finished.
    world.Step(15);  // 1.75 s
    EXPECT_GT(fade->alpha(), 0.0f);
    EXPECT_FALSE(fade->interactable());
    world.Step(12);  // 1.95 s
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
    EXPECT_TRUE(fade->interactable());
    EXPECT_TRUE(fade->blocksRaycasts());

    // Hiding shrinks every hide target together; empty slots are skipped.
    animation->hideTargets()[1] = parts[0];
    animation->hideTargets()[2] = parts[2];
    Engine::Sequence hide = animation->OnHide();
    // Two targets, yet the length of a single scale: they shrink in parallel. One after the other
    // would give twice the duration.
    EXPECT_NEAR(hide.Duration(), animation->scaleDuration(), 1e-4f);
    world.Step(40);
    EXPECT_EQ(parts[0]->localScale(), Engine::Vector3::zero());
    EXPECT_EQ(parts[2]->localScale(), Engine::Vector3::zero());
    // This part was not listed as a hide target and keeps its full size.
    EXPECT_NEAR(parts[1]->localScale().x, 1.0f, 1e-3f);
}

}  // namespace UIScreenTest
