// How a step solves its islands: each with the largest iteration count of its bodies, and in a big
// step spread over the helper threads without changing a single bit of the outcome.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/detail/step_workers.h"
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

// A heap of boxes, jointed pairs and a kinematic pusher, big enough for the helpers: hundreds of
// box pairs in the narrow phase and many islands, two of them sharing the pusher.
std::vector<float> RunHeap() {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.033f);
    Box(world, "Floor", {0, -0.5f, 0}, {80, 1, 80});
    std::vector<GameObject*> movers;
    for (int i = 0; i < 180; ++i) {
        const float x = static_cast<float>(i % 6) * 1.02f - 3.0f;
        const float z = static_cast<float>((i / 6) % 5) * 1.02f - 2.5f;
        const float y = 0.6f + static_cast<float>(i / 30) * 1.1f;
        GameObject* go = Box(world, "Box", {x, y, z}, {1, 1, 1});
        Body(go, 1.0f + static_cast<float>(i % 3));
        movers.push_back(go);
    }
    for (int i = 0; i < 12; ++i) {
        const float x = 10.0f + 2.0f * static_cast<float>(i % 6);
        const float z = i < 6 ? -3.0f : 3.0f;
        TwoLimbRagdoll(world, {x, 2.0f, z}, 2.0f + static_cast<float>(i), movers);
    }
    GameObject* pusher = Box(world, "Pusher", {10, 1, 0}, {1, 2, 9});
    Rigidbody* pusherBody = Body(pusher);
    pusherBody->SetIsKinematic(true);
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 20)
            for (int i = 0; i < 180; i += 7)
                movers[static_cast<size_t>(i)]->GetComponent<Rigidbody>()->AddExplosionForce(
                    300.0f, {0, -1, 0}, 10.0f, 1.0f, ForceMode::Impulse);
        pusherBody->MovePosition(pusherBody->position() + Vector3{0.05f, 0, 0});
        world.Step(1);
    }
    return PosesOf(movers);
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

TEST(IslandSolving, ABigStepComesOutBitForBitTheSameWithAndWithoutTheHelpers) {
    PhysicsDetail::StepWorkers::SetAllowed(false);
    const std::vector<float> alone = RunHeap();
    PhysicsDetail::StepWorkers::SetAllowed(true);
    PhysicsDetail::StepWorkers& workers = PhysicsDetail::StepWorkers::Shared();
    const uint64_t before = workers.helpedSlices();
    const std::vector<float> helped = RunHeap();
    const std::vector<float> again = RunHeap();
    EXPECT_TRUE(SameBits(alone, helped));
    EXPECT_TRUE(SameBits(helped, again));
    // Not a check of speed: only that the helpers took part at all where a machine has them.
    if (workers.helpers() > 0) {
        EXPECT_GT(workers.helpedSlices(), before);
    }
}
