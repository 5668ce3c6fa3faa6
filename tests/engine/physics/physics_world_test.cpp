/*
 * Checks the physics world's rays, sweeps and overlaps, its layer settings and the way colliders
 * follow their transforms, using small scenes whose answers can be worked out by hand. Many tests
 * query straight after building the scene, while those that move, rescale or relayer objects step
 * the world before asking again. Name lists are compared in order, so they test the ordering of
 * results as well as their content. Ray and sweep hits are expected by distance, and overlaps by
 * instance id.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "engine/log/log.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Three boxes along +x on layers 0, 2 ("Ignore Raycast") and 5, plus a trigger on layer 0.
struct Corridor {
    // The world must stay the first member: members are initialised in declaration order, and the
    // physics reference and the four boxes are all made from it.
    World world{FiftyHertz()};
    PhysicsWorld& physics = world.GetOrCreateSystem<PhysicsWorld>();
    // Each box is one unit wide, so along the x axis the faces met by a ray from the origin are at
    // 1.5 (Trigger), 4.5 (Near), 9.5 (Ignored) and 14.5 (Far).
    GameObject* near = Box(world, "Near", {5, 0, 0}, {1, 1, 1});
    GameObject* ignored = Box(world, "Ignored", {10, 0, 0}, {1, 1, 1});
    GameObject* far = Box(world, "Far", {15, 0, 0}, {1, 1, 1});
    GameObject* trigger = Box(world, "Trigger", {2, 0, 0}, {1, 1, 1});
    Corridor() {
        ignored->SetLayer(2);
        far->SetLayer(5);
        trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    }
    // Keeps the order of the hits, so comparing the result with a list also checks that nearer
    // hits come first.
    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
        return out;
    }
};

}  // namespace

TEST(PhysicsQueries, RayMasksAndTriggers) {
    Corridor c;
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    // Near and Trigger stay on layer 0. The mask ~(1 << 2) & ~1 clears layers 2 and 0, which
    // leaves only Far on layer 5, and a mask of 0 matches nothing. The UseGlobal row expects the
    // trigger, so it relies on the world's setting being on at the start.
    const Case cases[] = {
        {LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, {"Near", "Far"}},
        {LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, {"Trigger", "Near", "Far"}},
        {LayerMask::AllLayers, QueryTriggerInteraction::Ignore, {"Near", "Ignored", "Far"}},
        {~(1 << 2) & ~1, QueryTriggerInteraction::Collide, {"Far"}},
        {1 << 2, QueryTriggerInteraction::Collide, {"Ignored"}},
        {0, QueryTriggerInteraction::Collide, {}},
    };
    for (const Case& k : cases) {
        auto hits = c.physics.RaycastAll({0, 0, 0}, {1, 0, 0}, PhysicsWorld::Infinity, k.mask, k.triggers);
        EXPECT_EQ(c.Names(hits), k.expected) << "mask " << k.mask;
    }
    // The short call below passes neither a mask nor a trigger mode. It must skip Ignored because
    // of the default mask, and Trigger because of the setting just changed.
    c.physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(c.Names(c.physics.RaycastAll({0, 0, 0}, {1, 0, 0})), (std::vector<std::string>{"Near", "Far"}));
}

TEST(PhysicsQueries, ClosestRayHitHasPointNormalAndDistance) {
    Corridor c;
    RaycastHit hit;
    // The ray starts 0.2 above the axis, still within the box's half height of 0.5, so the hit
    // point must keep that height while x stops at the face, 5 - 0.5 = 4.5.
    ASSERT_TRUE(c.physics.Raycast({0, 0.2f, 0}, {1, 0, 0}, hit, 100.0f, LayerMask::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(hit.transform(), &c.near->transform());
    // A limit of 4.4 ends the ray 0.1 short of Near's face at 4.5.
    EXPECT_FALSE(c.physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.4f, LayerMask::AllLayers,
                                   QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(c.physics.Raycast({0, 0, 0}, {-1, 0, 0}, hit));
    // A bounded buffer keeps the nearest hits.
    std::array<RaycastHit, 2> buffer;
    // Four boxes lie on this ray but the buffer holds two, so the count returned is the number
    // written, not the number met. The two kept are those at 1.5 and 4.5.
    EXPECT_EQ(c.physics.RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, buffer, PhysicsWorld::Infinity,
                                        LayerMask::AllLayers, QueryTriggerInteraction::Collide),
              2);
    EXPECT_EQ(buffer[0].collider->gameObject().name(), "Trigger");
    EXPECT_EQ(buffer[1].collider->gameObject().name(), "Near");
}

TEST(PhysicsQueries, RayAgainstOneCollider) {
    Corridor c;
    RaycastHit hit;
    Collider* far = c.far->GetComponent<Collider>();
    // Trigger, Near and Ignored all stand in front of Far, yet a ray against one collider is not
    // blocked by others. The distance is 15 - 0.5 = 14.5, so the limit of 10 misses, as does the
    // ray at y = 5, which passes above the box.
    ASSERT_TRUE(far->Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    EXPECT_FALSE(far->Raycast({0, 0, 0}, {1, 0, 0}, hit, 10.0f));
    EXPECT_FALSE(far->Raycast({0, 5, 0}, {1, 0, 0}, hit, 100.0f));
}

TEST(PhysicsQueries, SphereCastReturnsEveryHitAlongTheSweepInOrder) {
    World world(FiftyHertz());
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    Box(world, "Start", {0, 0, 0}, {1, 1, 1});  // overlapped where the sweep begins
    // The boxes are created out of order along x, so a result in creation order would fail. Each
    // is shifted 0.6 sideways, which leaves its side 0.1 from the axis, within reach of a ball of
    // radius 0.5. Beyond starts at x = 29.5, past the 20.5 that the sweep can reach.
    Box(world, "C", {12, 0.6f, 0}, {1, 1, 1});
    Box(world, "A", {4, -0.6f, 0}, {1, 1, 1});
    Box(world, "B", {8, 0, 0.6f}, {1, 1, 1});
    Box(world, "Beyond", {30, 0, 0}, {1, 1, 1});
    auto hits = physics.SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 20.0f);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Start", "A", "B", "C"}));
    ASSERT_EQ(hits.size(), 4u);
    // A collider already overlapped at the start is reported at distance 0, with a normal pointing
    // against the sweep direction.
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-6f);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    // A's nearest edge is 0.1 below the axis, so the exact contact is at 3.5 - sqrt(0.25 - 0.01),
    // about 3.01. The tolerance of 0.05 covers the difference from 3.0.
    EXPECT_NEAR(hits[1].distance, 3.0f, 0.05f);  // the ball touches A's near face at x = 3.5
    RaycastHit first;
    ASSERT_TRUE(physics.SphereCast({-5, 0, 0}, 0.5f, {1, 0, 0}, first, 20.0f));
    EXPECT_EQ(first.collider->gameObject().name(), "Start");
    // Start's face is at x = -0.5, and the ball's centre stops one radius earlier at -1, which is
    // 4 from -5.
    EXPECT_NEAR(first.distance, 4.0f, 0.05f);
    // A capsule across the corridor meets the same boxes.
    auto capsuleHits = physics.CapsuleCastAll({-5, -0.5f, 0}, {-5, 0.5f, 0}, 0.3f, {1, 0, 0}, 30.0f);
    // The capsule's front reaches -5 + 30 + 0.3 = 25.3, short of Beyond at 29.5, so four boxes are
    // met.
    EXPECT_EQ(capsuleHits.size(), 4u);
    std::array<RaycastHit, 2> two;
    EXPECT_EQ(physics.SphereCastNonAlloc({0, 0, 0}, 0.5f, {1, 0, 0}, two, 20.0f), 2);
    EXPECT_EQ(two[1].collider->gameObject().name(), "A");
}

TEST(PhysicsQueries, OverlapsUseMasksTriggersAndBuffers) {
    World world(FiftyHertz());
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    // In spans x from 4.4 to 5.4 and so cuts the query sphere of radius 5, although part of it is
    // outside. Out begins at y = 5.1 and stays clear of it.
    GameObject* a = Ball(world, "In", {4.9f, 0, 0}, 0.5f);
    Ball(world, "Out", {0, 5.6f, 0}, 0.5f);
    GameObject* units = Ball(world, "Unit", {-3, 0, 0}, 0.5f);
    units->SetLayer(6);
    GameObject* trig = Ball(world, "Trig", {0, 0, 3}, 0.5f);
    trig->GetComponent<Collider>()->SetIsTrigger(true);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    // Unit is closer to the centre than In but comes after it: overlaps are not sorted by
    // distance. The trigger is included when no mode is given.
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 5.0f)),
              (std::vector<std::string>{"In", "Unit", "Trig"}));
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 5.0f, 1 << 6)), (std::vector<std::string>{"Unit"}));
    EXPECT_EQ(
        names(physics.OverlapSphere({0, 0, 0}, 5.0f, LayerMask::AllLayers, QueryTriggerInteraction::Ignore)),
        (std::vector<std::string>{"In", "Unit"}));
    std::array<Collider*, 1> one{};
    EXPECT_EQ(physics.OverlapSphereNonAlloc({0, 0, 0}, 5.0f, one), 1);
    EXPECT_EQ(one[0], a->GetComponent<Collider>());
    // The box argument holds half extents: x reaches 5, which takes in In from 4.4. Trig begins at
    // z = 2.5, far outside the 0.1 half depth.
    EXPECT_EQ(names(physics.OverlapBox({0, 0, 0}, {5, 0.1f, 0.1f})),
              (std::vector<std::string>{"In", "Unit"}));
    // The quaternion is a quarter turn about z, so the long axis now runs along y. It ends at 5,
    // just below Out's lowest point at 5.1, and is too thin to reach In or Unit.
    EXPECT_TRUE(
        physics.OverlapBox({0, 0, 0}, {5, 0.1f, 0.1f}, Quaternion{0, 0, 0.7071068f, 0.7071068f}).empty());
    EXPECT_TRUE(physics.CheckSphere({0, 5.6f, 0}, 0.1f));
}

TEST(PhysicsQueries, MeshCollidersAndScaledShapes) {
    World world(FiftyHertz());
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    // Winding decides which side is solid. For the first triangle the edges (0,0,20) and (20,0,20)
    // have the cross product (0,400,0), so the front faces up. Reversing the indices would swap
    // the results of the two rays below.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().SetPosition({0, 1, 0});
    ground->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({3, 100, 2}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_FALSE(physics.Raycast({3, -100, 2}, {0, 1, 0}, hit));  // back faces are not hit
    GameObject* big = Ball(world, "Big", {0, 20, 0}, 0.5f);
    big->transform().SetLocalScale({2, 4, 1});
    // Radius 0.5 times 4, which is both the y scale and the largest of the three.
    EXPECT_NEAR(big->GetComponent<Collider>()->bounds().extents.y, 2.0f, 1e-4f);
    auto* cap = world.CreateGameObject("Cap")->AddComponent<CapsuleCollider>();
    cap->transform().SetPosition({0, 40, 0});
    cap->transform().SetLocalScale({2, 3, 1});
    cap->SetRadius(0.5f);
    cap->SetHeight(2.0f);
    const ColliderBounds b = cap->bounds();
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);  // radius 0.5 times the larger cross scale
    EXPECT_NEAR(b.extents.y, 3.0f, 1e-4f);  // half of height 2 times 3
    // At the capsule's middle height the closest point is on its straight side, one scaled radius
    // from the axis.
    EXPECT_NEAR(cap->ClosestPoint({5, 40, 0}).x, 1.0f, 1e-4f);
}

TEST(PhysicsLayers, NamesMasksAndOverridesFromAFile) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(layers.NameToLayer("Units"), -1);
    std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk_layers_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and holds the
    // real directory name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before it is loaded. The key "x" and the layer name "Nope" are bad entries on
        // purpose: the load must still succeed and apply the valid ones.
        std::ofstream(dir / "good.json") << R"({"names": {"6": "Units", "12": "Debris", "x": "Bad"},
                                             "ignore": [["Debris", "Debris"], ["Units", "Nope"]]})";
        std::ofstream(dir / "broken.json") << "{ not json";
    }
    LogCapture capture;
    EXPECT_TRUE(layers.LoadOverrides((dir / "good.json").string()));
    EXPECT_EQ(layers.NameToLayer("Units"), 6);
    // An unknown name adds no bit, so the mask is 64 + 4096 = 4160.
    EXPECT_EQ(layers.GetMask({"Units", "Debris", "Missing"}), (1 << 6) | (1 << 12));
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(12, 12));
    EXPECT_FALSE(layers.GetIgnoreLayerCollision(6, 12));
    // A file that is malformed or absent makes the load return false, and the names from the
    // earlier good file must survive both attempts.
    EXPECT_FALSE(layers.LoadOverrides((dir / "broken.json").string()));
    EXPECT_FALSE(layers.LoadOverrides((dir / "missing.json").string()));
    EXPECT_EQ(layers.NameToLayer("Units"), 6);
    bool sawBroken = false;
    for (const auto& e : capture.Entries())
        sawBroken = sawBroken || e.text.find("[Physics] Broken layer settings") == 0;
    EXPECT_TRUE(sawBroken);
    std::filesystem::remove_all(dir);
}

TEST(PhysicsLayers, TheShippedLayerFileLoads) {
    World world(FiftyHertz());
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    // The two checks below tie the test to the file's content: renumbering or renaming either
    // layer there means changing them too.
    ASSERT_TRUE(physics.LoadLayerSettings("data/Settings/PhysicsLayers.json"));
    EXPECT_EQ(physics.layers().NameToLayer("Units"), 6);
    EXPECT_EQ(physics.layers().NameToLayer("SlingshotJetpack"), 15);
}

TEST(PhysicsQueries, CollidersFollowAnyMoveOfTheirHierarchy) {
    // A static box under a parent, a body's child box, and a layer change: each seen at the next step.
    World world(FiftyHertz());
    PhysicsWorld& physics = world.GetOrCreateSystem<PhysicsWorld>();
    GameObject* holder = world.CreateGameObject("Holder");
    GameObject* wall = Box(world, "Wall", {5, 0, 0}, {1, 1, 1}, &holder->transform());
    RaycastHit hit;
    world.Step(1);
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // The wall keeps its local x of 5, so it moves to 3 + 5 = 8 and its face to 7.5. Only the
    // parent is touched, which shows that the change reaches the child's collider.
    holder->transform().SetPosition({3, 0, 0});
    world.Step(1);
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "moved with its parent";

    // The local offset is scaled as well: 3 + 2 * 5 = 13, less a half width of 1, gives the 12
    // expected below.
    holder->transform().SetLocalScale({2, 2, 2});  // the wall now sits at x = 13, twice as wide
    world.Step(1);
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 12.0f, 1e-3f) << "rescaled with its parent";

    wall->SetLayer(2);  // "Ignore Raycast"
    world.Step(1);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f)) << "the layer change is seen";

    // A body's child collider moved inside the body reshapes it.
    GameObject* cart = world.CreateGameObject("Cart");
    cart->transform().SetPosition({0, 10, 0});
    Rigidbody* rb = Body(cart);
    // Without gravity the cart stays at y = 10 through the steps, so the load's place is known.
    rb->SetUseGravity(false);
    GameObject* load = Box(world, "Load", {0, 10, 0}, {1, 1, 1}, &cart->transform());
    world.Step(1);
    load->transform().SetLocalPosition({0, 0, 4});
    world.Step(1);
    // The ray comes down at z = 4. A collider left at its first place would span z from -0.5 to
    // 0.5 and be missed.
    ASSERT_TRUE(physics.Raycast({0, 20, 4}, {0, -1, 0}, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Load");
}

// Sphere overlaps measure boxes, spheres and capsules (alone or in a body of many) directly; what
// they find is what the narrow phase finds where a sphere sweep starts (its hits at distance 0).
TEST(PhysicsQueries, SphereOverlapsFindWhatTheNarrowPhaseFinds) {
    World world(FiftyHertz());
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    GameObject* keep = world.CreateGameObject("Keep");
    keep->transform().SetPosition({0.3f, 0.1f, -0.2f});
    keep->transform().SetRotation(Quaternion::Euler(10.0f, 35.0f, 5.0f));
    // Kinematic, so the tilted group keeps its pose when the world steps.
    Body(keep)->SetIsKinematic(true);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) {
            GameObject* piece = Box(world, "Piece", {static_cast<float>(x), 0.5f * static_cast<float>(y), 0},
                                    {1, 0.5f, 1}, &keep->transform());
            // Box has set a world position, but the pieces should form a grid in Keep's tilted
            // frame, so the local position is written over it.
            piece->transform().SetLocalPosition({static_cast<float>(x), 0.5f * static_cast<float>(y), 0});
        }
    GameObject* ball = Ball(world, "Ball", {0, 3, 0}, 0.4f);
    ball->transform().SetParent(&keep->transform(), true);
    GameObject* post = world.CreateGameObject("Post");
    post->transform().SetPosition({-2, 1, 1});
    post->transform().SetRotation(Quaternion::Euler(0, 0, 30.0f));
    post->AddComponent<CapsuleCollider>()->SetHeight(3.0f);
    Box(world, "Crate", {2, 2, 2}, {0.3f, 2.0f, 0.7f})
        ->transform()
        .SetRotation(Quaternion::Euler(20, 40, 60));
    world.Step(1);
    int checked = 0, found = 0;
    for (float x = -3.0f; x <= 5.0f; x += 0.7f)
        for (float y = -1.0f; y <= 4.0f; y += 0.6f)
            for (float z = -1.5f; z <= 2.5f; z += 0.8f)
                for (float radius : {0.05f, 0.6f, 1.7f}) {
                    // The reference answer is a sweep of length zero. Its direction is still a
                    // unit vector, and only hits at distance 0 count as overlaps.
                    std::vector<Collider*> expected;
                    for (const RaycastHit& hit : physics.SphereCastAll({x, y, z}, radius, {0, 1, 0}, 0.0f))
                        if (hit.distance == 0.0f) expected.push_back(hit.collider);
                    // The sweep's hits all share distance 0, so they are put into instance id
                    // order. This also requires OverlapSphere to return its colliders by ascending
                    // id, since the vectors are compared element by element.
                    std::sort(expected.begin(), expected.end(), [](Collider* a, Collider* b) {
                        return a->GetInstanceID() < b->GetInstanceID();
                    });
                    const std::vector<Collider*> overlaps = physics.OverlapSphere({x, y, z}, radius);
                    EXPECT_EQ(overlaps, expected) << x << " " << y << " " << z << " r " << radius;
                    ++checked;
                    found += static_cast<int>(overlaps.size());
                }
    // Guards against an empty success: if both queries found nothing anywhere, every comparison
    // above would still pass.
    EXPECT_GT(found, checked / 4);  // the probes reach into the shapes, not only past them
}

// A box shrinking on a falling body (debris fading away) takes its new size where it is: its
// motion goes on, and its mass properties are those of a body built at that size.
TEST(PhysicsBodies, AShrinkingBoxKeepsItsMotionAndGetsTheMassOfItsNewSize) {
    World world(FiftyHertz());
    world.GetOrCreateSystem<PhysicsWorld>();
    GameObject* piece = Box(world, "Piece", {0, 10, 0}, {1, 0.5f, 1});
    Rigidbody* body = Body(piece, 2.0f);
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    body->SetAngularVelocity({0, 2, 0});
    body->SetAngularDrag(0.0f);
    // The reference body has the same mass of 2 but is scaled before its body is added, so its
    // inertia comes from the small size from the start.
    GameObject* fresh = Box(world, "Fresh", {20, 10, 0}, {1, 0.5f, 1});
    fresh->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Rigidbody* freshBody = Body(fresh, 2.0f);
    freshBody->SetUseGravity(false);
    // The piece is already moving and turning in the simulation when its scale changes.
    world.Step(2);
    const Vector3 before = piece->transform().position();
    piece->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    world.Step(1);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body->angularVelocity().y, 2.0f, 1e-4f);
    // One step at speed 1 covers 0.02, so the resize neither stops the body nor shifts it.
    EXPECT_NEAR(piece->transform().position().x - before.x, 0.02f, 1e-5f);
    // Halving every side at a fixed mass divides the inertia by four. About x, 2 / 12 * (0.25 + 1)
    // = 0.208 becomes 0.052, so a tensor kept from the old size would fail clearly.
    EXPECT_NEAR((body->inertiaTensor() - freshBody->inertiaTensor()).magnitude(), 0.0f, 1e-6f);
    EXPECT_NEAR(piece->GetComponent<Collider>()->bounds().size().y, 0.25f, 1e-4f);  // turning about y
}
