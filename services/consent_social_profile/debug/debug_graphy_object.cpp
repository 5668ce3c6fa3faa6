/*
 * Times the frame loop through world hooks and draws the result as a row of bars and a line of
 * text. Start builds the bars and gives each frame phase an opening and a closing hook; Measure
 * turns each pair into milliseconds for its phase. The closing hook of EndOfFrame then calls
 * EndFrame, which pushes the finished frame into the FrameGraph and redraws from it. Measuring
 * runs only while the overlay object is active, and UpdateState sets that from the config.
 */
#include "services/consent_social_profile/debug/debug_graphy_object.h"

#if BOWFOLK_DEVELOPMENT
#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "persistence/game_configs/debug_config.h"

namespace Bowfolk {

void FrameGraph::Push(double frameMs, const Phases& phasesMs) {
    // The new time goes in before the trim, so with 60 held the 61st pushes out the oldest.
    frames_.push_back(frameMs);
    while (frames_.size() > kFrames) frames_.pop_front();
    phases_ = phasesMs;
}

float FrameGraph::BarFill(size_t index) const {
    if (index >= frames_.size()) return 0.0f;
    // 25 ms gives 0.5, and 80 ms is cut to a full bar.
    return static_cast<float>(std::clamp(frames_[index] / kFullScaleMs, 0.0, 1.0));
}

std::string FrameGraph::Line() const {
    if (frames_.empty()) return "-";
    const double ms = frames_.back();
    // 16.7 ms reads as 60 fps; a zero-length frame reads as 0 instead of dividing by zero.
    const double fps = ms > 0.0 ? 1000.0 / ms : 0.0;
    using P = Engine::FramePhase;
    auto at = [&](P p) { return phases_[static_cast<size_t>(p)]; };
    return fmt::format("{:.1f} ms {:.0f} fps | fixed {:.1f} input {:.1f} update {:.1f} late {:.1f} render {:.1f} end {:.1f}",
                       ms, fps, at(P::FixedStep), at(P::Input), at(P::Update), at(P::LateUpdate), at(P::Render),
                       at(P::EndOfFrame));
}

void DebugGraphyObject::Inject(Engine::Injector& injector) {
    config_ = injector.TryGet<Thornvale::Bowfolk::DebugConfig>();
}

void DebugGraphyObject::Visit(Engine::FieldVisitor& v) {
    v.Field("overlay", overlay);
    v.Field("bars", bars);
    v.Field("label", label);
}

void DebugGraphyObject::Start() {
    MakeBars();
    // The config is optional: without one there is nothing to follow and UpdateState leaves the
    // overlay hidden.
    if (config_) configChanged_ = config_->OverlayEnabledChanged().Subscribe([this] { UpdateState(); });
    for (size_t i = 0; i < Engine::kFramePhaseCount; ++i) {
        const auto phase = static_cast<Engine::FramePhase>(i);
        // The extreme orders put the pair around the phase's other hooks, so their work falls
        // between the two time stamps.
        hooks_.push_back(world().AddHook(phase, INT_MIN, [this, phase] { Measure(phase, true); }));
        hooks_.push_back(world().AddHook(phase, INT_MAX, [this, phase] { Measure(phase, false); }));
    }
    UpdateState();
}

void DebugGraphyObject::OnDestroy() {
    // The hooks and the config handler capture this object, so their connections are let go with
    // it.
    hooks_.clear();
    configChanged_ = {};
}

void DebugGraphyObject::UpdateState() {
    if (overlay) overlay->SetActive(config_ && config_->OverlayIsEnabled);
}

void DebugGraphyObject::MakeBars() {
    // Bars are made once. Without a bars rect the list stays empty, and Redraw then writes only
    // the label.
    if (!bars || !barImages_.empty()) return;
    // A 300-unit-wide rect gives slots of 5: each bar is 4 wide with a gap of 1. The minimum of 1
    // below keeps bars visible in a narrow rect.
    const float width = bars->sizeDelta().x / static_cast<float>(FrameGraph::kFrames);
    for (size_t i = 0; i < FrameGraph::kFrames; ++i) {
        Engine::GameObjectOptions options;
        options.parent = bars.Get();
        options.transform = std::make_unique<Engine::RectTransform>();
        Engine::GameObject* bar = world().CreateGameObject(fmt::format("Bar {}", i), std::move(options));
        auto& rect = static_cast<Engine::RectTransform&>(bar->transform());
        // Anchored from bottom to top with no extra height, a bar is as tall as its parent; the
        // fill amount alone shows the value.
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rect.SetPivot({0.0f, 0.5f});
        rect.SetSizeDelta({std::max(1.0f, width - 1.0f), 0.0f});
        rect.SetAnchoredPosition({width * static_cast<float>(i), 0.0f});
        auto* image = bar->AddComponent<Engine::Image>();
        image->SetType(Engine::ImageType::Filled);
        image->SetFillMethod(Engine::FillMethod::Vertical);
        image->SetFillAmount(0.0f);
        image->SetRaycastTarget(false);
        barImages_.push_back(image);
    }
}

void DebugGraphyObject::Measure(Engine::FramePhase phase, bool begins) {
    if (!overlay || !overlay->activeSelf()) return;
    const size_t i = static_cast<size_t>(phase);
    const Clock::time_point now = Clock::now();
    // The opening hook only stamps the time. A stamp still at its default means the phase was
    // never opened, and the closing hook then adds nothing.
    if (begins) {
        phaseBegin_[i] = now;
        return;
    }
    // The fixed step may run several times a frame: its share adds up.
    if (phaseBegin_[i] != Clock::time_point{})
        phaseMs_[i] += std::chrono::duration<double, std::milli>(now - phaseBegin_[i]).count();
    // The phase's own time is already added, so the frame is closed with its end share included.
    if (phase == Engine::FramePhase::EndOfFrame) EndFrame();
}

void DebugGraphyObject::EndFrame() {
    const Clock::time_point now = Clock::now();
    // A frame runs from one end to the next, so the phases may sum to less than it. The first call
    // has no earlier end and only sets the mark.
    if (lastFrame_ != Clock::time_point{})
        graph_.Push(std::chrono::duration<double, std::milli>(now - lastFrame_).count(), phaseMs_);
    lastFrame_ = now;
    // Measure adds to these sums, so they start the next frame at zero.
    phaseMs_ = {};
    Redraw();
}

void DebugGraphyObject::Redraw() {
    const size_t held = graph_.frames().size();
    // The newest frame at the right edge.
    for (size_t bar = 0; bar < barImages_.size(); ++bar) {
        const size_t offset = barImages_.size() - bar;
        // With 60 bars and 10 frames held, bar 59 shows index 9, bar 50 shows index 0 and bar 49
        // is empty. The comparison also keeps the unsigned subtraction from wrapping.
        const float fill = offset <= held ? graph_.BarFill(held - offset) : 0.0f;
        barImages_[bar]->SetFillAmount(fill);
        // On the 50 ms scale the limits are 17 and 33.5 ms: a 16.7 ms frame is green, 20 ms yellow
        // and 40 ms red.
        barImages_[bar]->SetColor(fill < 0.34f ? Engine::Color{0.3f, 0.85f, 0.35f, 1.0f}
                                  : fill < 0.67f ? Engine::Color{0.95f, 0.8f, 0.2f, 1.0f}
                                                 : Engine::Color{0.9f, 0.25f, 0.2f, 1.0f});
    }
    if (label) label->SetText(graph_.Line());
}

}  // namespace Bowfolk
#endif
