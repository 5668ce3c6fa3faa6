// How a step solves its islands: each with the largest iteration count of its bodies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/engine/physics/physics_test_util.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// A tower of boxes at x dropped a little apart, so the solver has work while it settles; the
// bodies' iteration counts come from `iterations` (one per box, bottom first).
std::vector<GameObject*> Tower(World& world, float x, const std::vector<int>& iterations) {
    std::vector<GameObject*> boxes;
    for (size_t i = 0; i < iterations.size(); ++i) {
        const float y = 0.55f + 1.05f * static_cast<float>(i);
        GameObject* go = Box(world, "Box", {x + 0.07f * static_cast<float>(i % 3), y, 0}, {1, 1, 1});
        Body(go, 1.0f + static_cast<float>(i))->SetSolverIterations(iterations[i]);
        boxes.push_back(go);
    }
    return boxes;
}

std::vector<float> SettleTower(const std::vector<int>& iterations, bool neighbour) {
    World world(FiftyHertz());
    Box(world, "Floor", {0, -0.5f, 0}, {60, 1, 60});
    const std::vector<GameObject*> tower = Tower(world, 0.0f, iterations);
    // Another tower far away: an island of its own, with its own count.
    if (neighbour) Tower(world, 20.0f, {30, 1, 30, 1});
    world.Step(40);
    return PosesOf(tower);
}

}  // namespace

TEST(IslandSolving, AnIslandIsSolvedWithTheLargestCountOfItsBodies) {
    const std::vector<float> few = SettleTower({1, 1, 1, 1, 1}, false);
    const std::vector<float> many = SettleTower({20, 20, 20, 20, 20}, false);
    // The count is honoured: one iteration settles the tower differently from twenty.
    EXPECT_FALSE(SameBits(few, many));
    // One body asking for twenty gives its whole island twenty.
    EXPECT_TRUE(SameBits(SettleTower({1, 1, 20, 1, 1}, false), many));
    // An island elsewhere asking for more does not lift this one.
    const std::vector<float> beside = SettleTower({1, 1, 1, 1, 1}, true);
    EXPECT_FALSE(SameBits(beside, SettleTower({20, 20, 20, 20, 20}, true)));
}
