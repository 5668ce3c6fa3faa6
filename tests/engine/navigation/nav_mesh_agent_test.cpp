/*
 * Runs navigation agents in a small simulated world and checks where they end up and how they
 * move. A fixture lays down a flat ground box, builds the navigation mesh from it and then hands
 * out agents; a test sets their speed and destination and advances the world by fixed steps. The
 * mesh must exist before an agent is given a destination. Expected positions and speeds carry
 * margins, since agents speed up, brake and steer around each other.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/navigation/nav_mesh.h"
#include "engine/physics/box_collider.h"

using namespace Engine;

namespace {

// A world with one ground box and a mesh built on it. The member nav is initialized from world, so
// world has to stay declared first.
struct Field {
    World world;
    NavMesh& nav = world.GetOrCreateSystem<NavMesh>();
    explicit Field(Vector3 size = {60, 1, 60}) {
        GameObject* ground = world.CreateGameObject("Ground");
        // The box is 1 high and centered at -0.5, which puts its top face at y = 0, where the
        // agents are placed.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize(size);
        NavMeshBuildSettings s;
        s.agentRadius = 0.3f;
        // This is EXPECT and not ASSERT because a fatal assertion returns from its function, which
        // gtest does not allow in a constructor.
        EXPECT_TRUE(nav.BuildFromColliders(LayerMask::AllLayers, s));
    }
    // The agent lives on an object in this world, so the pointer must not be used after the Field
    // is gone.
    NavMeshAgent* Agent(const Vector3& at, float radius = 0.5f) {
        GameObject* go = world.CreateGameObject("Agent");
        go->transform().SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetRadius(radius);
        return agent;
    }
};

// Distance on the ground plane. Height is left out, so a small offset between mesh and goal does
// not count.
float Flat(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace

TEST(NavMeshAgent, WalksToItsDestinationAtItsSpeed) {
    Field f;
    NavMeshAgent* agent = f.Agent({-10, 0, 0});
    agent->SetSpeed(4.0f);
    // At 100 units per second squared the agent reaches speed 4 in about 0.04 seconds, so the
    // distance check below can treat the whole second as full speed.
    agent->SetAcceleration(100.0f);
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({10, 3, 0}));
    // The destination was set 3 units above the ground and is moved down onto the mesh.
    EXPECT_NEAR(agent->destination().y, 0.0f, 0.3f);
    // 60 steps are one second, so about 4 of the 20 units are walked.
    f.world.Step(60);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->velocity().magnitude(), 4.0f, 0.05f);
    EXPECT_NEAR(agent->remainingDistance(), 20.0f - 4.0f * 1.0f, 0.3f);
    EXPECT_GT(agent->transform().forward().x, 0.99f);  // turned (at 120 degrees a second) the way it walks
    // The 16 units left take 4 seconds, or 240 steps; the other 60 leave time to brake.
    f.world.Step(300);
    EXPECT_LT(Flat(agent->transform().position(), {10, 0, 0}), 0.3f);
    EXPECT_LT(agent->velocity().magnitude(), 0.1f);
}

TEST(NavMeshAgent, StopsResetsAndTakesAVelocity) {
    Field f;
    NavMeshAgent* agent = f.Agent({0, 0, 0});
    agent->SetStoppingDistance(3.0f);
    agent->SetAcceleration(50.0f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 15}));
    f.world.Step(600);
    // The agent should halt about 3 units short. The lower bound catches one that ignores the
    // stopping distance and walks on to the goal.
    EXPECT_LE(agent->remainingDistance(), 3.2f);
    EXPECT_GT(agent->remainingDistance(), 2.0f);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);

    ASSERT_TRUE(agent->SetDestination({0, 0, -15}));
    // Half a second is enough to get moving but not to arrive, so the stop below acts on a walking
    // agent.
    f.world.Step(30);
    agent->SetIsStopped(true);
    f.world.Step(30);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
    // Stopping only pauses the agent: the path is kept until ResetPath drops it.
    EXPECT_TRUE(agent->hasPath());
    const Vector3 held = agent->transform().position();
    f.world.Step(10);
    EXPECT_LT(Flat(agent->transform().position(), held), 0.01f);
    agent->SetIsStopped(false);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
    agent->SetVelocity(Vector3::zero());
    EXPECT_FLOAT_EQ(agent->velocity().magnitude(), 0.0f);
    // The ground ends 30 units from the center, so this agent starts far off the mesh.
    EXPECT_FALSE(f.Agent({200, 0, 200})->isOnNavMesh());
}

TEST(NavMeshAgent, AHundredAgentsReachTheirDestinationsWithoutOverlapping) {
    Field f({80, 1, 80});
    constexpr float kRadius = 0.5f;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            // The agents start 1.6 apart, more than the 1.0 at which two of them touch, so any
            // overlap seen later comes from their movement.
            NavMeshAgent* a = f.Agent({-25.0f + i * 1.6f, 0, -8.0f + j * 1.6f}, kRadius);
            a->SetSpeed(5.0f);
            a->SetStoppingDistance(0.1f);
            agents.push_back(a);
            // The formation marches 40 units on and opens up.
            goals.push_back({15.0f + i * 2.0f, 0, -9.0f + j * 2.0f});
        }
    // Destinations are given only after all agents exist, so the whole crowd sets off together.
    for (size_t k = 0; k < agents.size(); ++k) ASSERT_TRUE(agents[k]->SetDestination(goals[k]));
    float closest = 1e9f;
    for (int frame = 0; frame < 1200; ++frame) {
        f.world.Step(1);
        // Comparing 4950 pairs is costly, so the distances are sampled on every tenth frame.
        if (frame % 10 != 0) continue;
        for (size_t a = 0; a < agents.size(); ++a)
            for (size_t b = a + 1; b < agents.size(); ++b) {
                const float d = Flat(agents[a]->transform().position(), agents[b]->transform().position());
                closest = std::min(closest, d);
            }
    }
    int arrived = 0;
    // Arrival allows 0.5 units, well above the stopping distance of 0.1, since neighbors may keep
    // an agent slightly off its goal.
    for (size_t k = 0; k < agents.size(); ++k)
        if (Flat(agents[k]->transform().position(), goals[k]) < 0.5f) ++arrived;
    EXPECT_EQ(arrived, 100);
    // Two radii apart is touching.
    EXPECT_GT(closest, 2.0f * kRadius * 0.95f) << closest;
}
