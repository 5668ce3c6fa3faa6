// Freeze, electric shock and dismemberment on a figure with a skin, two extra meshes of three
// material slots each, an animator, a skeleton and two separate bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/material_int_property.h"
#include "battle/units/skeleton.h"
#include "battle/units/unit.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::Unit;
using MaterialList = std::vector<std::shared_ptr<Engine::Material>>;

// Builds the template text of one child with a cube mesh and a renderer whose material slots
// follow the order of `materials`. The separator goes in only once the list has text, so {"S0",
// "S1"} gives two objects with one comma between them, and a single name gives no comma at all.
std::string Mesh(const std::string& name, const std::vector<std::string>& materials) {
    std::string list;
    for (const std::string& m : materials)
        list += (list.empty() ? "" : ", ") + (R"({"name": ")" + m + R"("})");
    return R"({"name": ")" + name + R"(", "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
        {"type": "MeshRenderer", "fields": {"materials": [)" +
           list + "]}}]}";
}

// The state Run plays a clip called RunClip on purpose: the animation-name test needs one state
// whose clip shares its name and one whose clip does not. Mirror is declared here because the
// shock test reads it back after the figure's controller has returned.
constexpr const char* kController =
    R"({"parameters": [{"name": "Mirror", "type": "Bool"}, {"name": "TakeDamage", "type": "Trigger"}],
    "layers": [{"name": "Base Layer", "defaultState": "Idle",
      "states": [{"name": "Idle", "clip": "Idle", "length": 2, "loop": true},
                 {"name": "Run", "clip": "RunClip", "length": 1, "loop": true}]}]})";
// Used twice: written to disk for the skeleton's animator, and parsed directly by the shock test
// for the unit's animator. Both therefore loop the same three-second state, which makes their
// playing times comparable.
constexpr const char* kShockController = R"({"layers": [{"name": "Base Layer", "defaultState": "Shocked",
      "states": [{"name": "Shocked", "clip": "Shocked", "length": 3, "loop": true}]}]})";

// A figure with its status-effect content, on the unit battlefield.
class StatusField {
public:
    // These settings replace the battlefield's default ones. The angle of -200 is the yaw the
    // shock test expects, and the three template paths name files written further down, which have
    // to exist before a test makes use of them.
    StatusField()
        : field(R"({"health": 10, "skeletonMesh": "Units/Skeleton", "electricUnitAngles": -200,
                    "separateTop": "Units/Top", "separateBack": "Units/Back"})") {
        field.dir.Write("Animators/Figure.json", kController);
        field.dir.Write("Animators/Shock.json", kShockController);
        // The body starts non-kinematic so that a switch to kinematic by a freeze or a shock can
        // be seen, and without gravity so that it does not fall meanwhile. Body is the main
        // renderer, while Sword and Shield form the separate list of extra meshes.
        field.dir.Write("Units/Status.json",
                        R"({"name": "Status", "layer": 6, "components": [
                {"type": "Rigidbody", "fields": {"isKinematic": false, "useGravity": false}},
                {"type": "CapsuleCollider", "fields": {"center": {"x": 0, "y": 0.9, "z": 0}, "radius": 0.3, "height": 1.8}},
                {"type": "Animator", "fields": {"controller": "Animators/Figure"}},
                {"type": "Unit", "fields": {"settings": "Units/TestSettings", "meshRenderer": "Body",
                  "meshRenderers": ["Sword", "Shield"], "animator": "."}},
                {"type": "RagdollContoller"}],
              "children": [)" +
                            Mesh("Body", {"Skin"}) + "," + Mesh("Sword", {"S0", "S1", "S2"}) + "," +
                            Mesh("Shield", {"H0", "H1", "H2"}) + "]}");
        field.dir.Write("Units/Skeleton.json", R"({"name": "Skeleton", "components": [
                {"type": "Animator", "fields": {"controller": "Animators/Shock"}},
                {"type": "Skeleton", "fields": {"animator": ".", "meshRenderer": "Bones"}}],
              "children": [)" + Mesh("Bones", {"Bone"}) +
                                                   "]}");
        // With a mass of 1 an impulse equals the change in velocity, so the dismemberment test can
        // compare speeds with the given force directly.
        for (const char* part : {"Top", "Back"})
            field.dir.Write(std::string("Units/") + part + ".json",
                            std::string(R"({"name": ")") + part + R"(", "components": [
                {"type": "Rigidbody", "fields": {"mass": 1}},
                {"type": "BoxCollider", "fields": {"size": {"x": 0.4, "y": 0.4, "z": 0.4}}}]})");
        // The effects are bare named objects: the tests only count them and look at where they
        // stand.
        field.dir.Write("Effects/Thaw.json", R"({"name": "Thaw"})");
        field.dir.Write("Effects/Blood.json", R"({"name": "Blood"})");
    }

    // Spawns the figure on team 1 and steps the world once before handing it over. A template that
    // fails to load gives null, which the tests catch with an assertion before using the unit.
    Unit* Make(Engine::Vector3 position = {}) {
        Unit* unit = field.Make("Units/Status", 1, position);
        if (unit) field.world.Step(1);
        return unit;
    }

    std::vector<Engine::GameObject*> Named(const std::string& name) { return field.Named(name); }

    UnitTestSupport::Battlefield field;
};

