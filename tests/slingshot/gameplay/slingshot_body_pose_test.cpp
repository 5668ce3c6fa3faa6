// The last attempt's body: what a capture takes, that a pose laid onto a statue under the level
// shows the body where it lay, that a bad pose changes nothing, and how the statue is refused,
// dressed and painted.
#include "slingshot/gameplay/slingshot_body_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "collection/collection_registration.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/template_instantiator.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "slingshot/gameplay/slingshot_body_codec.h"
#include "slingshot/gameplay/slingshot_last_attempt_body_view.h"
#include "slingshot/gameplay/slingshot_ragdoll_controller.h"
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using SlingshotGame::SlingshotAttemptBodyData;
using SlingshotGame::SlingshotBodyCodec;
using SlingshotGame::SlingshotBodyNodeData;
using SlingshotGame::SlingshotBodyPose;
using SlingshotGame::SlingshotLastAttemptBodyView;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Adds a child at the end of parent's children, so the order of calls fixes the index paths the
// tests use. parent must not be null. A drawn child gets a material of its own named Paint, by
// which the statue tests tell whether a renderer was repainted.
Engine::GameObject* Child(Engine::World& world, Engine::GameObject* parent, const std::string& name,
                          bool mesh) {
    Engine::GameObject* go = world.CreateGameObject(name, &parent->transform());
    if (mesh) {
        go->AddComponent<Engine::MeshFilter>();
        auto* renderer = go->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>("Paint"));
    }
    return go;
}

// A small body: Torso (drawn) with Head (drawn), Hidden (inactive) with a drawn Hand, Off with a
// disabled renderer, and Empty with nothing drawn. Sibling order is as listed.
struct Body {
    Engine::GameObject* root = nullptr;
    Engine::GameObject* torso = nullptr;
    Engine::GameObject* head = nullptr;

    // The order of creation gives the paths: Torso is 0, Head 0/0, Hidden 1, Hand 1/0, Off 2 and
    // Empty 3. Without a parent the body stands at the top of the world.
    Body(Engine::World& world, const std::string& name, Engine::Transform* parent = nullptr) {
        root = world.CreateGameObject(name, parent);
        torso = Child(world, root, "Torso", true);
        head = Child(world, torso, "Head", true);
        Engine::GameObject* hidden = Child(world, root, "Hidden", false);
        // Hand itself is active and drawn; only its parent hides it, so a capture that looked at
        // each object alone would wrongly take it.
        Child(world, hidden, "Hand", true);
        hidden->SetActive(false);
        Engine::GameObject* off = Child(world, root, "Off", true);
        off->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
        Child(world, root, "Empty", false);
    }
};

// Every local value of the hierarchy, in hierarchy order, to show that nothing moved.
std::vector<float> LocalValues(const Engine::Transform& root) {
    // Ten floats for each object: position, rotation and scale. The vectors are compared exactly,
    // so a change in the last bit shows, and an object gone from the hierarchy shortens the list.
    std::vector<float> values;
    root.gameObject().VisitHierarchy(true, [&](const Engine::GameObject& go) {
        const Engine::Transform& t = go.transform();
        for (float v : {t.localPosition().x, t.localPosition().y, t.localPosition().z, t.localRotation().x,
                        t.localRotation().y, t.localRotation().z, t.localRotation().w, t.localScale().x,
                        t.localScale().y, t.localScale().z})
            values.push_back(v);
        return true;
    });
    return values;
}

// The tolerance allows for rounding, since the two world positions are worked out through
// different chains of parents.
void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

struct PoseFixture : testing::Test {
    SlingshotTestSupport::SlingshotWorldRig rig;
    Engine::GameObject* level = nullptr;

    PoseFixture() {
        // The level is moved, turned and doubled in size, so that world values and values relative
        // to the level differ. A pose mixing up the two would not land where the body lay.
        level = rig.world.CreateGameObject("Level");
        level->transform().SetPosition({10, -2, 3});
        level->transform().SetRotation(Engine::Quaternion::Euler(0, 30, 0));
        level->transform().SetLocalScale({2, 2, 2});
    }

