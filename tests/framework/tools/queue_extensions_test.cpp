/*
 * Checks the clean-up of queues that hold object handles or plain pointers. A handle to a
 * destroyed object and a null entry are different things here: RemoveDestroyed drops the first,
 * while RemoveNulls drops only the second. Both keep the order of the remaining entries.
 */
#include "framework/tools/queue_extensions.h"

#include <gtest/gtest.h>

#include <queue>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using Utils::QueueExtensions;

// Takes the queue by value, because reading one through means popping it; the caller's queue stays
// full.
template <typename T>
std::vector<T> Drain(std::queue<T> queue) {
    std::vector<T> out;
    for (; !queue.empty(); queue.pop()) out.push_back(queue.front());
    return out;
}

TEST(QueueExtensions, DropsDestroyedObjectsAndKeepsTheOrder) {
    Engine::World world;
    auto* x = world.CreateGameObject("x");
    auto* gone = world.CreateGameObject("gone");
    auto* y = world.CreateGameObject("y");
    std::queue<Engine::Ref<Engine::GameObject>> queue;
    for (auto* o : {x, gone, y}) queue.push(o);
    // All three objects are alive at this point, so the later answer is due to the destruction
    // alone.
    EXPECT_FALSE(QueueExtensions::ContainsDestroyed(queue));
    world.DestroyImmediate(gone);
    EXPECT_TRUE(QueueExtensions::ContainsDestroyed(queue));
    EXPECT_EQ(queue.size(), 3u) << "asking changes nothing";

    QueueExtensions::RemoveDestroyed(queue);
    const auto left = Drain(queue);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Get(), x);
    EXPECT_EQ(left[1].Get(), y);
    EXPECT_FALSE(QueueExtensions::ContainsDestroyed(queue));
}

TEST(QueueExtensions, RemoveNullsKeepsHandlesOfDestroyedObjects) {
    Engine::World world;
    auto* kept = world.CreateGameObject("kept");
    auto* gone = world.CreateGameObject("gone");
    std::queue<Engine::Ref<Engine::GameObject>> queue;
    queue.push(nullptr);
    queue.push(gone);
    queue.push(kept);
    world.DestroyImmediate(gone);
    QueueExtensions::RemoveNulls(queue);
    // Only the null went; the handle of the destroyed object still counts as an entry.
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_TRUE(QueueExtensions::ContainsDestroyed(queue));
    EXPECT_EQ(queue.back().Get(), kept);

    int a = 1, b = 2;
    std::queue<int*> pointers;
    // Plain pointers work too. Nulls in the middle and at the end both go, and a stays before b.
    for (int* p : {&a, static_cast<int*>(nullptr), &b, static_cast<int*>(nullptr)}) pointers.push(p);
    QueueExtensions::RemoveNulls(pointers);
    EXPECT_EQ(Drain(pointers), (std::vector<int*>{&a, &b}));
}

}  // namespace
