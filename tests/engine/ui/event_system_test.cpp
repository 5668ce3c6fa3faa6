/*
 * Queues pointer input at screen positions and checks which object the event system hits, presses,
 * clicks, drags, scrolls or selects. Queued input takes effect when the world steps, so several
 * events queued before one Step are handled in order within a single frame. Results are read from
 * a click counter on a button, from a journal that Recorder components share, or from direct
 * raycasts. Boxes are placed by their offset from the centre of a 1080 x 1920 screen, which is why
 * most taps land near (540, 960).
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Vector2;
using UiTest::UiWorld;

// Writes every pointer event it gets into a shared journal.
class Recorder : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler,
                 public Engine::IScrollHandler {
public:
    // Not owned. It must be set before the first event arrives, because Log writes through it
    // without a check.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(Engine::PointerEventData&) override { Log("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Log("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Log("click"); }
    void OnBeginDrag(Engine::PointerEventData&) override { Log("begin"); }
    void OnDrag(Engine::PointerEventData&) override { Log("drag"); }
    void OnEndDrag(Engine::PointerEventData&) override { Log("end"); }
    void OnScroll(Engine::PointerEventData& e) override {
        Log("scroll " + std::to_string(int(e.scrollDelta.y)));
    }

private:
    void Log(const std::string& what) { journal->push_back(gameObject().name() + " " + what); }
};

struct ClickFixture {
    UiWorld w;
    Engine::RectTransform& panel = w.Rect("Panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Engine::RectTransform& buttonRect = w.Box("Button", &panel, {0, 0}, {200, 100});
    Engine::Button* button = buttonRect.gameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    ClickFixture() {
        button->Tie(button->onClick().Subscribe([this] { ++clicks; }));
        // Lays the button out at once, so it covers x 440 to 640 and y 910 to 1010 before the
        // first pointer event.
        w.Layout();
    }
};

TEST(EventSystem, ClickNeedsDownAndUpOnTheSameTargetWithoutADrag) {
    ClickFixture f;
    f.w.Tap({540, 960});
    EXPECT_EQ(f.clicks, 1);
    // Released elsewhere: no click.
    f.w.input().QueuePointerDown({540, 960});
    f.w.input().QueuePointerUp({100, 100});
    f.w.world.Step(1);
    EXPECT_EQ(f.clicks, 1);
    // Moved past the threshold and back: no click either; within it: a click.
    f.w.input().QueuePointerDown({540, 960});
    // 20 units of travel make this a drag, and coming back to the starting point does not undo
    // that. The next press moves by (5, 2), about 5.4 units, and still clicks, so the threshold
    // lies between the two.
    f.w.input().QueuePointerMove({560, 960});
    f.w.input().QueuePointerUp({540, 960});
    f.w.world.Step(1);
    EXPECT_EQ(f.clicks, 1);
    f.w.input().QueuePointerDown({540, 960});
    f.w.input().QueuePointerMove({545, 962});
    f.w.input().QueuePointerUp({545, 962});
    f.w.world.Step(1);
    EXPECT_EQ(f.clicks, 2);
    // Down and up in different frames.
    f.w.input().QueuePointerDown({500, 940});
    // The press has to be remembered from one frame to the next for the later release to count as
    // a click.
    f.w.world.Step(1);
    EXPECT_TRUE(f.w.events().IsPointerOverGameObject());
    f.w.input().QueuePointerUp({500, 940});
    f.w.world.Step(1);
    EXPECT_EQ(f.clicks, 3);
}

TEST(EventSystem, CanvasGroupsBlockClicks) {
    struct Case {
        const char* name;
        bool interactable, blocksRaycasts, ignoreParentsBelow;
        int expectedClicks;
        bool expectedOver;
    };
    // Hits and clicks are separate results: a group that is not interactable still stops the
    // pointer but gives no click, while one that does not block raycasts is not hit at all. In the
    // last case the parent group forbids both, and the button's own group, left at its defaults,
    // cuts that off.
    const Case cases[] = {
        {"open", true, true, false, 1, true},
        {"not interactable", false, true, false, 0, true},
        {"lets raycasts through", true, false, false, 0, false},
        {"inner group ignores the parent", false, false, true, 1, true},
    };
    for (const Case& c : cases) {
        ClickFixture f;
        auto* group = f.panel.gameObject().AddComponent<Engine::CanvasGroup>();
        group->SetInteractable(c.interactable);
        group->SetBlocksRaycasts(c.blocksRaycasts);
        if (c.ignoreParentsBelow)
            f.buttonRect.gameObject().AddComponent<Engine::CanvasGroup>()->SetIgnoreParentGroups(true);
        // Press and release take a frame each, so that the pointer is asked about while it is
        // down.
        f.w.input().QueuePointerDown({540, 960});
        f.w.world.Step(1);
        EXPECT_EQ(f.w.events().IsPointerOverGameObject(0), c.expectedOver) << c.name;
        f.w.input().QueuePointerUp({540, 960});
        f.w.world.Step(1);
        EXPECT_EQ(f.clicks, c.expectedClicks) << c.name;
    }
    // A button that is not interactable still covers what lies under it.
    ClickFixture f;
    f.button->SetInteractable(false);
    EXPECT_EQ(f.w.events().Raycast({540, 960}).gameObject.Get(), &f.buttonRect.gameObject());
    f.w.Tap({540, 960});
    EXPECT_EQ(f.clicks, 0);
}

TEST(EventSystem, TopmostGraphicWins) {
    UiWorld w;
    std::vector<std::string> j;
    auto add = [&](const char* name, Engine::Transform* parent, Vector2 pos) {
        auto& rt = w.Box(name, parent, pos, {200, 200});
        rt.gameObject().AddComponent<Recorder>()->journal = &j;
        return &rt;
    };
    // Back covers x 440 to 640 and Front 490 to 690, so the taps at x 560 fall on both.
    add("Back", nullptr, {0, 0});
    add("Front", nullptr, {50, 0});
    w.Tap({560, 960});
    EXPECT_EQ(j.front(), "Front down") << "later siblings are on top";

    // A second root canvas with a higher sorting order covers the first, whatever its order.
    auto* overlayGo = w.world.CreateGameObject("Overlay");
    // As first sibling the overlay would lie under the other canvas by tree order, so only its
    // sorting order can put Popup on top.
    overlayGo->transform().SetAsFirstSibling();
    auto* overlay = overlayGo->AddComponent<Engine::Canvas>();
    overlay->SetSortingOrder(10);
    add("Popup", &overlay->transform(), {0, 0});
    j.clear();
    w.Tap({560, 960});
    EXPECT_EQ(j.front(), "Popup down");
    // Now below the first canvas, the overlay loses the tap although Popup still covers the point.
    overlay->SetSortingOrder(-1);
    j.clear();
    w.Tap({560, 960});
    EXPECT_EQ(j.front(), "Front down");

    // A nested canvas overriding the sorting lifts an earlier sibling above the later ones.
    auto* lifted = w.world.Find("Canvas/Back");
    auto* nested = lifted->AddComponent<Engine::Canvas>();
    // The override is what makes the nested canvas's own order count; Front stays with the outer
    // canvas and so falls behind Back.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(1);
    j.clear();
    w.Tap({560, 960});
    EXPECT_EQ(j.front(), "Back down");

    // Handlers bubble up from the hit graphic to the first parent that has one.
    auto& plain = w.Box("PlainChild", lifted ? &lifted->transform() : nullptr, {20, 0}, {50, 50});
    (void)plain;
    j.clear();
    w.Tap({560, 960});
    // PlainChild covers x 535 to 585 and takes the hit, but has no handler, so Back gets the whole
    // sequence, each event once.
    EXPECT_EQ(j, (std::vector<std::string>{"Back down", "Back up", "Back click"}));
}

TEST(EventSystem, MasksHideHitsOutsideThem) {
    for (bool rectMask : {false, true}) {
        UiWorld w;
        auto& viewport = w.Box("Viewport", nullptr, {0, 0}, {200, 200});
        if (rectMask)
            viewport.gameObject().AddComponent<Engine::RectMask2D>();
        else
            viewport.gameObject().AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
        // An item hanging out past the viewport's right edge (x 640).
        auto& item = w.Box("Item", &viewport, {100, 0}, {200, 100});
        // The viewport ends at x 640 and the item runs from 540 to 740. So 600 lies in both, while
        // 700 lies in the item but outside the mask and hits nothing.
        EXPECT_EQ(w.events().Raycast({600, 960}).gameObject.Get(), &item.gameObject());
        EXPECT_EQ(w.events().Raycast({700, 960}).gameObject.Get(), nullptr) << "outside the mask";
        // Item and viewport both count, even where the mask's own graphic is hidden: not being
        // shown does not stop it from being hit.
        EXPECT_EQ(w.events().RaycastAll({600, 960}).size(), 2u);
        if (!rectMask) {
            // The hidden mask graphic is not drawn; the item is clipped to the viewport.
            w.world.Step(1);
            const auto items = w.ui().CollectDrawList();
            ASSERT_EQ(items.size(), 1u);
            EXPECT_TRUE(items[0].clipped);
            EXPECT_EQ(items[0].clipRect, Engine::Rect(440, 860, 200, 200));
        }
    }
}

TEST(EventSystem, DragsGoToTheDragHandlerAndTakeThePressAway) {
    UiWorld w;
    std::vector<std::string> j;
    auto& list = w.Box("List", nullptr, {0, 0}, {400, 400});
    list.gameObject().AddComponent<Recorder>()->journal = &j;
    auto& row = w.Box("Row", &list, {0, 0}, {400, 100});
    auto* button = row.gameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    button->Tie(button->onClick().Subscribe([&] { ++clicks; }));
    // Recorder is on List: it handles drags and downs; the row's button takes the press.
    w.input().QueuePointerDown({540, 960});
    w.world.Step(1);
    EXPECT_TRUE(button->isPointerDown());
    w.input().QueuePointerMove({540, 975});
    w.world.Step(1);
    w.input().QueuePointerMove({540, 990});
    w.input().QueuePointerUp({540, 990});
    w.world.Step(1);
    // There is no "List down", since the button took the press. The first move, 15 units, passes
    // the threshold and gives both begin and drag; the second gives one more drag, and the release
    // gives the end. That release at y 990 is still on the row, yet no click follows, because the
    // drag has ended the press.
    EXPECT_EQ(j, (std::vector<std::string>{"List begin", "List drag", "List drag", "List end"}));
    EXPECT_FALSE(button->isPointerDown());
    EXPECT_EQ(clicks, 0);
    // Scrolls bubble to the list too.
    j.clear();
    w.input().QueueScroll({540, 960}, {0, 3});
    w.world.Step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"List scroll 3"}));
}

TEST(EventSystem, SelectionFollowsPresses) {
    ClickFixture f;
    f.w.Tap({540, 960});
    EXPECT_EQ(f.w.events().currentSelectedGameObject(), &f.buttonRect.gameObject());
    f.w.Tap({10, 10});
    EXPECT_EQ(f.w.events().currentSelectedGameObject(), nullptr);
    f.w.events().SetSelectedGameObject(&f.buttonRect.gameObject());
    // The selected object is destroyed without being deselected first; the event system must then
    // report null, not a dangling pointer.
    f.w.world.Destroy(&f.buttonRect.gameObject());
    f.w.world.Step(1);
    EXPECT_EQ(f.w.events().currentSelectedGameObject(), nullptr);
    f.w.Tap({540, 960});
    // The panel still spans the screen here, but on its own it is no target for the pointer.
    EXPECT_FALSE(f.w.events().IsPointerOverGameObject());
}

}  // namespace