// The material itself or a renderer's own copy of it.
bool IsCopyOf(const Engine::Material& material, const std::string& name) {
    // Compares whole names, so "Electric" and "Electric (Instance)" both match while a longer name
    // with the same beginning does not.
    return material.name() == name || material.name() == name + " (Instance)";
}

// Lists the extra meshes in order and their slots in order, leaving out the main renderer. An
// empty slot still adds "none", so a lost material shows up as a changed entry and not as a
// shorter list.
std::vector<std::string> SlotNames(const Unit& unit) {
    std::vector<std::string> names;
    for (const auto& mesh : unit.meshRenderers())
        for (const auto& m : mesh->sharedMaterials()) names.push_back(m ? m->name() : "none");
    return names;
}

TEST(UnitStatusEffects, AFreezeFillsEverySlotWithIceAndTheLastTurnPutsEachSlotsOwnMaterialBack) {
    StatusField s;
    Unit* unit = s.Make({1, 0, 2});
    ASSERT_NE(unit, nullptr);
    const std::vector<std::string> before = SlotNames(*unit);
    // Six different names are needed here: if the slots shared a material, a thaw that mixed them
    // up would still pass the comparison at the end.
    ASSERT_EQ(before, (std::vector<std::string>{"S0", "S1", "S2", "H0", "H1", "H2"}));
    auto ice = std::make_shared<Engine::Material>("Ice");

    // With two turns the first tick leaves one and keeps the ice, and the second reaches zero and
    // thaws.
    unit->SetFreezeMoves(2);
    unit->SetFreeze(ice, "Effects/Thaw");
    EXPECT_TRUE(unit->body()->isKinematic());
    EXPECT_EQ(unit->animator()->speed(), 0.0f);
    // Compares pointers, so the renderer must hold the very material passed in and not a copy,
    // unlike the electric material in the shock test.
    EXPECT_EQ(unit->meshRenderer()->sharedMaterial(), ice);
    EXPECT_EQ(SlotNames(*unit), std::vector<std::string>(6, "Ice"));

    unit->FreezeTick();
    EXPECT_EQ(unit->FreezeMoves(), 1);
    EXPECT_EQ(SlotNames(*unit), std::vector<std::string>(6, "Ice"));
    EXPECT_TRUE(s.Named("Thaw").empty());

    unit->FreezeTick();
    EXPECT_EQ(unit->FreezeMoves(), 0);
    EXPECT_EQ(SlotNames(*unit), before);
    EXPECT_EQ(unit->meshRenderer()->sharedMaterial()->name(), "Skin");
    EXPECT_EQ(unit->animator()->speed(), 1.0f);
    // Thawing leaves the body as it is: the unit's owner switches it every turn.
    EXPECT_TRUE(unit->body()->isKinematic());
    const std::vector<Engine::GameObject*> thaw = s.Named("Thaw");
    ASSERT_EQ(thaw.size(), 1u);
    // The thaw effect belongs at the middle of the visible body, not at the unit's root, which
    // lies at its feet.
    const Engine::Vector3 centre = unit->meshRenderer()->bounds().center();
    EXPECT_LT((thaw.front()->transform().position() - centre).magnitude(), 1e-4f);

    // The list ran once and is gone: a later thaw changes nothing.
    unit->Unfreeze();
    EXPECT_EQ(s.Named("Thaw").size(), 1u);
}

// The expected queue is 2000 minus the depth cut towards zero: 12.7 becomes 12 and gives 1988,
// -3.5 becomes -3 and gives 2003. The case -0.9 tells cutting from rounding down, which would give
// 2001 instead of 2000.
TEST(UnitStatusEffects, TheRenderQueueFollowsTheTruncatedDepth) {
    const struct {
        float z;
        int queue;
    } cases[] = {{12.7f, 1988}, {0.4f, 2000}, {-3.5f, 2003}, {-0.9f, 2000}};
    StatusField s;
    Unit* unit = s.Make();
    ASSERT_NE(unit, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        unit->transform().SetPosition({0, 0, c.z});
        EXPECT_EQ(unit->Queue(), c.queue);
    }
}