    // The body where a shot left it: under its own holder, turned and bent.
    SlingshotAttemptBodyData CaptureBody(Body& body) {
        // Changes the body as well as reading it: the root is set in world space, torso and head
        // relative to their parents. Only the y scale of the head is changed, which would show
        // axes put in the wrong order.
        body.root->transform().SetPosition({42, 1.5f, -0.5f});
        body.root->transform().SetRotation(Engine::Quaternion::Euler(10, 80, 95));
        body.torso->transform().SetLocalPosition({0, 0.9f, 0});
        body.head->transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 40));
        body.head->transform().SetLocalScale({1, 1.1f, 1});
        // The last three numbers are told apart by value: level number 4, aerodynamics level 6 and
        // cloth index 2.
        return SlingshotBodyPose::Capture(body.root->transform(), level->transform(), 4, 6, 2);
    }
};

TEST_F(PoseFixture, ACaptureTakesTheRootThenTheSeenBranchesInHierarchyOrder) {
    // The extra holder puts the body one step deeper than the statue below, so the root's own
    // local values are not taken from the same place in the tree.
    Engine::GameObject* holder = rig.world.CreateGameObject("Holder", &level->transform());
    Body body(rig.world, "Stuntman", &holder->transform());
    const SlingshotAttemptBodyData data = CaptureBody(body);

    EXPECT_EQ(data.Version, 1);
    EXPECT_EQ(data.LevelNumber, 4);
    EXPECT_EQ(data.AerodynamicsLevel, 6);
    EXPECT_EQ(data.ClothIndex, 2);
    // The inactive branch and the disabled renderer are left out, and so is what draws nothing.
    ASSERT_EQ(data.Nodes.size(), 3u);
    // The root is stored with no name, so a pose of Stuntman can be laid onto an object called
    // Statue.
    EXPECT_EQ(data.Nodes[0].Path, "");
    EXPECT_EQ(data.Nodes[0].Name, "");
    // A path is made of child indexes joined by slashes, counted from the root. The name goes
    // along with it as a check that the index still means the same object.
    EXPECT_EQ(data.Nodes[1].Path, "0");
    EXPECT_EQ(data.Nodes[1].Name, "Torso");
    EXPECT_EQ(data.Nodes[2].Path, "0/0");
    EXPECT_EQ(data.Nodes[2].Name, "Head");
    EXPECT_FLOAT_EQ(data.Nodes[2].Scale[1], 1.1f);
    EXPECT_EQ(SlingshotBodyCodec::Unpack(*SlingshotBodyCodec::Pack(data)), data) << "pack then unpack";

    // Laid onto a statue straight under the level, the body lies where it came to rest.
    Body statue(rig.world, "Statue", &level->transform());
    ASSERT_TRUE(SlingshotBodyPose::TryApply(statue.root->transform(), &data));
    // Both sides are compared in world space, so the result does not depend on how the two roots
    // are parented.
    ExpectNear(statue.root->transform().position(), body.root->transform().position(), "root");
    ExpectNear(statue.head->transform().position(), body.head->transform().position(), "head");
    // q and -q are the same rotation with dot products of 1 and -1, so the square is compared with
    // 1.
    EXPECT_GT(
        Engine::Quaternion::Dot(statue.head->transform().rotation(), body.head->transform().rotation()) *
            Engine::Quaternion::Dot(statue.head->transform().rotation(), body.head->transform().rotation()),
        0.9999f);
    // The level's scale of 2 is part of this, so the head's y scale is 2 x 1.1 = 2.2 on both.
    ExpectNear(statue.head->transform().lossyScale(), body.head->transform().lossyScale(), "scale");
}

