/*
 * Runs a whole windowed session on a small scene, a red cube before a blue background, and checks
 * its result code, frame count, log lines and screenshot. The fixture builds the world but no
 * lasting backend, because RunWindowed makes its own from the options. Each test changes only the
 * options or the world before the run.
 */
#include "engine/window/windowed_run.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_system.h"
#include "engine/window/gl_backend.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::Color;

class WindowedRunTest : public ::testing::Test {
protected:
    // The trial backend is a temporary that is destroyed when the condition has been evaluated, so
    // it is gone before the run opens its own. After a skip the scene is not built and the test
    // body does not run.
    void SetUp() override {
        // The run makes its own backend; a first one tells whether a context can be had here.
        if (!Engine::GlBackend::Create(probe, Hidden()))
            GTEST_SKIP() << "No OpenGL 3.3 context can be created here";
        auto* cameraGo = world.CreateGameObject("Camera");
        cameraGo->transform().SetPosition({0, 0, -5});
        auto* camera = cameraGo->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::blue());
        auto* box = world.CreateGameObject("Box");
        box->AddComponent<Engine::MeshFilter>()->SetMeshName("Cube");
        // The unlit shader leaves the colour untouched by light, which lets the screenshot test
        // compare with exact red.
        box->AddComponent<Engine::MeshRenderer>()->material().SetShaderName("Unlit/Color");
        box->GetComponent<Engine::MeshRenderer>()->material().SetColor(Color::red());
    }
    static Engine::WindowOptions Hidden() {
        Engine::WindowOptions options;
        options.visible = false;
        options.width = 160;
        options.height = 120;
        return options;
    }
    // Serves only the trial backend, so the world under test starts without traces of it.
    Engine::World probe;
    Engine::World world;
};

TEST_F(WindowedRunTest, PlaysTheFramesAndWritesTheLastOneAsPng) {
    Engine::Testing::TempDirectory dir;
    auto options = Hidden();
    options.frames = 5;
    options.screenshot = dir / "shot.png";
    EXPECT_EQ(Engine::RunWindowed(world, options), Engine::WindowedRunResult::kRanToEnd);
    EXPECT_EQ(world.time().frameCount(), 5);
    const auto shot = Engine::PixelImage::ReadFile(options.screenshot);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), 160);
    EXPECT_EQ(shot->height(), 120);
    // (80, 60) is the middle of the 160 x 120 picture, where the cube is. The corner shows the
    // camera's background.
    EXPECT_EQ(shot->GetPixel(80, 60), Engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(shot->GetPixel(0, 0), Engine::Color32(0, 0, 255, 255));
}

// A run that draws on request plays every frame but draws only the ones asked for.
TEST_F(WindowedRunTest, OnRequestOnlyTheFramesAskedForAreDrawn) {
    auto options = Hidden();
    options.frames = 6;
    options.drawOnRequest = true;
    auto& render = world.GetOrCreateSystem<Engine::RenderSystem>();
    // The request is made in one frame only, when the count is 3, so six played frames must give
    // one drawn frame.
    Engine::Connection asks = world.AddHook(Engine::FramePhase::Update, 0, [&] {
        if (world.time().frameCount() == 3) render.RequestFrame();
    });
    Engine::LogCapture capture;
    EXPECT_EQ(Engine::RunWindowed(world, options), Engine::WindowedRunResult::kRanToEnd);
    EXPECT_EQ(world.time().frameCount(), 6);
    EXPECT_EQ(render.renderedFrames(), 1);
    EXPECT_TRUE(
        capture.ContainsFragment(Engine::LogLevel::Info, "[Window] 6 frames played, 1 of them drawn"));
    // The run leaves the world drawing every frame again.
    EXPECT_FALSE(render.drawOnRequest());
}

TEST_F(WindowedRunTest, AQuitEndsTheRunAndAnUnwritableScreenshotFailsIt) {
    Engine::Testing::TempDirectory dir;
    auto options = Hidden();
    options.frames = 100;
    // Nothing creates the "missing" folder, so the file cannot be written.
    options.screenshot = dir / "missing" / "shot.png";
    // Quitting before the run still lets one frame play: the count ends at 1 and not at 100. The
    // screenshot is attempted even then, which is why the result is a failure and not a normal
    // end.
    world.time().Quit();
    Engine::LogCapture capture;
    EXPECT_EQ(Engine::RunWindowed(world, options), Engine::WindowedRunResult::kScreenshotFailed);
    EXPECT_EQ(world.time().frameCount(), 1);
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "[Screenshot] Cannot write"));
}

}  // namespace
