// A frame drawn by the GL backend on the software renderer (Mesa llvmpipe when there is no GPU):
// 1,000 world objects (boxes, spheres, capsules and cylinders, each with its own material) under
// one camera, plus a UI of 200 elements (100 panels, 100 labels). Without a display the window
// opens on SDL's offscreen driver. The same scene without a backend gives the headless cost.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/window/gl_backend.h"

namespace {

constexpr const char* kShapes[] = {"Cube", "Sphere", "Capsule", "Cylinder"};

struct Scene {
    Engine::World world;

    Scene() {
        auto* cameraGo = world.CreateGameObject("Camera");
        cameraGo->SetTag(Engine::Camera::kMainCameraTag);
        cameraGo->transform().SetPosition({0, 30, -45});
        cameraGo->transform().LookAt({0, 0, 10});
        cameraGo->AddComponent<Engine::Camera>()->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        world.CreateGameObject("Sun")->AddComponent<Engine::Light>();
        for (int i = 0; i < 1000; ++i) {
            auto* go = world.CreateGameObject("Unit " + std::to_string(i));
            go->transform().SetPosition(
                {static_cast<float>(i % 40) * 1.5f - 30.0f, 0.5f, static_cast<float>(i / 40) * 1.5f - 5.0f});
            go->AddComponent<Engine::MeshFilter>()->SetMeshName(kShapes[i % 4]);
            go->AddComponent<Engine::MeshRenderer>()->material().SetColor(
                {static_cast<float>(i % 7) / 7.0f, static_cast<float>(i % 5) / 5.0f, 0.6f, 1.0f});
        }
        Engine::GameObjectOptions rect;
        rect.transform = std::make_unique<Engine::RectTransform>();
        auto* canvasGo = world.CreateGameObject("Canvas", std::move(rect));
        canvasGo->AddComponent<Engine::Canvas>();
        for (int i = 0; i < 100; ++i) {
            Engine::GameObjectOptions panelOptions;
            panelOptions.parent = &canvasGo->transform();
            panelOptions.transform = std::make_unique<Engine::RectTransform>();
            auto* panel = world.CreateGameObject("Panel", std::move(panelOptions));
            auto& rt = static_cast<Engine::RectTransform&>(panel->transform());
            rt.SetAnchors({0, 0}, {0, 0});
            rt.SetPivot({0, 0});
            rt.SetSizeDelta({200, 80});
            rt.SetAnchoredPosition(
                {static_cast<float>(i % 5) * 210.0f + 10.0f, static_cast<float>(i / 5) * 90.0f + 20.0f});
            panel->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.5f});
            Engine::GameObjectOptions labelOptions;
            labelOptions.parent = &panel->transform();
            labelOptions.transform = std::make_unique<Engine::RectTransform>();
            auto* label = world.CreateGameObject("Label", std::move(labelOptions));
            static_cast<Engine::RectTransform&>(label->transform()).Stretch();
            auto* text = label->AddComponent<Engine::Text>();
            text->SetText("<b>Arrows</b> x " + std::to_string(i * 5));
            text->SetFontSize(36);
        }
    }
};

}  // namespace

static void BM_GlFrame_1000Objects_200UiElements(benchmark::State& state) {
    Scene scene;
    Engine::WindowOptions options;
    options.visible = false;
    auto backend = Engine::GlBackend::Create(scene.world, options);
    if (!backend) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    scene.world.Step(2);
    for (auto _ : state) {
        scene.world.Frame();
        glFinish();  // the frame counts once the software rasteriser is done with it
    }
    const auto& last = backend->renderer().lastFrame();
    state.counters["meshDraws"] = last.meshDraws;
    state.counters["uiItems"] = last.uiItems;
    state.counters["glyphs"] = last.glyphs;
    state.counters["drawCalls"] = last.drawCalls;
    state.counters["pixels"] = backend->renderer().width() * backend->renderer().height();
}
// A fixed count: a frame takes tens of milliseconds, more than a short minimum time holds.
BENCHMARK(BM_GlFrame_1000Objects_200UiElements)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

static void BM_HeadlessFrame_1000Objects_200UiElements(benchmark::State& state) {
    Scene scene;
    scene.world.Step(2);
    for (auto _ : state) scene.world.Frame();
}
BENCHMARK(BM_HeadlessFrame_1000Objects_200UiElements)->Unit(benchmark::kMillisecond);
