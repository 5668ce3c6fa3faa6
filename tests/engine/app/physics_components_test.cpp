/*
 * Builds game objects from JSON templates in a live world and checks that physics components
 * arrive with the field values the text gave. The path is the same in the three tests: register
 * the engine's components on the world, parse the text, build the objects, release their
 * lifecycle, then read the components. The first test goes on to step the physics, and the second
 * casts rays at what was built. The first and third also write the built objects back to text and
 * build them again, so reading and writing must agree.
 */
#include "engine/app/physics_components.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_writer.h"

namespace {

// Two limbs tied by a joint, as a ragdoll template describes them.
constexpr const char* kLimbs = R"({"name": "Figure", "components": [
    {"type": "Rigidbody", "fields": {"mass": 3, "drag": 0.5, "isKinematic": true, "constraints": 112,
                                     "excludeLayers": 1024, "sleepThreshold": 0}},
    {"type": "CapsuleCollider", "fields": {"center": {"x": 0, "y": 0.9, "z": 0}, "radius": 0.3, "height": 1.8}}],
  "children": [{"name": "Head", "components": [
    {"type": "Rigidbody"},
    {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.2}},
    {"type": "BoxCollider", "fields": {"size": {"x": 1, "y": 2, "z": 3}}},
    {"type": "CharacterJoint", "fields": {"connectedBody": ".", "swing1Limit": {"limit": 35},
                                          "lowTwistLimit": {"limit": -15, "bounciness": 0.1}}}]}]})";

// Parses against the registry of the given world, so that world needs its components registered
// beforehand. A failed parse is recorded here with the parser's message, but the function still
// returns null: gtest's ASSERT macros work only in void functions. Callers therefore repeat the
// null check with ASSERT_NE before they use the result.
std::shared_ptr<const Engine::ObjectTemplate> Parse(Engine::World& world, const std::string& text) {
    std::string error;
    auto parsed = Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(world), text,
                                                    Engine::ObjectTemplate::Kind::Template, "Limbs", error);
    EXPECT_NE(parsed, nullptr) << error;
    return parsed;
}

TEST(PhysicsComponents, TemplatesCarryBodiesCollidersAndJointsAndWriteThemBackTheSame) {
    Engine::World world;
    // The template names its components by type strings, so the registry has to know them before
    // the text is parsed.
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    auto parsed = Parse(world, kLimbs);
    ASSERT_NE(parsed, nullptr);
    std::string error;
    auto roots = parsed->Build(world, {}, error);
    ASSERT_EQ(roots.size(), 1u) << error;
    // The built root is released before its components are read, and before the world steps.
    world.ReleaseLifecycle(*roots[0]);
    Engine::GameObject& figure = *roots[0];
    auto* body = figure.GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->constraints(), 112u);
    EXPECT_EQ(body->excludeLayers(), 1024);
    // A zero written in the template has to be kept as a value of its own, not taken for a field
    // that was left out.
    EXPECT_EQ(body->sleepThreshold(), 0.0f);
    auto* capsule = figure.GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    EXPECT_FLOAT_EQ(capsule->center().y, 0.9f);
    // The template has one child, Head, so index 0 is the object that carries the sphere, the box
    // and the joint.
    Engine::GameObject& head = figure.transform().GetChild(0)->gameObject();
    EXPECT_TRUE(head.GetComponent<Engine::SphereCollider>()->isTrigger());
    EXPECT_EQ(head.GetComponent<Engine::BoxCollider>()->size(), Engine::Vector3(1, 2, 3));
    auto* joint = head.GetComponent<Engine::CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    // The joint sits on Head, yet its "connectedBody" of "." gives the body of Figure. The path is
    // thus resolved from the template's root, not from the object that holds the joint. Head has a
    // Rigidbody too, so comparing with Figure's pointer tells the two apart.
    EXPECT_EQ(joint->connectedBody(), body);
    EXPECT_FLOAT_EQ(joint->swing1Limit().limit, 35.0f);
    EXPECT_FLOAT_EQ(joint->lowTwistLimit().bounciness, 0.1f);

    // Asking for the system here makes sure it exists before the world steps.
    world.GetOrCreateSystem<Engine::PhysicsWorld>();
    world.Step(2);
    // Figure and Head have one Rigidbody each, which makes two. The three colliders and the joint
    // must not add to the count.
    EXPECT_EQ(world.GetOrCreateSystem<Engine::PhysicsWorld>().bodyCount(), 2u);

    // The round trip compares written text with written text, not with kLimbs. The hand-written
    // source may differ in layout or in the fields it leaves out, while two outputs of the same
    // writer should match exactly.
    const std::string written = Engine::WriteTemplate(figure);
    auto again = Parse(world, written);
    ASSERT_NE(again, nullptr);
    auto copies = again->Build(world, {}, error);
    ASSERT_EQ(copies.size(), 1u) << error;
    world.ReleaseLifecycle(*copies[0]);
    EXPECT_EQ(Engine::WriteTemplate(*copies[0]), written);
}

using namespace Engine;

