#pragma once
// A UI world (an overlay canvas over 1080 x 1920) with the game screens' components registered,
// which builds the battle widgets from small templates written in the tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/object_template.h"
#include "screens/screens_registration.h"
#include "tests/engine/ui/ui_test_world.h"

namespace HudTest {

struct HudWorld : UiTest::UiWorld {
    HudWorld() { Bowfolk::RegisterScreensComponents(Engine::ComponentRegistry::Of(world)); }

    // Builds a template under the canvas and runs its Awake and OnEnable; null when it does not
    // parse.
    Engine::GameObject* Build(const std::string& text) {
        std::string error;
        auto tmpl = Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(world), text,
                                                      Engine::ObjectTemplate::Kind::Template, "test", error);
        EXPECT_TRUE(tmpl) << error;
        if (!tmpl) return nullptr;
        Engine::ObjectTemplate::BuildOptions options;
        options.parent = &canvas->transform();
        auto roots = tmpl->Build(world, options, error);
        EXPECT_EQ(roots.size(), 1u) << error;
        if (roots.empty()) return nullptr;
        world.ReleaseLifecycle(*roots.front());
        return roots.front();
    }
    // Steps whole frames for `seconds` of game time at 60 frames a second.
    void Run(float seconds) { world.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

// A rectangle object's JSON: anchors and pivot at (ax, ay), its anchored position and size.
inline std::string Rect(float ax, float ay, float x, float y, float w, float h) {
    auto n = [](float v) { return std::to_string(v); };
    return R"({"type": "RectTransform", "fields": {"anchorMin": {"x": )" + n(ax) + R"(, "y": )" + n(ay) +
           R"(}, "anchorMax": {"x": )" + n(ax) + R"(, "y": )" + n(ay) + R"(}, "pivot": {"x": )" + n(ax) +
           R"(, "y": )" + n(ay) + R"(}, "anchoredPosition": {"x": )" + n(x) + R"(, "y": )" + n(y) +
           R"(}, "sizeDelta": {"x": )" + n(w) + R"(, "y": )" + n(h) + "}}}";
}

}  // namespace HudTest
