// A screen of 2,000 UI elements: a scroll list of 200 rows, each a horizontal layout of icons, a
// label and a button with its own labels. Measures a whole frame with the pointer moving (nothing
// changes, so no layout runs), one hit test, one pointer event through the event system, a frame
// after one label changed, and the full layout pass for reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"

namespace {

// The fixture the benchmarks below share. Each builds its own before its timed loop, so
// construction is not part of the result.
struct Screen {
    Engine::World world;
    // Counts what Add creates. The canvas object is made directly and is not included.
    int elements = 0;

    // The RectTransform has to be handed over at creation, in place of a default transform; the
    // cast on the returned object relies on it.
    Engine::RectTransform& Add(const std::string& name, Engine::Transform& parent) {
        Engine::GameObjectOptions options;
        options.parent = &parent;
        options.transform = std::make_unique<Engine::RectTransform>();
        ++elements;
        return static_cast<Engine::RectTransform&>(
            world.CreateGameObject(name, std::move(options))->transform());
    }

    Screen() {
        auto* canvasGo = world.CreateGameObject("Canvas");
        canvasGo->AddComponent<Engine::Canvas>();
        auto& scroll = Add("Scroll", canvasGo->transform());
        scroll.Stretch();
        scroll.gameObject().AddComponent<Engine::Image>();
        scroll.gameObject().AddComponent<Engine::RectMask2D>();
        auto* scrollRect = scroll.gameObject().AddComponent<Engine::ScrollRect>();
        auto& content = Add("Content", scroll);
        // Both anchors and the pivot sit on the edge y = 1, so the list stays fixed there while
        // its height grows. A size delta of 0 adds nothing to the anchored width, and the height
        // is left to the fitter below.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 0});
        auto* column = content.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
        column->SetSpacing(8);
        column->SetChildForceExpandHeight(false);
        content.gameObject().AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
            Engine::FitMode::PreferredSize);
        scrollRect->SetContent(&content);
        scrollRect->SetHorizontal(false);
        // Scroll and Content make 2, and each pass adds 9: the row, 3 icons, the label, the button
        // and 3 prices. So 222 rows bring the count to exactly 2 + 222 x 9 = 2000. The test runs
        // once per row, so a change to a row's contents can overshoot 2000.
        while (elements < 2000) {
            auto& row = Add("Row", content);
            row.gameObject().AddComponent<Engine::Image>();
            // A set preferred height keeps the row's size independent of its label, which the text
            // change benchmark depends on.
            row.gameObject().AddComponent<Engine::LayoutElement>()->SetPreferredHeight(120);
            auto* line = row.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
            line->SetSpacing(10);
            line->SetPadding({10, 10, 10, 10});
            for (int i = 0; i < 3; ++i) {
                auto& icon = Add("Icon", row);
                icon.gameObject().AddComponent<Engine::Image>();
                icon.gameObject().AddComponent<Engine::LayoutElement>()->SetPreferredWidth(100);
            }
            auto& label = Add("Label", row);
            // The label gets no LayoutElement, unlike the icons and the button, so no preferred
            // width is set for it here. The markup gives the text more than one style to handle.
            label.gameObject().AddComponent<Engine::Text>()->SetText("<b>Iron arrows</b> x 25");
            auto& button = Add("Buy", row);
            button.gameObject().AddComponent<Engine::Image>();
            button.gameObject().AddComponent<Engine::Button>();
            button.gameObject().AddComponent<Engine::LayoutElement>()->SetPreferredWidth(200);
            for (int i = 0; i < 3; ++i) {
                auto& price = Add("Price", button);
                // The button has no layout group, so its three prices each stretch over it and
                // overlap.
                price.Stretch();
                price.gameObject().AddComponent<Engine::Text>()->SetText("100");
            }
        }
        // Runs frames before anything is measured, so the first layout of the new screen is not
        // charged to a benchmark's loop.
        world.Step(2);
    }
};

// The slowest repetition, next to the mean.
double Max(const std::vector<double>& v) {
    // max_element returns the end iterator for an empty vector, which must not be dereferenced,
    // hence the 0.
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

}  // namespace

static void BM_UiLayoutPass(benchmark::State& state) {
    Screen screen;
    auto& ui = screen.world.GetOrCreateSystem<Engine::UiSystem>();
    // Calls the layout on its own, without input, hit tests or the rest of a frame.
    for (auto _ : state) ui.UpdateLayout();
    state.SetItemsProcessed(state.iterations() * screen.elements);
    state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_UiLayoutPass)->Unit(benchmark::kMicrosecond)->ComputeStatistics("max", Max);

static void BM_UiHitTest(benchmark::State& state) {
    Screen screen;
    auto& events = screen.world.GetOrCreateSystem<Engine::EventSystem>();
    float y = 0.0f;
    for (auto _ : state) {
        // Moves the point down the screen in steps of 37: 37, 74 and so on to 1924, the first
        // value past 1900, then back to 0. Successive tests therefore hit different spots rather
        // than repeating one.
        y = y >= 1900.0f ? 0.0f : y + 37.0f;
        benchmark::DoNotOptimize(events.Raycast({700.0f, y}));
    }
    state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond)->ComputeStatistics("max", Max);

static void BM_UiPointerEvent(benchmark::State& state) {
    Screen screen;
    auto& events = screen.world.GetOrCreateSystem<Engine::EventSystem>();
    float y = 0.0f;
    for (auto _ : state) {
        y = y >= 1900.0f ? 0.0f : y + 37.0f;
        // Hands the event straight to the event system, skipping the input queue and the frame, so
        // the gap to the raycast figure is the cost of handling the event.
        events.ProcessEvent(Engine::InputEvent::Move({700.0f, y}));
    }
    state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_UiPointerEvent)->Unit(benchmark::kMicrosecond)->ComputeStatistics("max", Max);

static void BM_UiFrameWithPointerMove(benchmark::State& state) {
    Screen screen;
    auto& input = screen.world.GetOrCreateSystem<Engine::Input>();
    float y = 0.0f;
    for (auto _ : state) {
        y = y >= 1900.0f ? 0.0f : y + 37.0f;
        // Queued before the frame so that this same frame takes it in; each iteration carries one
        // move.
        input.QueuePointerMove({700.0f, y});
        screen.world.Frame();
    }
    state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_UiFrameWithPointerMove)->Unit(benchmark::kMicrosecond)->ComputeStatistics("max", Max);

// One label's text changes each frame: only its row is laid out again (the row keeps its size),
// and hit tests refresh only that row's boxes; the rest is as above.
static void BM_UiFrameWithTextChange(benchmark::State& state) {
    Screen screen;
    auto& input = screen.world.GetOrCreateSystem<Engine::Input>();
    // Looked up once, outside the timed loop. The pointer stays good because nothing on the screen
    // is destroyed during the run.
    auto* label = screen.world.FindObjectOfType<Engine::Text>();
    int n = 0;
    float y = 0.0f;
    for (auto _ : state) {
        y = y >= 1900.0f ? 0.0f : y + 37.0f;
        // The number runs 1 to 99, then 0, so the text differs from the previous one on every
        // frame and the change is always real. It also stays short, at most "x 99".
        label->SetText("x " + std::to_string(++n % 100));
        input.QueuePointerMove({700.0f, y});
        screen.world.Frame();
    }
    state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_UiFrameWithTextChange)->Unit(benchmark::kMicrosecond)->ComputeStatistics("max", Max);
