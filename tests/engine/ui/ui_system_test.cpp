#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Color;
using UiTest::UiWorld;

TEST(UiSystem, DrawListIsBackToFrontWithEffectiveColours) {
    UiWorld w;
    auto& panel = w.Box("Panel", nullptr, {0, 0}, {600, 600});
    panel.gameObject().AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    auto& label = w.Rect("Title", &panel, {0, 1}, {1, 1}, {0, -50}, {0, 100});
    label.gameObject().AddComponent<Engine::Text>()->SetText("Shop");
    auto& popupRoot = *w.world.CreateGameObject("Popups");
    popupRoot.transform().SetAsFirstSibling();
    auto* popups = popupRoot.AddComponent<Engine::Canvas>();
    popups->SetSortingOrder(5);
    auto& dialog = w.Box("Dialog", &popups->transform(), {0, 0}, {200, 200});
    dialog.gameObject().GetComponent<Engine::Image>()->SetColor(Color(1, 0, 0, 1));
    auto& hidden = w.Box("Hidden", &panel, {0, 0}, {10, 10});
    hidden.gameObject().SetActive(false);
    w.world.Step(1);

    const auto items = w.ui().CollectDrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic->gameObject().name(), "Panel");
    EXPECT_EQ(items[1].graphic->gameObject().name(), "Title");
    EXPECT_EQ(items[2].graphic->gameObject().name(), "Dialog") << "the higher sorting order draws last";
    EXPECT_EQ(items[2].sortingOrder, 5);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f) << "the canvas group fades the panel";
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f) << "and what is in it";
    EXPECT_EQ(items[2].color, Color(1, 0, 0, 1));
    EXPECT_EQ(items[0].worldCorners[0], Engine::Vector3(240, 660, 0));
    EXPECT_EQ(items[0].worldCorners[2], Engine::Vector3(840, 1260, 0));
    EXPECT_FALSE(items[0].clipped);
}

TEST(UiSystem, SelectableStatesTintTheirGraphic) {
    UiWorld w;
    auto& rect = w.Box("Buy", nullptr, {0, 0}, {200, 100});
    auto* image = rect.gameObject().GetComponent<Engine::Image>();
    auto* button = rect.gameObject().AddComponent<Engine::Button>();
    Engine::ColorBlock colors;
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    button->SetColors(colors);
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_EQ(image->transitionTint(), Color::white());
    w.input().QueuePointerMove({540, 960});
    w.world.Step(1);
    EXPECT_EQ(image->transitionTint(), colors.highlightedColor);
    w.input().QueuePointerDown({540, 960});
    w.world.Step(1);
    EXPECT_EQ(image->transitionTint(), colors.pressedColor);
    w.input().QueuePointerUp({540, 960});
    w.world.Step(1);
    EXPECT_EQ(button->currentSelectionState(), Engine::Selectable::SelectionState::Selected);
    // A canvas group above turning off interaction shows by the next frame.
    rect.gameObject().AddComponent<Engine::CanvasGroup>()->SetInteractable(false);
    w.world.Step(1);
    EXPECT_EQ(image->transitionTint(), colors.disabledColor);
    EXPECT_EQ(image->color(), Color::white()) << "the graphic's own colour is untouched";
}

}  // namespace
