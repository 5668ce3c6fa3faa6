/*
 * Checks that a NavMeshAgent gets its settings from a JSON template, keeps them when written back,
 * and walks with them. Parse turns text into a template using the world's component registry, and
 * Build makes the object and hands back its agent. RegisterEngineComponents therefore has to run
 * on a world before either helper is used with it. Failures inside the helpers are recorded there
 * and passed on as null, which the tests check before going further.
 */
#include "engine/app/navigation_components.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_writer.h"

namespace {

// A melee proxy's agent with every steering setting away from its default.
constexpr const char* kProxy = R"({"name": "Proxy", "components": [
    {"type": "NavMeshAgent", "fields": {"speed": 6, "angularSpeed": 720, "acceleration": 40,
     "stoppingDistance": 0.25, "radius": 0.6, "height": 1.8, "baseOffset": 0.1,
     "obstacleAvoidanceType": 2, "updatePosition": true, "updateRotation": false}}]})";

// ASSERT macros need a void function, so a parse error is reported with EXPECT and the caller gets
// null to act on.
std::shared_ptr<const Engine::ObjectTemplate> Parse(Engine::World& world, const std::string& text) {
    std::string error;
    auto parsed = Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(world), text,
                                                    Engine::ObjectTemplate::Kind::Template, "Proxy", error);
    EXPECT_NE(parsed, nullptr) << error;
    return parsed;
}

Engine::NavMeshAgent* Build(Engine::World& world, const std::string& text) {
    auto parsed = Parse(world, text);
    if (!parsed) return nullptr;
    std::string error;
    auto roots = parsed->Build(world, {}, error);
    EXPECT_EQ(roots.size(), 1u) << error;
    if (roots.size() != 1) return nullptr;
    // Building and starting the object are separate steps; its lifecycle is released only once
    // exactly one root is known to exist.
    world.ReleaseLifecycle(*roots[0]);
    return roots[0]->GetComponent<Engine::NavMeshAgent>();
}

// Shared by the first build and the rebuilt copy, so both are held to the same numbers. These must
// be kept in step with kProxy by hand.
void ExpectProxySettings(const Engine::NavMeshAgent& agent) {
    EXPECT_FLOAT_EQ(agent.speed(), 6.0f);
    EXPECT_FLOAT_EQ(agent.angularSpeed(), 720.0f);
    EXPECT_FLOAT_EQ(agent.acceleration(), 40.0f);
    EXPECT_FLOAT_EQ(agent.stoppingDistance(), 0.25f);
    EXPECT_FLOAT_EQ(agent.radius(), 0.6f);
    EXPECT_FLOAT_EQ(agent.height(), 1.8f);
    EXPECT_FLOAT_EQ(agent.baseOffset(), 0.1f);
    // The template stores this setting as a number, and 2 reads back as MediumQuality.
    EXPECT_EQ(agent.obstacleAvoidanceType(), Engine::ObstacleAvoidanceType::MediumQuality);
    EXPECT_TRUE(agent.updatePosition());
    EXPECT_FALSE(agent.updateRotation());
}

}  // namespace

TEST(NavigationComponents, TemplatesCarryAnAgentsSettingsAndWriteThemBackTheSame) {
    Engine::World world;
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    Engine::NavMeshAgent* agent = Build(world, kProxy);
    ASSERT_NE(agent, nullptr);
    ExpectProxySettings(*agent);

    // The second template is written from the live agent, not from the original text. A setting
    // lost in writing would come back as its default and fail, because kProxy avoids the defaults.
    Engine::NavMeshAgent* again = Build(world, Engine::WriteTemplate(agent->gameObject()));
    ASSERT_NE(again, nullptr);
    ExpectProxySettings(*again);
}

TEST(NavigationComponents, OutOfRangeValuesKeepTheAgentsOwnFallbacks) {
    // The rows below are filled by position, so the order of these members must match them.
    struct Case {
        const char* fields;
        float speed, radius, height, angularSpeed;
        Engine::ObstacleAvoidanceType avoidance;
    };
    const Engine::ObstacleAvoidanceType high = Engine::ObstacleAvoidanceType::HighQuality;
    const Case cases[] = {
        // Nothing given: the agent's defaults.
        {"{}", 3.5f, 0.5f, 2.0f, 120.0f, high},
        // Not a known avoidance quality: the default stays.
        {R"({"obstacleAvoidanceType": 5})", 3.5f, 0.5f, 2.0f, 120.0f, high},
        {R"({"obstacleAvoidanceType": -1})", 3.5f, 0.5f, 2.0f, 120.0f, high},
        {R"({"obstacleAvoidanceType": 0})", 3.5f, 0.5f, 2.0f, 120.0f, Engine::ObstacleAvoidanceType::None},
        // Negative sizes keep the previous size, a negative speed or turn rate stops at 0.
        {R"({"speed": -2, "radius": -1, "height": 0, "angularSpeed": -5})", 0.0f, 0.5f, 2.0f, 0.0f, high},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new world per case keeps the agents of earlier rows out of the way. SCOPED_TRACE adds
        // the row's JSON to a failure message, since the checks themselves look alike.
        Engine::World world;
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        // The row's text becomes the whole "fields" object, so it must be a complete JSON object;
        // even the empty row needs its braces.
        const std::string text =
            std::string(R"({"name": "Proxy", "components": [{"type": "NavMeshAgent", "fields": )") +
            c.fields + "}]}";
        Engine::NavMeshAgent* agent = Build(world, text);
        ASSERT_NE(agent, nullptr);
        EXPECT_FLOAT_EQ(agent->speed(), c.speed);
        EXPECT_FLOAT_EQ(agent->radius(), c.radius);
        // Height 0 is refused just like a negative size: that row expects the default of 2.
        EXPECT_FLOAT_EQ(agent->height(), c.height);
        EXPECT_FLOAT_EQ(agent->angularSpeed(), c.angularSpeed);
        EXPECT_EQ(agent->obstacleAvoidanceType(), c.avoidance);
    }
}

TEST(NavigationComponents, AnAgentFromATemplateWalksTheMeshAtItsTemplateSpeed) {
    Engine::World world;
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    Engine::GameObject* ground = world.CreateGameObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height used for the
    // start and the destination. It reaches from -30 to 30 on x and z, well past both points.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({60, 1, 60});
    Engine::NavMeshBuildSettings settings;
    // This radius belongs to the mesh build and is set apart from the agent's own 0.6.
    settings.agentRadius = 0.3f;
    ASSERT_TRUE(world.GetOrCreateSystem<Engine::NavMesh>().BuildFromColliders(Engine::LayerMask::AllLayers,
                                                                              settings));

    Engine::NavMeshAgent* agent = Build(world, kProxy);
    ASSERT_NE(agent, nullptr);
    // The mesh has to be built by now, as the agent is placed on it and asked for a path across
    // it.
    agent->Warp({-10, 0, 0});
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    // 20 units at 6 a second take more than 3 s, and 6 / 40 = 0.15 s is enough to reach full
    // speed. The velocity has to be read between the two, while the agent is neither speeding up
    // nor arriving.
    world.Step(60);
    // Acceleration 40 reaches the speed of 6 within the first second.
    EXPECT_NEAR(agent->velocity().magnitude(), 6.0f, 0.05f);
    // updateRotation off: the object keeps its heading while it walks along +x.
    EXPECT_NEAR(agent->transform().forward().z, 1.0f, 1e-4f);
}
