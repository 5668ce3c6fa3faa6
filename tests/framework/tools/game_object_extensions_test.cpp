/*
 * Checks two groups of object helpers: collecting renderers and their joint bounds over an object
 * and its children, and the dirty marks, which here only write a log line. The renderer type is a
 * template argument, so a component with a fixed box is enough and nothing has to be drawn.
 */
#include "framework/tools/game_object_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

using Thornvale::Tools::GameObjectExtensions;

// A stand-in renderer with a fixed world box.
class BoxRenderer final : public Engine::Component {
public:
    Engine::Bounds box;
    Engine::Bounds bounds() const { return box; }
};

TEST(GameObjectExtensions, BoundsGrowOverEveryRendererInactiveOnesIncluded) {
    Engine::World world;
    auto* root = world.CreateGameObject("Tower");
    EXPECT_TRUE(GameObjectExtensions::GetRenderers<BoxRenderer>(*root).empty());
    // Without a renderer the result is an empty box at the origin, not an error.
    const Engine::Bounds none = GameObjectExtensions::GetBounds<BoxRenderer>(*root);
    EXPECT_EQ(none.center(), Engine::Vector3::zero());
    EXPECT_EQ(none.extents(), Engine::Vector3::zero());

    // Bounds takes centre and full size: this box spans y 0 to 2, and the flag's spans y 4 to 6.
    // The union is y 0 to 6, with x and z from the wider tower box.
    root->AddComponent<BoxRenderer>()->box = Engine::Bounds({0, 1, 0}, {2, 2, 2});
    auto* flag = world.CreateGameObject("Flag", &root->transform());
    flag->AddComponent<BoxRenderer>()->box = Engine::Bounds({0, 5, 0}, {1, 2, 1});
    flag->SetActive(false);
    EXPECT_EQ(GameObjectExtensions::GetRenderers<BoxRenderer>(*root).size(), 2u);
    const Engine::Bounds all = GameObjectExtensions::GetBounds<BoxRenderer>(*root);
    EXPECT_EQ(all.min(), Engine::Vector3(-1, 0, -1));
    EXPECT_EQ(all.max(), Engine::Vector3(1, 6, 1));
}

TEST(GameObjectExtensions, DirtyMarksOnlySayTheyCannotBeMade) {
    Engine::World world;
    auto* object = world.CreateGameObject("Gate");
    Engine::LogCapture log;
    // Without the second argument the helpers stay silent; passing true asks for the message.
    GameObjectExtensions::SetSceneDirty(*object);
    GameObjectExtensions::SePrefabDirty(*object);
    EXPECT_FALSE(log.ContainsFragment(Engine::LogLevel::Info, "Cannot mark"));
    GameObjectExtensions::SetSceneDirty(*object, true);
    GameObjectExtensions::SePrefabDirty(*object, true);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "<color=#FFEB04>Cannot mark scene Untitled with gameobject Gate as dirty in "
                             "non-editor environment!</color>"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "<color=#FFEB04>Cannot mark prefab Gate non-editor environment!</color>"));
}

}  // namespace