TEST_F(PoseFixture, PathsResolveOnlyWhenEveryPieceIsAnIndexInRange) {
    Body body(rig.world, "Stuntman");
    Engine::Transform& root = body.root->transform();
    // An empty path is the root itself, which is how the first node of a pose finds its object.
    EXPECT_EQ(SlingshotBodyPose::Resolve(root, ""), &root);
    EXPECT_EQ(SlingshotBodyPose::Resolve(root, "0/0"), &body.head->transform());
    // GetPath is the reverse of Resolve for the same root.
    EXPECT_EQ(SlingshotBodyPose::GetPath(body.head->transform(), root), "0/0");
    EXPECT_EQ(SlingshotBodyPose::GetPath(root, root), "");
    // Each piece has to be plain digits: a sign, a blank, an empty piece or a trailing letter is
    // refused where a lenient number parser might accept it. Of the well-formed ones, 4 is one
    // past the root's four children and 1/1 is one past Hidden's single child.
    for (const char* path :
         {"0/-1", "0/ 1", "0/+0", "0/99999999999", "0//0", "0/", "/0", "4", "1/1", "x", "0/0x"})
        EXPECT_EQ(SlingshotBodyPose::Resolve(root, path), nullptr) << path;
}

TEST_F(PoseFixture, ABadPoseChangesNothing) {
    Body source(rig.world, "Stuntman");
    // Node 0 is the root, 1 the torso and 2 the head; the rows below rely on that order.
    const SlingshotAttemptBodyData good = CaptureBody(source);
    using Spoil = std::function<void(SlingshotAttemptBodyData&)>;
    // Each row breaks one thing in an otherwise good pose. Several spoil the last node, so they
    // show that the whole pose is examined before the first object is moved.
    const std::pair<const char*, Spoil> cases[] = {
        {"another version", [](auto& d) { d.Version = 2; }},
        {"no nodes", [](auto& d) { d.Nodes.clear(); }},
        {"no root node", [](auto& d) { d.Nodes.erase(d.Nodes.begin()); }},
        {"a path twice", [](auto& d) { d.Nodes.push_back(d.Nodes[1]); }},
        {"a position of two", [](auto& d) { d.Nodes[2].Position.pop_back(); }},
        {"a scale of four", [](auto& d) { d.Nodes[1].Scale.push_back(1); }},
        {"a rotation that is no number", [](auto& d) { d.Nodes[2].Rotation[0] = kNaN; }},
        {"an infinite position",
         [](auto& d) { d.Nodes[0].Position[1] = std::numeric_limits<float>::infinity(); }},
        {"a rotation of zero length",
         [](auto& d) {
             // A length of 0.009 is not exactly zero, but is still too short to be taken as a
             // direction.
             d.Nodes[1].Rotation = {0, 0, 0, 0.009f};
         }},
        {"a negative index", [](auto& d) { d.Nodes[2].Path = "0/-1"; }},
        {"a blank in the path", [](auto& d) { d.Nodes[2].Path = "0/ 1"; }},
        {"an index past the int range", [](auto& d) { d.Nodes[2].Path = "0/99999999999"; }},
        {"a path to no object", [](auto& d) { d.Nodes[2].Path = "0/7"; }},
        {"another name", [](auto& d) { d.Nodes[2].Name = "head"; }},
    };
    Body statue(rig.world, "Statue");
    // Taken once and compared after every row, since no row may move the statue; a change made by
    // one would also fail the rows after it.
    const std::vector<float> before = LocalValues(statue.root->transform());
    // A null pose is turned down as well, without being read.
    ASSERT_FALSE(SlingshotBodyPose::TryApply(statue.root->transform(), nullptr));
    for (const auto& [what, spoil] : cases) {
        SlingshotAttemptBodyData data = good;
        // Works on a copy, so the damage of one row does not reach the next.
        spoil(data);
        EXPECT_FALSE(SlingshotBodyPose::TryApply(statue.root->transform(), &data)) << what;
        EXPECT_EQ(LocalValues(statue.root->transform()), before) << what;
    }
    // A statue lacking one of the pose's objects takes none of it.
    rig.world.DestroyImmediate(statue.head);
    // Measured again because the head's ten values have gone with it. statue.head must not be used
    // from here on.
    const std::vector<float> withoutHead = LocalValues(statue.root->transform());
    EXPECT_FALSE(SlingshotBodyPose::TryApply(statue.root->transform(), &good));
    EXPECT_EQ(LocalValues(statue.root->transform()), withoutHead);
}

