/*
 * Checks that child lists and scene root lists stay in order, with gapless sibling indexes, while
 * objects are destroyed, moved and added. Destroy takes effect during the following Step, so the
 * tests queue several removals, run one frame and then compare names, counts and indexes.
 */
#include "engine/core/sibling_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

using Engine::GameObject;

std::vector<std::string> Names(const std::vector<Engine::Transform*>& list) {
    std::vector<std::string> out;
    for (const Engine::Transform* t : list) out.push_back(t->gameObject().name());
    return out;
}
std::vector<std::string> Names(const std::vector<GameObject*>& list) {
    std::vector<std::string> out;
    for (const GameObject* g : list) out.push_back(g->name());
    return out;
}

// Removals leave holes that must never show: order, counts and sibling indexes read as if each
// removal had closed its gap at once.
TEST(SiblingList, RemovalsInAnyOrderKeepTheOrderAndTheSiblingIndexes) {
    Engine::World world;
    GameObject* parent = world.CreateGameObject("Parent");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 8; ++i)
        kids.push_back(world.CreateGameObject("c" + std::to_string(i), &parent->transform()));

    Engine::Destroy(kids[0]);
    Engine::Destroy(kids[5]);
    Engine::Destroy(kids[7]);  // the last one: no hole at the end
    // Taken out of ascending order on purpose, with holes at the front, in the middle and at the
    // end within a single frame.
    Engine::Destroy(kids[2]);
    world.Step(1);
    EXPECT_EQ(Names(parent->transform().children()), (std::vector<std::string>{"c1", "c3", "c4", "c6"}));
    EXPECT_EQ(parent->transform().childCount(), 4);
    // The survivors are c1, c3, c4 and c6, so c4 moves from index 4 to 2.
    EXPECT_EQ(kids[4]->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(parent->transform().GetChild(3), &kids[6]->transform());

    // Reordering and reparenting over settled holes.
    kids[6]->transform().SetAsFirstSibling();
    // The list is c6, c1, c3, c4 at this point; taking c1 out puts c4 back at index 2.
    kids[1]->transform().SetParent(nullptr);
    EXPECT_EQ(Names(parent->transform().children()), (std::vector<std::string>{"c6", "c3", "c4"}));
    EXPECT_EQ(kids[4]->transform().GetSiblingIndex(), 2);
    GameObject* late = world.CreateGameObject("late", &parent->transform());
    EXPECT_EQ(late->transform().GetSiblingIndex(), 3);
}

TEST(SiblingList, SceneRootsDestroyedInBulkLeaveTheRestInOrder) {
    Engine::World world;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 100; ++i) roots.push_back(world.CreateGameObject("r" + std::to_string(i)));
    // Keeps r1, r4 and so on up to r97, which is 33 roots, and destroys the other 67.
    for (int i = 0; i < 100; ++i)
        if (i % 3 != 1) Engine::Destroy(roots[static_cast<size_t>(i)]);
    world.Step(1);
    const auto& left = world.activeScene().GetRootGameObjects();
    ASSERT_EQ(left.size(), 33u);
    EXPECT_EQ(world.activeScene().rootCount(), 33);
    for (size_t i = 0; i < left.size(); ++i) {
        // Survivor i was created as number 3 * i + 1, so a swapped or skipped root shows up as a
        // wrong name.
        EXPECT_EQ(left[i]->name(), "r" + std::to_string(3 * i + 1));
        EXPECT_EQ(left[i]->transform().GetSiblingIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(Names(left).front(), "r1");
}

}  // namespace
