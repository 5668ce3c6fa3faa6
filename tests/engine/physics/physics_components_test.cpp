/*
 * Builds a parent and child from template JSON and checks that their box colliders carry the
 * written centre, size, layer and trigger flag. The values are read back from the components
 * first, then confirmed through raycasts, which only succeed if the physics world has received the
 * same shape and layer.
 */
#include "engine/physics/physics_components.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"

namespace {

using namespace Engine;

TEST(PhysicsComponents, ABoxColliderFromATemplateKeepsItsShapeLayerAndTriggerFlag) {
    World world;
    RegisterEngineComponents(ComponentRegistry::Of(world));
    std::string error;
    const auto parsed = ObjectTemplate::ParseText(ComponentRegistry::Of(world), R"({
        "name": "Step", "layer": 8, "transform": { "position": { "x": 10, "y": 0, "z": 0 } },
        "components": [ { "type": "BoxCollider", "fields": {
            "center": { "x": 0, "y": -1, "z": 0 }, "size": { "x": 4, "y": 2, "z": 4 } } } ],
        "children": [ { "name": "Sensor", "components": [ { "type": "BoxCollider", "fields": {
            "isTrigger": true } } ] } ] })",
                                                  ObjectTemplate::Kind::Template, "Step", error);
    ASSERT_NE(parsed, nullptr) << error;
    GameObject* step = parsed->Build(world, {}, error).front();
    world.ReleaseLifecycle(*step);

    const BoxCollider* box = step->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center(), Vector3(0, -1, 0));
    EXPECT_EQ(box->size(), Vector3(4, 2, 4));
    EXPECT_FALSE(box->isTrigger());
    EXPECT_TRUE(step->transform().Find("Sensor")->gameObject().GetComponent<BoxCollider>()->isTrigger());

    RaycastHit hit;
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    // The ray drops from y = 50 at the object's x of 10. The box is centred at y = -1 with height
    // 2, so its top face lies at -1 + 1 = 0, the height checked below.
    ASSERT_TRUE(physics.Raycast({10, 50, 0}, Vector3::down(), hit, PhysicsWorld::Infinity, 1 << 8,
                                QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // The same ray limited to layer 0 must miss, because the box is on layer 8. Ignoring triggers
    // keeps the Sensor child from answering in its place.
    EXPECT_FALSE(physics.Raycast({10, 50, 0}, Vector3::down(), PhysicsWorld::Infinity, 1 << 0,
                                 QueryTriggerInteraction::Ignore));
}

}  // namespace
