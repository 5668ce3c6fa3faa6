#pragma once
// A world with an overlay canvas over a 1080 x 1920 screen, and helpers that build UI objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace UiTest {

using Engine::Vector2;

struct UiWorld {
    Engine::World world;
    Engine::Canvas* canvas = nullptr;

    UiWorld() {
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        auto* go = world.CreateGameObject("Canvas");
        canvas = go->AddComponent<Engine::Canvas>();
        Layout();
    }

    Engine::Input& input() { return world.GetOrCreateSystem<Engine::Input>(); }
    Engine::EventSystem& events() { return world.GetOrCreateSystem<Engine::EventSystem>(); }
    Engine::UiSystem& ui() { return world.GetOrCreateSystem<Engine::UiSystem>(); }
    void Layout() { ui().UpdateLayout(); }

    // A rectangle with the given anchors, anchored position and size delta (pivot in the centre).
    Engine::RectTransform& Rect(const std::string& name, Engine::Transform* parent, Vector2 anchorMin,
                                Vector2 anchorMax, Vector2 position, Vector2 size) {
        Engine::GameObjectOptions options;
        options.parent = parent ? parent : &canvas->transform();
        options.transform = std::make_unique<Engine::RectTransform>();
        auto* go = world.CreateGameObject(name, std::move(options));
        auto& rt = static_cast<Engine::RectTransform&>(go->transform());
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
    // A centred box with an Image (a raycast target).
    Engine::RectTransform& Box(const std::string& name, Engine::Transform* parent, Vector2 position,
                               Vector2 size) {
        auto& rt = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        rt.gameObject().AddComponent<Engine::Image>();
        return rt;
    }
    // A full press and release at a screen point, run through one frame.
    void Tap(Vector2 p) {
        input().QueuePointerDown(p);
        input().QueuePointerUp(p);
        world.Step(1);
    }
};

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace UiTest
