/*
 * Steps a world with a recording backend attached and checks which frames get drawn, and when
 * within the frame. A counter component raises its count in LateUpdate, and the backend copies
 * that count as it draws, so the copied numbers show both the order and the frames skipped. The
 * last test follows the screen size from the input system to the cameras.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace {

// Records the frames it was asked to draw and what LateUpdate had done by then.
class RecordingBackend : public Engine::IRenderBackend {
public:
    // Reads through lateUpdates without a check, so the pointer must be set before the first step
    // that draws.
    void RenderFrame(Engine::World& world, const Engine::RenderSettings&) override {
        frames.push_back(world.time().frameCount());
        lateUpdatesSeen.push_back(*lateUpdates);
    }
    std::vector<int64_t> frames;
    std::vector<int> lateUpdatesSeen;
    // Borrowed from a component of the world, so it is good only while that component lives.
    int* lateUpdates = nullptr;
};

class LateCounter : public Engine::Component {
public:
    int count = 0;

protected:
    void LateUpdate() override { ++count; }
};

TEST(RenderSystemTest, TheBackendDrawsOnceAFrameAfterLateUpdate) {
    Engine::World world;
    auto* counter = world.CreateGameObject("Counter")->AddComponent<LateCounter>();
    RecordingBackend backend;
    backend.lateUpdates = &counter->count;
    auto& render = world.GetOrCreateSystem<Engine::RenderSystem>();
    world.Step(1);
    EXPECT_TRUE(backend.frames.empty());
    render.SetBackend(&backend);
    world.Step(2);
    EXPECT_EQ(backend.frames.size(), 2u);
    // The first step ran without a backend and left the count at 1, so the two drawn frames see 2
    // and 3.
    EXPECT_EQ(backend.lateUpdatesSeen, (std::vector<int>{2, 3}));
    EXPECT_EQ(render.renderedFrames(), 2);
    render.SetBackend(nullptr);
    world.Step(1);
    EXPECT_EQ(backend.frames.size(), 2u);
}

// On request only the frames asked for are drawn, each request answered by the render phase after
// it; the frames between them are played all the same.
TEST(RenderSystemTest, OnRequestOnlyTheFramesAskedForAreDrawn) {
    Engine::World world;
    auto* counter = world.CreateGameObject("Counter")->AddComponent<LateCounter>();
    RecordingBackend backend;
    backend.lateUpdates = &counter->count;
    auto& render = world.GetOrCreateSystem<Engine::RenderSystem>();
    render.SetBackend(&backend);
    render.SetDrawOnRequest(true);
    world.Step(3);
    EXPECT_TRUE(backend.frames.empty());
    render.RequestFrame();
    render.RequestFrame();
    world.Step(3);
    ASSERT_EQ(backend.frames.size(), 1u);
    // Three undrawn steps leave the count at 3. Both requests come before the same render phase
    // and are answered by one drawing, in the next step, where the count is 4.
    EXPECT_EQ(backend.lateUpdatesSeen, (std::vector<int>{4}));
    EXPECT_EQ(render.renderedFrames(), 1);
    render.SetDrawOnRequest(false);
    world.Step(2);
    EXPECT_EQ(backend.frames.size(), 3u);
    // The backend is declared after the world and so is destroyed before it; it is detached while
    // both still exist.
    render.SetBackend(nullptr);
}

TEST(RenderSystemTest, CamerasFollowTheScreenSize) {
    Engine::World world;
    auto* camera = world.CreateGameObject("Camera")->AddComponent<Engine::Camera>();
    world.GetOrCreateSystem<Engine::RenderSystem>();
    world.GetOrCreateSystem<Engine::Input>().SetScreenSize(800, 600);
    // No step has run yet: the new size reaches an existing camera at once.
    EXPECT_EQ(camera->pixelWidth(), 800);
    EXPECT_EQ(camera->pixelHeight(), 600);
    // A camera enabled later has the size by the next frame's Update.
    auto* late = world.CreateGameObject("Late")->AddComponent<Engine::Camera>();
    // Reads the width inside Update, since a check after Step could not tell whether the size
    // arrived before Update or later in the frame.
    struct Probe : Engine::Component {
        Engine::Camera* camera = nullptr;
        int seenWidth = 0;
        void Update() override { seenWidth = camera->pixelWidth(); }
    };
    auto* probe = world.CreateGameObject("Probe")->AddComponent<Probe>();
    probe->camera = late;
    world.Step(1);
    EXPECT_EQ(probe->seenWidth, 800);
    EXPECT_FLOAT_EQ(late->aspect(), 800.0f / 600.0f);
}

}  // namespace
