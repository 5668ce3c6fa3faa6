/*
 * Checks that an object carrying DestroyIfNotDebug is gone after one world step, whether the
 * component is added in code or read from scene data.
 */
#include "framework/boot/destroy_if_not_debug.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/framework/boot/boot_test_support.h"

namespace DestroyIfNotDebugTest {

TEST(DestroyIfNotDebug, TheObjectNeverSurvivesItsFirstFrame) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("DebugTools");
    // Taken while the object is alive: the Ref reads false once the object is destroyed, where the
    // raw pointer would dangle.
    Engine::Ref<Engine::GameObject> ref = go;
    go->AddComponent<Bowfolk::DestroyIfNotDebug>();
    world.Step(1);
    EXPECT_FALSE(ref);
}

TEST(DestroyIfNotDebug, AnObjectMarkedInSceneDataIsGoneAfterTheSceneLoads) {
    TestSupport::TempAssetDir dir;
    dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Boot"]})");
    dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Kept"},
        {"name": "DebugTools", "components": [{"type": "DestroyIfNotDebug"}], "children": [{"name": "Console"}]}]})");
    BootTestSupport::BootWorld w(dir.path());
    (void)w.scenes->LoadSceneAsync(0);
    w.world.Step(1);
    EXPECT_NE(w.world.Find("Kept"), nullptr);
    EXPECT_EQ(w.world.Find("DebugTools"), nullptr);
    // The child carries no such component itself; it goes with its parent.
    EXPECT_EQ(w.world.Find("DebugTools/Console"), nullptr);
}

}  // namespace DestroyIfNotDebugTest