TEST(UnitStatusEffects, AShockShowsTheSkeletonInStepAndItsEndRestoresTheUnit) {
    StatusField s;
    // The depth of 12.7 makes the unit's queue 1988, so the copies checked below must carry a
    // value other than the electric material's own.
    Unit* unit = s.Make({0, 0, 12.7f});
    ASSERT_NE(unit, nullptr);
    auto shock = Engine::AnimatorController::FromText(kShockController, "Shock");
    auto electric = std::make_shared<Engine::Material>("Electric");
    const auto figureController = unit->animator()->runtimeAnimatorController();
    // Copies the list of shared pointers before the shock replaces them, so the later comparison
    // demands the same material objects back, not merely equal names.
    const MaterialList swordBefore = unit->meshRenderers()[0]->sharedMaterials();

    Bowfolk::Skeleton* skeleton = unit->SetElectric(shock, electric, 5);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(unit->IsElectric());
    EXPECT_EQ(skeleton->transform().parent(), &unit->transform());
    // One above the skin's 1988, so the bones are drawn just after the body of the same unit.
    EXPECT_EQ(skeleton->meshRenderer()->sharedMaterial()->renderQueue(), 1989);
    // The shared electric material itself is left alone: each unit draws from its own copy.
    EXPECT_EQ(electric->renderQueue(), Engine::Material::kGeometryQueue);
    const Engine::Material& skin = *unit->meshRenderer()->sharedMaterial();
    EXPECT_TRUE(IsCopyOf(skin, "Electric")) << skin.name();
    EXPECT_EQ(skin.renderQueue(), 1988);
    EXPECT_EQ(Bowfolk::GetMaterialInt(skin, Bowfolk::kStencilRefProperty), 5);
    for (const auto& mesh : unit->meshRenderers()) {
        const MaterialList& slots = mesh->sharedMaterials();
        ASSERT_EQ(slots.size(), 3u);
        for (const auto& m : slots) EXPECT_TRUE(IsCopyOf(*m, "Electric")) << m->name();
        EXPECT_EQ(slots[0]->renderQueue(), 1988);
        EXPECT_EQ(Bowfolk::GetMaterialInt(*slots[0], Bowfolk::kStencilRefProperty), 5);
    }
    EXPECT_TRUE(unit->body()->isKinematic());
    // Compares the turned forward vectors instead of the quaternions, because -200 and 160 degrees
    // are the same facing and a quaternion and its negative are the same rotation.
    const Engine::Vector3 turned = unit->transform().rotation() * Engine::Vector3::forward();
    const Engine::Vector3 expected = Engine::Quaternion::Euler(0, -200, 0) * Engine::Vector3::forward();
    EXPECT_LT((turned - expected).magnitude(), 1e-4f);
    EXPECT_EQ(unit->animator()->runtimeAnimatorController(), shock);
    EXPECT_EQ(Unit::CurrentAnimationName(*unit->animator()), "Shocked");
    // The starting point within the clip is not fixed by the test. What counts is that body and
    // bones share it, since different times would let the skeleton drift out of the body's pose.
    const float bodyTime = unit->animator()->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float boneTime = skeleton->animator()->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_FLOAT_EQ(bodyTime, boneTime);
    EXPECT_GE(bodyTime, 0.0f);
    EXPECT_LE(bodyTime, 3.0f);

    // The skeleton is destroyed first, so ending the shock has to work when that child is already
    // on its way out.
    Engine::Destroy(&skeleton->gameObject());
    unit->EndElectric();
    EXPECT_FALSE(unit->IsElectric());
    // Ending a shock frees the body again, whereas a thaw leaves it kinematic.
    EXPECT_FALSE(unit->body()->isKinematic());
    EXPECT_EQ(unit->meshRenderer()->sharedMaterial()->name(), "Skin");
    EXPECT_EQ(unit->meshRenderers()[0]->sharedMaterials(), swordBefore);
    EXPECT_EQ(unit->animator()->runtimeAnimatorController(), figureController);
    EXPECT_TRUE(unit->animator()->GetBool("Mirror"));
    const Engine::Vector3 back = unit->transform().rotation() * Engine::Vector3::forward();
    const Engine::Vector3 faced = Engine::Quaternion::Euler(0, -90, 0) * Engine::Vector3::forward();
    EXPECT_LT((back - faced).magnitude(), 1e-4f);
}