TEST_F(PoseFixture, ARotationIsAppliedAtUnitLengthEvenFromTheEdgeOfTheFloatRange) {
    Body statue(rig.world, "Statue");
    SlingshotAttemptBodyData data;
    // The root's rotation has length 2 and must come out as the identity. The torso's components
    // are finite, but their squares, about 9e76, exceed the float maximum of about 3.4e38, so a
    // length worked out in float would be infinite.
    data.Nodes = {{"", "", {0, 0, 0}, {0, 0, 0, 2}, {1, 1, 1}},
                  {"0", "Torso", {0, 1, 0}, {3e38f, 0, 0, 3e38f}, {1, 1, 1}}};
    ASSERT_TRUE(SlingshotBodyPose::TryApply(statue.root->transform(), &data));
    EXPECT_EQ(statue.root->transform().localRotation(), Engine::Quaternion::identity());
    const Engine::Quaternion torso = statue.torso->transform().localRotation();
    // Two equal components at unit length are each the square root of one half, about 0.707, a
    // turn of 90 degrees about x.
    EXPECT_NEAR(torso.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(torso.w, std::sqrt(0.5f), 1e-6f);
}

// --- the statue

// A statue like the shipped one: inactive, the view and a disabled outfit controller on its root,
// two outfits, a line renderer among its meshes.
struct Statue {
    // Raw pointers throughout: the objects belong to the world and outlive this struct unless the
    // test destroys them.
    Body body;
    SlingshotLastAttemptBodyView* view = nullptr;
    SlingshotGame::SlingshotStuntmanUpgradeCloth* cloth = nullptr;
    std::vector<Engine::GameObject*> outfits;
    Engine::LineRenderer* line = nullptr;

    explicit Statue(SlingshotTestSupport::SlingshotWorldRig& rig) : body(rig.world, "Statue") {
        body.root->SetActive(false);
        // The view names its material by text, so an asset of that name has to exist for Restore
        // to find.
        rig.assets.Write("Stone.json",
                         R"({"name": "Stone", "color": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}})");
        view = body.root->AddComponent<SlingshotLastAttemptBodyView>();
        view->statueMaterial = "Stone";
        for (const char* name : {"OutfitA", "OutfitB"}) {
            // The outfits come after the body's four children, at indexes 4 and 5. The paths of
            // torso and head stay as they are in a plain Body, which is why a pose captured from
            // one fits this statue.
            Engine::GameObject* outfit = Child(rig.world, body.root, name, true);
            // Each set lists its own object as its one element, so the outfit worn can be read
            // from activeSelf of that object.
            auto* set = outfit->AddComponent<SlingshotGame::SlingshotStuntmanClothSet>();
            set->ClothElements = {Engine::Ref<Engine::GameObject>(outfit)};
            outfits.push_back(outfit);
        }
        cloth = body.root->AddComponent<SlingshotGame::SlingshotStuntmanUpgradeCloth>();
        // Must be off: the refusal test below shows that an enabled outfit controller makes the
        // statue unfit.
        cloth->SetEnabled(false);
        // A renderer that is no mesh and so cannot simply be turned to stone; Restore switches it
        // off instead.
        line = body.torso->AddComponent<Engine::LineRenderer>();
    }
};

TEST_F(PoseFixture, AStatueThatCouldTakePartInPlayIsRefusedBeforeAnyChange) {
    Body source(rig.world, "Stuntman");
    const SlingshotAttemptBodyData data = CaptureBody(source);
    using Spoil = std::function<void(Statue&)>;
    // Each row adds or changes one thing on a statue that was fit before. They touch the root, the
    // torso and the head, so a look at the root alone would not find them all.
    const std::pair<const char*, Spoil> cases[] = {
        {"a collider", [](Statue& s) { s.body.head->AddComponent<Engine::CapsuleCollider>(); }},
        {"a rigid body", [](Statue& s) { s.body.torso->AddComponent<Engine::Rigidbody>(); }},
        {"a joint", [](Statue& s) { s.body.head->AddComponent<Engine::ConfigurableJoint>(); }},
        {"an animator", [](Statue& s) { s.body.root->AddComponent<Engine::Animator>(); }},
        {"an enabled outfit controller", [](Statue& s) { s.cloth->SetEnabled(true); }},
        {"another behaviour",
         [](Statue& s) { s.body.head->AddComponent<SlingshotGame::SlingshotRagdollController>(); }},
        {"no material", [](Statue& s) { s.view->statueMaterial.clear(); }},
    };
    for (const auto& [what, spoil] : cases) {
        // A new statue for each row, as the spoiled one cannot be made good again.
        Statue statue(rig);
        // Shows that the statue passes before it is spoiled, so the refusal below is due to the
        // row's change.
        ASSERT_TRUE(statue.view->IsVisualOnly()) << what;
        spoil(statue);
        const std::vector<float> before = LocalValues(statue.body.root->transform());
        Engine::LogCapture log;
        EXPECT_FALSE(statue.view->Restore(data)) << what;
        // The whole list is compared: one warning, with this text, and no second one from a later
        // step.
        EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
                  std::vector<std::string>{SlingshotLastAttemptBodyView::kNeedsRebuilding})
            << what;
        EXPECT_EQ(LocalValues(statue.body.root->transform()), before) << what;
        // The paint, the line and the local values together show that none of dressing, painting
        // and posing had begun.
        EXPECT_EQ(statue.body.head->GetComponent<Engine::MeshRenderer>()->sharedMaterial()->name(), "Paint")
            << what;
        EXPECT_TRUE(statue.line->enabled()) << what;
        // Removes the objects themselves, which would otherwise stay in the world for the next
        // row.
        rig.world.DestroyImmediate(statue.body.root);
    }
}

