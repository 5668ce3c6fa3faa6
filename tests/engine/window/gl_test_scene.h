#pragma once
// A world with a GL backend on a small hidden window (the offscreen driver in CI), and helpers
// that build scene and UI objects for drawing tests. Tests skip when no GL context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/color32.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/window/gl_backend.h"

namespace GlTest {

inline constexpr int kWidth = 240;
inline constexpr int kHeight = 320;
inline const Engine::Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};

class GlSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::WindowOptions options;
        options.visible = false;
        options.width = kWidth;
        options.height = kHeight;
        backend = Engine::GlBackend::Create(world, options);
        if (!backend)
            GTEST_SKIP() << "No OpenGL 3.3 context can be created here (SDL2 offscreen driver and EGL)";
    }
    void TearDown() override { backend.reset(); }

    // A solid-colour camera at z = -5 looking along +z.
    Engine::Camera* AddCamera(const Engine::Color& background = kBackground) {
        auto* go = world.CreateGameObject("Main Camera");
        go->SetTag(Engine::Camera::kMainCameraTag);
        go->transform().SetPosition({0.0f, 0.0f, -5.0f});
        auto* camera = go->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(background);
        return camera;
    }
    Engine::GameObject* AddShape(const std::string& name, const std::string& mesh, const Engine::Color& color,
                                 const Engine::Vector3& position = {}) {
        auto* go = world.CreateGameObject(name);
        go->transform().SetPosition(position);
        go->AddComponent<Engine::MeshFilter>()->SetMeshName(mesh);
        go->AddComponent<Engine::MeshRenderer>()->material().SetColor(color);
        return go;
    }
    // An overlay canvas one canvas unit per pixel.
    Engine::Canvas* AddCanvas() {
        auto* go = world.CreateGameObject("Canvas", MakeRect());
        auto* canvas = go->AddComponent<Engine::Canvas>();
        canvas->SetScaleMode(Engine::CanvasScaleMode::ConstantPixelSize);
        return canvas;
    }
    // A rectangle by its bottom-left corner and size in pixels, anchored at the bottom-left.
    Engine::RectTransform& AddRect(const std::string& name, Engine::Transform& parent, float x, float y,
                                   float w, float h) {
        auto options = MakeRect();
        options.parent = &parent;
        auto* go = world.CreateGameObject(name, std::move(options));
        auto& rt = static_cast<Engine::RectTransform&>(go->transform());
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, y});
        return rt;
    }
    Engine::Image* AddImage(const std::string& name, Engine::Transform& parent, float x, float y, float w,
                            float h, const Engine::Color& color) {
        auto* image = AddRect(name, parent, x, y, w, h).gameObject().AddComponent<Engine::Image>();
        image->SetColor(color);
        return image;
    }

    // Draws one frame and reads it back (rows from the top).
    Engine::PixelImage Draw() {
        world.Step(1);
        return backend->ReadFrame();
    }
    // A pixel by screen coordinates (from the bottom-left), as the engine counts them.
    static Engine::Color32 At(const Engine::PixelImage& frame, int x, int y) {
        return frame.GetPixel(x, frame.height() - 1 - y);
    }

    Engine::World world;
    std::unique_ptr<Engine::GlBackend> backend;

private:
    static Engine::GameObjectOptions MakeRect() {
        Engine::GameObjectOptions options;
        options.transform = std::make_unique<Engine::RectTransform>();
        return options;
    }
};

inline bool Near(Engine::Color32 a, Engine::Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline Engine::Color32 Bytes(const Engine::Color& c) {
    return Engine::Color32(c);
}

}  // namespace GlTest

namespace Engine {
// Pixels print as their channels in failure messages.
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace Engine