// Checks the collider twice over: by its fields, and by a ray that has to find it in the physics
// world. No step runs before the ray is cast, so the shape must already be open to queries once
// the object is released.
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
    // Sensor's trigger flag is its own, since the parent's box was just seen to have none.
    EXPECT_TRUE(step->transform().Find("Sensor")->gameObject().GetComponent<BoxCollider>()->isTrigger());

    RaycastHit hit;
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    // The box centre lies 1 below the object and the box is 2 high, so its top is at 0 - 1 + 1 =
    // 0, where a ray falling from y = 50 should stop. The object's x of 10 puts the box between 8
    // and 12, under the ray. The mask 1 << 8 picks the template's layer 8, and ignoring triggers
    // keeps Sensor from being the hit.
    ASSERT_TRUE(physics.Raycast({10, 50, 0}, Vector3::down(), hit, PhysicsWorld::Infinity, 1 << 8,
                                QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // The same ray with a mask for layer 0 finds nothing, which shows that the box follows the
    // layer of its object.
    EXPECT_FALSE(physics.Raycast({10, 50, 0}, Vector3::down(), PhysicsWorld::Infinity, 1 << 0,
                                 QueryTriggerInteraction::Ignore));
}

TEST(PhysicsComponents, AConfigurableJointFromATemplateKeepsItsMotionsLimitsTargetAndDrives) {
    World world;
    RegisterEngineComponents(ComponentRegistry::Of(world));
    std::string error;
    const auto parsed = ObjectTemplate::ParseText(ComponentRegistry::Of(world), R"({
        "name": "Arm", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}],
        "children": [{"name": "Forearm", "components": [{"type": "Rigidbody"},
            {"type": "ConfigurableJoint", "fields": {"connectedBody": ".", "axis": {"x": 0, "y": -1, "z": 0},
                "secondaryAxis": {"x": 0, "y": 0, "z": 1}, "xMotion": 0, "yMotion": 0, "zMotion": 0,
                "angularXMotion": 1, "angularYMotion": 1, "angularZMotion": 2,
                "lowAngularXLimit": {"limit": -8}, "highAngularXLimit": {"limit": 8},
                "angularYLimit": {"limit": 52}, "angularZLimit": {"limit": 4},
                "angularXLimitSpring": {"spring": 1500, "damper": 150},
                "targetRotation": {"x": 0.258819, "y": 0, "z": 0, "w": 0.9659258},
                "angularXDrive": {"positionSpring": 300, "positionDamper": 30, "maximumForce": 20000},
                "angularYZDrive": {"positionSpring": 200}}}]}]})",
                                                  ObjectTemplate::Kind::Template, "Arm", error);
    ASSERT_NE(parsed, nullptr) << error;
    GameObject* arm = parsed->Build(world, {}, error).front();
    world.ReleaseLifecycle(*arm);
    const auto* joint = arm->transform().Find("Forearm")->gameObject().GetComponent<ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    // As the root is Arm, "." from the joint on Forearm leads to Arm's body.
    EXPECT_EQ(joint->connectedBody(), arm->GetComponent<Rigidbody>());
    EXPECT_EQ(joint->axis(), Vector3(0, -1, 0));
    // The template gives motions as numbers, and these three checks pin the mapping: 0 is Locked,
    // 1 is Limited and 2 is Free. Renumbering the enum would change what existing templates mean.
    EXPECT_EQ(joint->xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->angularYMotion(), ConfigurableJointMotion::Limited);
    EXPECT_EQ(joint->angularZMotion(), ConfigurableJointMotion::Free);
    EXPECT_FLOAT_EQ(joint->lowAngularXLimit().limit, -8.0f);
    EXPECT_FLOAT_EQ(joint->angularYLimit().limit, 52.0f);
    EXPECT_FLOAT_EQ(joint->angularXLimitSpring().damper, 150.0f);
    EXPECT_FLOAT_EQ(joint->targetRotation().x, 0.258819f);
    EXPECT_FLOAT_EQ(joint->angularXDrive().positionDamper, 30.0f);
    EXPECT_FLOAT_EQ(joint->angularYZDrive().positionSpring, 200.0f);
    // The template sets only "positionSpring" for this drive, so the force has to come from the
    // default. The literal is a shortened form of the largest float; EXPECT_FLOAT_EQ allows a few
    // units in the last place, so the exact maximum passes as well.
    EXPECT_FLOAT_EQ(joint->angularYZDrive().maximumForce, 3.402823e+38f)
        << "a drive's unset force stays unbounded";

    // Written back, the joint reads the same.
    const std::string written = WriteTemplate(*arm);
    const auto again = ObjectTemplate::ParseText(ComponentRegistry::Of(world), written,
                                                 ObjectTemplate::Kind::Template, "Arm", error);
    ASSERT_NE(again, nullptr) << error;
    GameObject* copy = again->Build(world, {}, error).front();
    world.ReleaseLifecycle(*copy);
    // Both sides come from the writer, so a value lost or altered while being read back shows up
    // as a difference in text, even for a field that has no check of its own above.
    EXPECT_EQ(WriteTemplate(*copy), written);
}

}  // namespace