TEST_F(PoseFixture, ARestoredStatueWearsTheSavedOutfitTakesThePoseAndIsStone) {
    Body source(rig.world, "Stuntman");
    const SlingshotAttemptBodyData data = CaptureBody(source);
    Statue statue(rig);
    // CaptureBody stores cloth index 2, but this statue has outfits 0 and 1, so the copy asks for
    // 1, the second.
    SlingshotAttemptBodyData second = data;
    second.ClothIndex = 1;
    Engine::LogCapture log;
    ASSERT_TRUE(statue.view->Restore(second));
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty());
    EXPECT_FALSE(statue.outfits[0]->activeSelf());
    EXPECT_TRUE(statue.outfits[1]->activeSelf());
    // The outfit is changed without switching the controller on, so the statue still meets its own
    // rule afterwards.
    EXPECT_FALSE(statue.cloth->enabled());
    // Compared exactly, because a local scale is copied and not calculated; this shows that the
    // pose was applied along with the outfit.
    EXPECT_EQ(statue.body.head->transform().localScale().y, 1.1f);
    for (Engine::MeshRenderer* renderer :
         statue.body.root->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // One slot each: a renderer keeping further materials would still show some of its paint.
        ASSERT_EQ(renderer->sharedMaterials().size(), 1u) << renderer->gameObject().name();
        EXPECT_EQ(renderer->sharedMaterial()->name(), "Stone") << renderer->gameObject().name();
    }
    EXPECT_FALSE(statue.line->enabled()) << "what is no mesh is not drawn";

    // A pose of another body is refused with its own warning.
    Statue other(rig);
    SlingshotAttemptBodyData foreign = data;
    // The index path 0 still leads to an object, but that one is called Torso, so the name check
    // is what refuses the pose.
    foreign.Nodes[1].Name = "Chest";
    Engine::LogCapture refused;
    EXPECT_FALSE(other.view->Restore(foreign));
    // A different text from the one for an unfit statue, so the log tells whether the statue or
    // the pose is at fault.
    EXPECT_EQ(refused.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{SlingshotLastAttemptBodyView::kIncompatiblePose});
}

