// The performance overlay: what its graph draws of the frames pushed, and its object following
// the debug config's overlay switch (the panel's "Graphy enabled").
#include "services/consent_social_profile/debug/debug_graphy_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "persistence/game_configs/debug_config.h"

namespace {

using Bowfolk::DebugGraphyObject;
using Bowfolk::FrameGraph;

TEST(FrameGraph, KeepsTheLastSixtyFramesAsBarsOfFiftyMillisecondsAndALineOfTheLastOne) {
    FrameGraph graph;
    EXPECT_EQ(graph.Line(), "-");
    // The braces set all phases to zero, so the ones not filled in here print as 0.0.
    FrameGraph::Phases phases{};
    phases[static_cast<size_t>(Engine::FramePhase::FixedStep)] = 1.25;
    phases[static_cast<size_t>(Engine::FramePhase::Render)] = 10.0;
    // The frame times are 0 to 69 ms, of which 10 to 69 remain.
    for (int i = 0; i < 70; ++i) graph.Push(static_cast<double>(i), phases);
    ASSERT_EQ(graph.frames().size(), FrameGraph::kFrames);
    EXPECT_EQ(graph.frames().front(), 10.0) << "the oldest ten went";
    struct Case {
        size_t index;
        float fill;
    };
    // A bar is the frame time divided by 50 ms, at most 1: index 0 holds 10 ms and gives 0.2,
    // index 15 holds 25 ms and gives 0.5, index 59 holds 69 ms and is capped. Index 60 lies past
    // the end and gives 0.
    for (const Case& c : {Case{0, 0.2f}, Case{15, 0.5f}, Case{40, 1.0f}, Case{59, 1.0f}, Case{60, 0.0f}})
        EXPECT_FLOAT_EQ(graph.BarFill(c.index), c.fill) << c.index;
    graph.Push(20.0, phases);
    // 1000 / 20 ms makes 50 fps. The 1.25 lies exactly halfway and is printed as 1.2.
    EXPECT_EQ(graph.Line(), "20.0 ms 50 fps | fixed 1.2 input 0.0 update 0.0 late 0.0 render 10.0 end 0.0");
}

struct GraphRig {
    Engine::World world;
    // Shared with the holder, so a switch made by the test reaches the overlay.
    std::shared_ptr<Thornvale::Bowfolk::DebugConfig> config = std::make_shared<Thornvale::Bowfolk::DebugConfig>();
    DebugGraphyObject* holder = nullptr;
    Engine::GameObject* graph = nullptr;

    Engine::RectTransform& Add(const std::string& name, Engine::Transform* parent) {
        Engine::GameObjectOptions options;
        options.parent = parent;
        // The object is created with a RectTransform in place of the usual transform, which the
        // cast below relies on.
        options.transform = std::make_unique<Engine::RectTransform>();
        return static_cast<Engine::RectTransform&>(world.CreateGameObject(name, std::move(options))->transform());
    }
    explicit GraphRig(bool enabled) {
        config->OverlayIsEnabled = enabled;
        Engine::RectTransform& root = Add("DebugGraphy", nullptr);
        Engine::RectTransform& g = Add("Graph", &root);
        Engine::RectTransform& bars = Add("Bars", &g);
        bars.SetSizeDelta({600.0f, 100.0f});
        Engine::RectTransform& label = Add("Label", &g);
        // The holder sits on the root and not on Graph, so switching Graph off leaves the holder's
        // own object active and able to switch it on again.
        holder = root.gameObject().AddComponent<DebugGraphyObject>();
        holder->overlay = &g.gameObject();
        holder->bars = &bars;
        holder->label = label.gameObject().AddComponent<Engine::Text>();
        holder->Use(config);
        graph = &g.gameObject();
    }
};

TEST(DebugGraphyObject, ShowsTheOverlayWhileTheConfigSwitchIsOnAndMeasuresOnlyThen) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "on at start" : "off at start");
        GraphRig r(enabled);
        r.world.Step(3);
        EXPECT_EQ(r.graph->activeSelf(), enabled);
        EXPECT_EQ(r.holder->graph().frames().empty(), !enabled) << "frames are measured only while shown";
        // The bars are made even when the overlay starts hidden.
        EXPECT_EQ(r.graph->transform().Find("Bars")->childCount(), static_cast<int>(FrameGraph::kFrames));

        r.config->ChangeOverlayState(!enabled);
        // No step lies between the switch and the check, so the change has to take effect at once.
        EXPECT_EQ(r.graph->activeSelf(), !enabled);
        r.config->ChangeOverlayState(enabled);
        EXPECT_EQ(r.graph->activeSelf(), enabled);
    }
}

TEST(DebugGraphyObject, DrawsTheNewestFrameAtTheRightEdgeAndItsLine) {
    GraphRig r(true);
    r.world.Step(1);
    FrameGraph::Phases phases{};
    // The step above may already have recorded a real frame, so the graph is replaced by an empty
    // one to leave only known times.
    r.holder->graph() = FrameGraph();
    r.holder->graph().Push(25.0, phases);
    r.holder->graph().Push(50.0, phases);
    // Called directly, because another step could add a measured frame behind the two pushed here.
    r.holder->Redraw();
    Engine::Transform* bars = r.graph->transform().Find("Bars");
    auto fill = [&](int i) { return bars->GetChild(i)->gameObject().GetComponent<Engine::Image>()->fillAmount(); };
    const int last = static_cast<int>(FrameGraph::kFrames) - 1;
    // Frames fill the bars from the right: 50 ms fills bar 59, 25 ms half fills bar 58, and bar 0
    // has no frame yet and stays empty.
    EXPECT_FLOAT_EQ(fill(last), 1.0f);
    EXPECT_FLOAT_EQ(fill(last - 1), 0.5f);
    EXPECT_FLOAT_EQ(fill(0), 0.0f);
    // The first 14 characters hold time and rate, 1000 / 50 ms being 20 fps; the phase times after
    // them are not compared.
    EXPECT_EQ(r.holder->label->text().substr(0, 14), "50.0 ms 20 fps");
}

}  // namespace
