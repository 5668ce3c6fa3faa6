/*
 * Checks that the debug tools get onto the screen canvases at start-up and after a scene load, and
 * that a release registry keeps them off. Each test makes its canvases, initializes a placer and
 * raises the scene manager's sceneLoaded event by hand. The tools are counted after a world step.
 */
#include "services/consent_social_profile/debug/debug_tools_placer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_manager.h"
#include "framework/ui/ui_controller.h"
#include "tests/services/consent_social_profile/debug/debug_panel_world.h"

namespace {

using namespace DebugPanelTesting;

// Counts direct children that carry a DebugPanelRoot, leaving out those already being destroyed.
// It returns a number and not a yes or no, so that a second set is noticed.
size_t ToolsUnder(const Engine::GameObject& canvas) {
    size_t n = 0;
    for (Engine::Transform* child : canvas.transform().children())
        if (!child->gameObject().IsDestroyPending() && child->gameObject().GetComponent<DebugPanelRoot>())
            ++n;
    return n;
}

// A screen canvas as a scene carries it (the screen controller on its root).
Engine::GameObject* ScreenCanvas(DebugPanelWorld& d, const char* name) {
    auto& rect = d.w.Rect(name, nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rect.gameObject().AddComponent<Thornvale::UI::UIController>();
    return &rect.gameObject();
}

TEST(DebugToolsPlacer, PutsTheToolsOnceOnEveryScreenCanvasAtStartAndAfterEachSceneLoad) {
    DebugPanelWorld d;
    Engine::GameObject* first = ScreenCanvas(d, "FirstCanvas");
    auto placer = d.container.Instantiate<DebugToolsPlacer>();
    placer->Initialize();
    d.world.Step(1);
    EXPECT_EQ(ToolsUnder(*first), 1u);
    EXPECT_NE(d.Button(), nullptr);

    // Made after Initialize, so the scene-load event is what has to bring the tools here.
    Engine::GameObject* second = ScreenCanvas(d, "SecondCanvas");
    // No scene is really loaded, so the first canvas survives the event and shows whether it would
    // be given a second set.
    d.world.GetOrCreateSystem<Engine::SceneManager>().sceneLoaded.Invoke(d.world.activeScene(),
                                                                         Engine::LoadSceneMode::Single);
    d.world.Step(1);
    EXPECT_EQ(ToolsUnder(*first), 1u) << "a canvas that has them gets no second set";
    EXPECT_EQ(ToolsUnder(*second), 1u);
}

TEST(DebugToolsPlacer, AReleaseRegistryPlacesNothing) {
    DebugPanelWorld d({"Game"}, false);
    Engine::GameObject* canvas = ScreenCanvas(d, "Canvas");
    auto placer = d.container.Instantiate<DebugToolsPlacer>();
    placer->Initialize();
    // The event is raised here as well, because the tools could otherwise still arrive with the
    // first scene load.
    d.world.GetOrCreateSystem<Engine::SceneManager>().sceneLoaded.Invoke(d.world.activeScene(),
                                                                         Engine::LoadSceneMode::Single);
    d.world.Step(1);
    EXPECT_EQ(ToolsUnder(*canvas), 0u);
    // Searches the whole world, so tools placed somewhere other than this canvas would be found
    // too.
    EXPECT_TRUE(d.world.FindObjectsOfType<DebugButton>(true).empty());
}

}  // namespace