// The shipped statue mirrors the shipped stuntman: a pose captured from the one lays onto the other.
TEST_F(PoseFixture, TheShippedStatueTakesAPoseOfTheShippedStuntman) {
    // Turns from the rig's own assets to the project's data, so that the real templates are
    // loaded.
    rig.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    Bowfolk::RegisterCollectionComponents(Engine::ComponentRegistry::Of(rig.world));  // the trail
    auto instantiator = rig.container.Resolve<Engine::ITemplateInstantiator>();
    // Opened before the templates are built, so that a failure below can print the errors that
    // explain it.
    Engine::LogCapture templates;
    Engine::TemplateInstanceOptions options;
    options.parent = &level->transform();
    options.deferLifecycle = true;
    Engine::GameObject* stuntman = instantiator->InstantiateTemplate("Slingshot/Stuntman", options);
    Engine::GameObject* statue = instantiator->InstantiateTemplate("Slingshot/StuntmanStatue", options);
    ASSERT_TRUE(stuntman && statue) << ::testing::PrintToString(templates.Lines(Engine::LogLevel::Error));
    EXPECT_FALSE(statue->activeSelf()) << "saved inactive";
    stuntman->transform().SetLocalPosition({60, 0.3f, 0});
    // Find goes by names, and its result is used at once, so this path has to exist in the
    // template; the statue is searched by the same path below.
    stuntman->transform().Find("Hips/Spine/Head")->SetLocalRotation(Engine::Quaternion::Euler(20, 0, 0));
    const SlingshotAttemptBodyData data =
        SlingshotBodyPose::Capture(stuntman->transform(), level->transform(), 1, 0, 0);
    // A capture that took hardly more than the root would fit almost anything, so a minimum number
    // of nodes is asked for.
    EXPECT_GT(data.Nodes.size(), 10u);
    // Sent through the codec, so the statue is given what a stored pose would give it.
    const auto unpacked = SlingshotBodyCodec::Unpack(*SlingshotBodyCodec::Pack(data));
    ASSERT_TRUE(unpacked.has_value());
    auto* view = statue->GetComponent<SlingshotLastAttemptBodyView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsVisualOnly());
    Engine::LogCapture log;
    ASSERT_TRUE(view->Restore(*unpacked));
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty());
    // The head's world position comes from the transforms of the root, hips and spine together, so
    // this one comparison covers the chain above it.
    ExpectNear(statue->transform().Find("Hips/Spine/Head")->position(),
               stuntman->transform().Find("Hips/Spine/Head")->position(), "the head");
}

// A pose the game saved after a shot (tests/fixtures/slingshot_pose/) still dresses and poses the
// shipped statue: what players have saved keeps standing when the statue or the stuntman changes.
TEST_F(PoseFixture, ASavedPoseOfTheGameStillFitsTheShippedStatue) {
    std::ifstream in(TestSupport::DataSource().parent_path() /
                     "tests/fixtures/slingshot_pose/last_attempt_body.txt");
    // Reads the file to its end. Braces are used because the same line with parentheses could be
    // parsed as a function declaration. If the file cannot be opened the text is empty, Unpack
    // refuses it, and the message below reports 0 characters.
    const std::string packed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<SlingshotAttemptBodyData> pose = SlingshotBodyCodec::Unpack(packed);
    ASSERT_TRUE(pose.has_value()) << packed.size() << " characters";
    EXPECT_EQ(pose->LevelNumber, 1);
    rig.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    Engine::TemplateInstanceOptions options;
    options.parent = &level->transform();
    Engine::GameObject* statue = rig.container.Resolve<Engine::ITemplateInstantiator>()->InstantiateTemplate(
        "Slingshot/StuntmanStatue", options);
    ASSERT_NE(statue, nullptr);
    Engine::LogCapture log;
    // Passes only while the nodes' index paths and names still match the template, so reordering
    // or renaming captured objects in the statue shows up here.
    EXPECT_TRUE(statue->GetComponent<SlingshotLastAttemptBodyView>()->Restore(*pose));
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty());
    // The statue sits straight under the level, so this is a distance in the level's own space,
    // untouched by its offset, turn and scale.
    EXPECT_GT(statue->transform().localPosition().x, 100.0f) << "where that shot came to rest";
}

}  // namespace
