#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_driver.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Vector2;
using UiTest::UiWorld;

// A 400 x 400 vertical list whose content is 1000 high, pinned to the top of the viewport.
struct ScrollFixture {
    UiWorld w;
    Engine::RectTransform& view = w.Box("Scroll", nullptr, {0, 0}, {400, 400});
    Engine::ScrollRect* scroll = view.gameObject().AddComponent<Engine::ScrollRect>();
    Engine::RectTransform& content = w.Rect("Content", &view, {0, 1}, {1, 1}, {0, 0}, {0, 1000});
    Engine::Button* row = nullptr;
    int clicks = 0;
    ScrollFixture() {
        view.gameObject().AddComponent<Engine::RectMask2D>();
        content.SetPivot({0.5f, 1});
        scroll->SetContent(&content);
        scroll->SetHorizontal(false);
        auto& rowRect = w.Box("Row", &content, {0, 0}, {400, 100});
        rowRect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rowRect.SetAnchoredPosition({0, -50});
        row = rowRect.gameObject().AddComponent<Engine::Button>();
        row->Tie(row->onClick().Subscribe([this] { ++clicks; }));
        w.world.Step(1);
    }
};

TEST(ScrollRect, DragScrollsTheViewUnderThePointer) {
    ScrollFixture f;
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1.0f);
    std::vector<Vector2> changes;
    f.scroll->Tie(f.scroll->onValueChanged().Subscribe([&](Vector2 v) { changes.push_back(v); }));
    // Start the drag on the row's button: the scroll view takes it, the button never clicks.
    f.w.input().QueuePointerDown({540, 1110});
    f.w.world.Step(1);
    for (int i = 1; i <= 6; ++i) {
        f.w.input().QueuePointerMove({540, 1110.0f + 50.0f * static_cast<float>(i)});
        f.w.world.Step(1);
    }
    EXPECT_TRUE(f.scroll->isDragging());
    // The content follows the pointer from where the drag began, one threshold past the press.
    EXPECT_NEAR(f.content.anchoredPosition().y, 250.0f, 0.01f);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1.0f - 250.0f / 600.0f, 1e-4f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 1.0f - 250.0f / 600.0f, 1e-4f);
    // Released while moving, it coasts on and slows down.
    f.w.input().QueuePointerUp({540, 1410});
    f.w.world.Step(1);
    EXPECT_EQ(f.clicks, 0);
    EXPECT_FALSE(f.scroll->isDragging());
    const float speed = f.scroll->velocity().y;
    EXPECT_GT(speed, 0.0f);
    const float released = f.content.anchoredPosition().y;
    EXPECT_GT(released, 250.0f);
    f.w.world.Step(5);
    EXPECT_GT(f.content.anchoredPosition().y, released);
    EXPECT_LT(f.scroll->velocity().y, speed);
    // A press stops the motion.
    f.w.input().QueuePointerDown({540, 960});
    f.w.world.Step(1);
    EXPECT_EQ(f.scroll->velocity(), Vector2::zero());
    f.w.input().QueuePointerUp({540, 960});
    f.w.world.Step(1);
}

TEST(ScrollRect, EdgesPullBackOrClamp) {
    ScrollFixture f;
    // Dragged down past the top: elastic content follows less than the pointer and springs back.
    Engine::UiDriver driver(f.w.world);
    driver.DragAt({540, 960}, {540, 760}, 4);
    const float over = f.content.anchoredPosition().y;
    EXPECT_LT(over, 0.0f);
    EXPECT_GT(over, -200.0f);
    f.w.world.Step(120);
    EXPECT_NEAR(f.content.anchoredPosition().y, 0.0f, 0.5f);

    f.scroll->SetMovementType(Engine::ScrollMovementType::Clamped);
    driver.DragAt({540, 960}, {540, 760}, 4);
    EXPECT_NEAR(f.content.anchoredPosition().y, 0.0f, 0.5f);

    f.scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(f.content.anchoredPosition().y, 600.0f, 0.01f);
    f.scroll->SetNormalizedPosition({0.0f, 0.25f});
    EXPECT_NEAR(f.content.anchoredPosition().y, 450.0f, 0.01f);
    // Scrolling the wheel up moves the content down (towards the top).
    f.w.input().QueueScroll({540, 960}, {0, 50});
    f.w.world.Step(1);
    EXPECT_NEAR(f.content.anchoredPosition().y, 400.0f, 0.01f);
    f.scroll->StopMovement();
    EXPECT_EQ(f.scroll->velocity(), Vector2::zero());
}

}  // namespace