TEST(UnitStatusEffects, EndingTheShockOfAUnitThatDiedMeanwhileRunsNothing) {
    StatusField s;
    Unit* unit = s.Make();
    ASSERT_NE(unit, nullptr);
    auto electric = std::make_shared<Engine::Material>("Electric");
    // A shock without a controller still has to produce a skeleton; only the material and the
    // stencil value are given here.
    ASSERT_NE(unit->SetElectric(nullptr, electric, 2), nullptr);
    unit->Damage(UnitTestSupport::Hit(100));
    ASSERT_TRUE(unit->IsDead());
    // The death ended the shock: the skin came back then, and a late end changes nothing.
    EXPECT_FALSE(unit->IsElectric());
    EXPECT_TRUE(IsCopyOf(*unit->meshRenderer()->sharedMaterial(), "Skin"));
    // The electric material serves as a marker: if the late end ran the restoring step again, it
    // would put the skin back and the pointer check would fail.
    unit->meshRenderer()->SetSharedMaterial(electric);
    unit->EndElectric();
    EXPECT_EQ(unit->meshRenderer()->sharedMaterial(), electric);
}

// Runs the same blow on a plain and on a shocked unit, each on a fresh battlefield so that nothing
// left from one run is counted in the other. The shocked unit must survive with no halves and no
// blood.
TEST(UnitStatusEffects, DismembermentThrowsOffBothHalvesAndKillsTheUnitButNotAShockedOne) {
    for (const bool shocked : {false, true}) {
        SCOPED_TRACE(shocked);
        StatusField s;
        Unit* unit = s.Make({3, 0, 1});
        ASSERT_NE(unit, nullptr);
        if (shocked) unit->SetElectric(nullptr, std::make_shared<Engine::Material>("Electric"), 2);
        unit->Dismemberment({4, 6, 2}, "Effects/Blood");
        if (shocked) {
            EXPECT_FALSE(unit->IsDead());
            EXPECT_TRUE(s.Named("Top").empty());
            EXPECT_TRUE(s.Named("Blood").empty());
            continue;
        }
        EXPECT_TRUE(unit->IsDead());
        EXPECT_TRUE(unit->IsDismembered());
        EXPECT_FALSE(unit->gameObject().activeSelf());
        const std::vector<Engine::GameObject*> blood = s.Named("Blood");
        ASSERT_EQ(blood.size(), 1u);
        // The blood appears 2.5 above the unit's position: (3, 0, 1) becomes (3, 2.5, 1).
        EXPECT_LT((blood.front()->transform().position() - Engine::Vector3(3, 2.5f, 1)).magnitude(), 1e-4f);
        for (const char* name : {"Top", "Back"}) {
            SCOPED_TRACE(name);
            const std::vector<Engine::GameObject*> parts = s.Named(name);
            ASSERT_EQ(parts.size(), 1u);
            EXPECT_LT((parts.front()->transform().position() - Engine::Vector3(3, 0, 1)).magnitude(), 1e-4f);
            EXPECT_EQ(parts.front()->transform().rotation(), Engine::Quaternion::identity());
            // Pushed up by half to all of the maximum, and within it sideways (mass 1).
            const Engine::Vector3 v = parts.front()->GetComponent<Engine::Rigidbody>()->velocity();
            // For the force {4, 6, 2} the upward speed lies between 3 and 6, and z between -1 and
            // 2, from minus half to all of its maximum, while x may go 4 either way. The world is
            // not stepped after the blow, so gravity has not changed these speeds yet.
            EXPECT_GE(v.y, 3.0f - 1e-3f);
            EXPECT_LE(v.y, 6.0f + 1e-3f);
            EXPECT_LE(std::abs(v.x), 4.0f + 1e-3f);
            EXPECT_GE(v.z, -1.0f - 1e-3f);
            EXPECT_LE(v.z, 2.0f + 1e-3f);
        }
    }
}

// The name comes from a clip whose name equals that of the playing state. Idle has one; Run plays
// RunClip, so the answer is empty.
TEST(UnitStatusEffects, TheCurrentAnimationNameIsTheClipNamedLikeThePlayingState) {
    const struct {
        const char* state;
        // not used
        const char* name;
    } cases[] = {{"Idle", "Idle"}, {"Run", ""}};
    // not used
    StatusField s;
    Unit* unit = s.Make();
    ASSERT_NE(unit, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        unit->animator()->Play(c.state, 0, 0.0f);
        // The step gives the animator an update after Play before the name is read.
        s.field.world.Step(1);
        EXPECT_EQ(Unit::CurrentAnimationName(*unit->animator()), c.name);
    }
}

}  // namespace
