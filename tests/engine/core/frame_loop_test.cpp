/*
 * Drives a World on a virtual clock and checks which callbacks run in a frame, in what order and
 * at what time. Component callbacks and phase hooks append to a local journal or counter, Frame or
 * Step runs the frames, and the record is compared with exact values. A hook lives as long as its
 * Connection, so the tests keep those objects in scope while frames run. The last test drives a
 * VirtualClock directly, without a world.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace {

using Engine::FramePhase;
using Engine::World;

class PhaseProbe : public Engine::Component {
public:
    // The callbacks dereference this without a null check, so it must be set before the first
    // frame. Setting it after AddComponent is early enough, because none of the callbacks
    // overridden here runs on attachment.
    std::vector<std::string>* journal = nullptr;

protected:
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

TEST(FrameLoop, PhasesRunInOrder) {
    std::vector<std::string> j;  // outlives the world, which reports to it while dying
    World world;
    // Equal to the frame length, so exactly one fixed step falls in a frame.
    world.time().SetFixedDeltaTime(1.0f / 60.0f);
    world.CreateGameObject("probe")->AddComponent<PhaseProbe>()->journal = &j;
    std::vector<Engine::Connection> hooks;
    // Listed in the reverse of the order expected below, so registration order alone cannot
    // produce the right result.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::EndOfFrame, "EndOfFrame"}, {FramePhase::Render, "Render"},
        {FramePhase::LateUpdate, "lateHook"},   {FramePhase::Update, "updateHook"},
        {FramePhase::Input, "Input"},           {FramePhase::FixedStep, "physics"}};
    for (auto [phase, name] : phases)
        hooks.push_back(world.AddHook(phase, 100, [&j, n = std::string(name)] { j.push_back(n); }));
    world.Frame();
    // Within a phase the component callbacks come before a hook of order 100: Update precedes
    // updateHook.
    EXPECT_EQ(j, (std::vector<std::string>{"FixedUpdate", "physics", "Input", "Update", "updateHook",
                                           "LateUpdate", "lateHook", "Render", "EndOfFrame"}));
    hooks.clear();
    j.clear();
    world.Frame();
    EXPECT_EQ(j, (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST(FrameLoop, HookOrderWithinAPhaseAndRemovalWhileRunning) {
    World world;
    std::vector<int> order;
    // Declared before the hooks because the 200 callback resets two of them by reference while the
    // phase is still running.
    Engine::Connection late, early, selfRemoving;
    late = world.AddHook(FramePhase::Update, 300, [&] { order.push_back(300); });
    early = world.AddHook(FramePhase::Update, 100, [&] { order.push_back(100); });
    selfRemoving = world.AddHook(FramePhase::Update, 200, [&] {
        order.push_back(200);
        selfRemoving.Reset();
        late.Reset();
    });
    world.Frame();
    world.Frame();
    // Frame one runs 100 and 200, and the removal of late takes effect before its turn; frame two
    // finds just 100.
    EXPECT_EQ(order, (std::vector<int>{100, 200, 100}));
}

struct FixedCase {
    float fixedDelta;
    float timeScale;
    int frames;
    int expectedSteps;
};
// GoogleTest finds this overload by argument-dependent lookup and prints a failing case with it
// instead of raw bytes.
[[maybe_unused]] void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << "step " << c.fixedDelta << " scale " << c.timeScale << " frames " << c.frames;
}

class FixedStepCount : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepCount, AccumulatesScaledTime) {
    const FixedCase c = GetParam();
    World world;  // 1/60 s frames on a virtual clock
    world.time().SetFixedDeltaTime(c.fixedDelta);
    world.time().SetTimeScale(c.timeScale);
    int steps = 0;
    auto hook = world.AddHook(FramePhase::FixedStep, 0, [&] { ++steps; });
    world.Step(c.frames);
    EXPECT_EQ(steps, c.expectedSteps);
}

// The expected count is scaled time divided by the step, rounded down: 60 frames at half speed
// give 0.5 s, and 0.5 / 0.033 is 15.15, so 15; 600 frames at 0.02 give 0.2 s, hence 6.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepCount,
                         ::testing::Values(FixedCase{1.0f / 60.0f, 1.0f, 60, 60},  // one per frame
                                           FixedCase{0.033f, 1.0f, 60, 30},        // 1 s / 0.033
                                           FixedCase{0.033f, 0.5f, 60, 15},        // slow motion halves steps
                                           FixedCase{0.02f, 0.0f, 60, 0},          // paused
                                           FixedCase{0.033f, 0.02f, 600, 6}));     // the game's slow motion

TEST(FrameLoop, ClocksUnderTimeScale) {
    World world;
    world.time().SetTimeScale(0.5f);
    world.Step(60);
    const Engine::Time& t = world.time();
    EXPECT_NEAR(t.timeAsDouble(), 0.5, 1e-9);
    EXPECT_NEAR(t.unscaledTimeAsDouble(), 1.0, 1e-9);
    EXPECT_NEAR(t.realtimeSinceStartupAsDouble(), 1.0, 1e-6);
    EXPECT_NEAR(t.deltaTime(), 1.0f / 120.0f, 1e-7f);
    EXPECT_NEAR(t.unscaledDeltaTime(), 1.0f / 60.0f, 1e-7f);
    EXPECT_EQ(t.frameCount(), 60);
    // The virtual device clock moved with the frames.
    EXPECT_EQ(world.clock().StopwatchTicks(), Engine::kTicksPerSecond);
}

// Fixed steps lag the frame by up to a step: inside one, time reads the step's fixed time and
// the frame time the frame's own, which is what a record of the frame's events is stamped with.
TEST(FrameLoop, AFixedStepReadsItsFixedTimeAndTheFramesTime) {
    World world;  // 1/60 s frames
    world.time().SetFixedDeltaTime(0.02f);
    std::vector<std::pair<double, double>> read;  // (time, frame time) in each fixed step
    auto hook = world.AddHook(FramePhase::FixedStep, 0, [&] {
        read.emplace_back(world.time().timeAsDouble(), world.time().frameTimeAsDouble());
    });
    world.Step(3);
    // The frames end at 0.0167, 0.0333 and 0.05 s, so the step due at 0.02 runs in frame two, the
    // one at 0.04 in frame three, and 0.06 is not reached.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_NEAR(read[0].first, 0.02, 1e-6);
    EXPECT_NEAR(read[0].second, 2.0 / 60.0, 1e-9);
    EXPECT_NEAR(read[1].first, 0.04, 1e-6);
    EXPECT_NEAR(read[1].second, 3.0 / 60.0, 1e-9);
    EXPECT_EQ(world.time().frameTimeAsDouble(), world.time().timeAsDouble()) << "outside a fixed step";
}

TEST(FrameLoop, RefusesBadTimeSettings) {
    World world;
    world.time().SetTimeScale(-1.0f);
    world.time().SetFixedDeltaTime(0.0f);
    world.time().SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    // Refused values leave the settings of a fresh world in place.
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_EQ(world.time().fixedDeltaTime(), 0.02f);
}

TEST(VirtualClock, DeviceTimeMovesApartFromTheStopwatch) {
    Engine::VirtualClock clock(Engine::kUnixEpochTicks, 3600);
    clock.Advance(1.5);
    EXPECT_EQ(clock.UtcNowTicks(), Engine::kUnixEpochTicks + 15'000'000);
    EXPECT_EQ(clock.LocalNowTicks(), clock.UtcNowTicks() + 3600 * Engine::kTicksPerSecond);
    clock.SetUtcNowTicks(0);  // the player changes the device clock
    EXPECT_EQ(clock.StopwatchTicks(), 15'000'000);
    // Many tiny steps do not drift.
    for (int i = 0; i < 600; ++i) clock.Advance(1.0 / 60.0);
    // A frame is 166,666.67 ticks, so cutting the fraction off on each call would lose 400 ticks
    // over these 600.
    EXPECT_EQ(clock.StopwatchTicks(), 15'000'000 + 10 * Engine::kTicksPerSecond);
}

}  // namespace
