#pragma once
// Development builds only: the performance overlay is no part of a release.
#if BOWFOLK_DEVELOPMENT
#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine
namespace Thornvale::Bowfolk {
class DebugConfig;
}

namespace Bowfolk {

// The last frames' times and the latest frame's phases, as the overlay draws them.
class FrameGraph {
public:
    static constexpr size_t kFrames = 60;
    // A bar is full at this many milliseconds.
    static constexpr double kFullScaleMs = 50.0;
    using Phases = std::array<double, Engine::kFramePhaseCount>;

    void Push(double frameMs, const Phases& phasesMs);
    // Oldest first, at most kFrames.
    const std::deque<double>& frames() const { return frames_; }
    // The share of a full bar for the frame at `index` (oldest first); 0 past the frames held.
    float BarFill(size_t index) const;
    // "<ms> ms <fps> fps | fixed .. input .. update .. late .. render .. end .." of the last frame.
    std::string Line() const;

private:
    std::deque<double> frames_;
    Phases phases_{};
};

// Holds the performance overlay: a bar per recent frame and a line with the last frame's time
// and how its phases shared it, drawn with the game's own UI. Shown while the debug config's
// overlay switch (the panel's "Graphy enabled") is on; it measures only while shown.
class DebugGraphyObject final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugGraphyObject)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    // Outside a container (tests).
    void Use(std::shared_ptr<Thornvale::Bowfolk::DebugConfig> config) { config_ = std::move(config); }

    // Shows the overlay when the config's switch is on, hides it otherwise.
    void UpdateState();
    // Draws the graph's bars and line (the frame hook calls it while shown).
    void Redraw();

    FrameGraph& graph() { return graph_; }

    Engine::Ref<Engine::GameObject> overlay;
    Engine::Ref<Engine::RectTransform> bars;
    Engine::Ref<Engine::Text> label;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void MakeBars();
    void Measure(Engine::FramePhase phase, bool begins);
    void EndFrame();

    using Clock = std::chrono::steady_clock;
    std::shared_ptr<Thornvale::Bowfolk::DebugConfig> config_;
    FrameGraph graph_;
    std::vector<Engine::Image*> barImages_;
    std::array<Clock::time_point, Engine::kFramePhaseCount> phaseBegin_{};
    FrameGraph::Phases phaseMs_{};
    Clock::time_point lastFrame_{};
    Engine::Connection configChanged_;
    std::vector<Engine::Connection> hooks_;
};

}  // namespace Bowfolk
#endif
