// The step tutorials' fake button over a real control on an overlay canvas: a tap on it fires the
// control's own click once and then the step, it copies the control's place, size, pivot and scale
// and follows the control when it moves; the finger goes only to positions the template gives, and
// completing leaves no finger and no fake button.
#include "screens/tutorials/menu_tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

class StepTutorial final : public Bowfolk::MenuTutorial {
    BOWFOLK_COMPONENT(StepTutorial)
};

struct TutorialWorld {
    TutorialWorld() {
        real = &w.Box("Real", nullptr, {-200, 300}, {240, 90});
        real->SetPivot({0.2f, 0.7f});
        real->SetLocalScale({1.5f, 1.5f, 1.0f});
        auto* button = real->gameObject().AddComponent<Engine::Button>();
        realButton = button;
        button->Tie(button->onClick().Subscribe([this] { journal.push_back("real"); }));
        auto& screen = w.Rect("Tutorial", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        tutorial = screen.gameObject().AddComponent<StepTutorial>();
        finger = &w.Rect("Finger", &screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130});
        finger->gameObject().SetActive(false);
        tutorial->SetFinger(finger, {{10, -20}, {70, -75}}, {{0, 0, 180}, {0, 0, 0}});
        w.Layout();
    }
    // The centre of a control on the screen (overlay world units are pixels).
    static Vector2 Centre(const Engine::RectTransform& rect) { return rect.worldRect().center(); }

    UiTest::UiWorld w;
    Engine::RectTransform* real = nullptr;
    Engine::Button* realButton = nullptr;
    Engine::RectTransform* finger = nullptr;
    StepTutorial* tutorial = nullptr;
    std::vector<std::string> journal;
};

TEST(MenuTutorial, AFakeButtonFiresTheControlsOwnClickOnceThenTheStepAndCoversTheControlWhereverItMoves) {
    TutorialWorld t;
    Engine::RectTransform* fake =
        t.tutorial->CreateFakeButton(*t.real, t.realButton, [&] { t.journal.push_back("step"); });
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->parent(), &t.tutorial->transform());
    UiTest::ExpectNear(fake->pivot(), t.real->pivot());
    UiTest::ExpectNear(fake->sizeDelta(), t.real->rect().size());
    EXPECT_EQ(fake->localScale(), t.real->localScale());
    t.w.Layout();
    UiTest::ExpectNear(TutorialWorld::Centre(*fake), TutorialWorld::Centre(*t.real));

    // The fake lies on top: the tap reaches the control only through it, once.
    t.w.Tap(TutorialWorld::Centre(*fake));
    EXPECT_EQ(t.journal, (std::vector<std::string>{"real", "step"}));

    // A control that moves (a scrolling list) is followed on the next frame.
    t.real->SetAnchoredPosition({150, -420});
    t.w.world.Step(1);
    t.w.Layout();
    UiTest::ExpectNear(TutorialWorld::Centre(*fake), TutorialWorld::Centre(*t.real));
    t.journal.clear();
    t.w.Tap(TutorialWorld::Centre(*t.real));
    EXPECT_EQ(t.journal, (std::vector<std::string>{"real", "step"}));

    // Without a click event only the step runs; a control that does not answer taps stays quiet.
    t.tutorial->DestroyFakeButton();
    t.realButton->SetInteractable(false);
    t.journal.clear();
    Engine::RectTransform* second =
        t.tutorial->CreateFakeButton(*t.real, [&] { t.journal.push_back("step only"); });
    t.w.world.Step(1);
    t.w.Tap(TutorialWorld::Centre(*second));
    EXPECT_EQ(t.journal, (std::vector<std::string>{"step only"}));
}

TEST(MenuTutorial, TheFingerGoesOnlyToGivenPositionsAndCompletingLeavesNoFingerAndNoFakeButton) {
    TutorialWorld t;
    Engine::RectTransform* fake = t.tutorial->CreateFakeButton(*t.real, nullptr, nullptr);
    Engine::Ref<Engine::GameObject> fakeObject(&fake->gameObject());

    t.tutorial->SetFingerPositions(2, true);  // beyond the template's two positions
    EXPECT_FALSE(t.finger->gameObject().activeSelf());
    EXPECT_EQ(t.finger->parent(), &t.tutorial->transform());

    t.tutorial->SetFingerPositions(0, true);
    EXPECT_TRUE(t.finger->gameObject().activeSelf());
    EXPECT_EQ(t.finger->parent(), fake);
    UiTest::ExpectNear(t.finger->anchoredPosition(), {10, -20});
    EXPECT_NEAR(t.finger->eulerAngles().z, 180.0f, 0.01f);

    t.tutorial->CompleteTutorial();
    EXPECT_EQ(t.finger->parent(), &t.tutorial->transform());
    EXPECT_FALSE(t.finger->gameObject().activeSelf());
    EXPECT_EQ(t.tutorial->fakeButton(), nullptr);
    EXPECT_TRUE(t.tutorial->IsClosing());
    t.w.world.Step(2);
    EXPECT_FALSE(fakeObject);
}

}  // namespace
