// The shipped warriors and the battle scene's nav mesh: every warrior template makes a warrior
// that can stand, walk, fight on a proxy and fall as a ragdoll, and "Main"'s nav mesh service
// lays its mesh over the battlefield and makes proxies from its template.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "battle/armies/nav_mesh_service.h"
#include "battle/armies/nav_mesh_warrior.h"
#include "battle/units/defence.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/unit_death_tracker.h"
#include "battle/units/unit_settings.h"
#include "battle/units/warrior.h"
#include "engine/animation/animator.h"
#include "engine/app/physics_material_library.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_instantiator.h"
#include "framework/game/neighbour_signals.h"
#include "tests/battle/armies/army_test_support.h"

namespace {

// These are layer numbers, compared with a game object's layer(). kGroundMask is a bit mask
// instead: layer 8 becomes 1 << 8 = 256, the form in which the warrior's settings hold their
// ground layer. The plain 8 given to the grounds and the mask must therefore change together.
constexpr int kUnitsLayer = 6;
constexpr int kRagdollLayer = 10;
constexpr int kDefenceLayer = 11;
constexpr int kGroundMask = 1 << 8;
constexpr const char* kProxyTemplate = "Units/Templates/NavMeshWarrior";

// A world reading the shipped data, its ground on the ground layer, and a nav mesh over it.
struct ShippedArmyField : ArmyTestSupport::ArmyField {
    // The asset root has to be set before the first Spawn or ReadJson, because archetypes,
    // templates and scenes are looked up by names relative to it.
    ShippedArmyField() {
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        Engine::GameObject* ground = world.CreateGameObject("ShippedGround");
        ground->SetLayer(8);
        // The box is 1 high and centred at y -0.5, so its top lies at -0.5 + 0.5 = 0 and a warrior
        // spawned at y 0 stands on the surface. It reaches from -50 to 50 in x and z.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({100, 1, 100});
    }
    // Names the shipped proxy template by hand, since this service does not come from the scene.
    // It must be set before CreateNavMeshWarrior is called on the service.
    Bowfolk::NavMeshService* ShippedNavMesh() {
        Bowfolk::NavMeshService* service = MakeNavMesh();
        service->SetNavMeshWarriorPrefab(kProxyTemplate);
        return service;
    }
    // Makes a warrior the way a battle does: from the archetype, then placed, given its team and
    // unit type, and scaled for level 0. It returns null when the archetype is unknown or its
    // figure is not a Warrior, so callers have to check the result before use.
    Bowfolk::Warrior* Spawn(const std::string& archetypeName, int team, Engine::Vector3 at) {
        auto kind = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype(archetypeName);
        if (!kind) return nullptr;
        auto* warrior = dynamic_cast<Bowfolk::Warrior*>(kind->Instantiate(world, nullptr, 0));
        if (!warrior) return nullptr;
        warrior->transform().SetPosition(at);
        warrior->Setup(team, kind->UnitType);
        warrior->ScaleByLevel(0);
        // Only some templates carry a tracker; the table test expects it on enemies alone. It is
        // given the fixture's bus so that a kill reaches the subscriber in the test.
        if (auto* tracker = warrior->gameObject().GetComponent<Bowfolk::UnitDeathTracker>())
            tracker->SetSignalBus(bus);
        return warrior;
    }
    // Being a member initialiser, this runs before the constructor body, so the signal is already
    // declared when a warrior is spawned or a test subscribes.
    std::shared_ptr<Engine::SignalBus> bus = [] {
        auto b = std::make_shared<Engine::SignalBus>();
        b->DeclareSignal<Bowfolk::UnitKilled>();
        return b;
    }();
};

// One row of the table. The enemy flag picks team 1 and expects a death tracker and a paid kill,
// the shield flag expects a Defence, and the summoner flag expects exactly one logged error.
struct WarriorCase {
    const char* archetype;
    bool enemy;
    bool shield;
    bool summoner;
};

// Its instantiated tests run under the suite name Table/ShippedWarrior. The plain TEST further
// down that shares the name is a separate suite and does not use this class.
class ShippedWarrior : public testing::TestWithParam<WarriorCase> {};

TEST_P(ShippedWarrior, StandsOnTheUnitLayerWithAnAnimatorARagdollAndAProxyOfTwiceItsRadius) {
    const WarriorCase& c = GetParam();
    ShippedArmyField field;
    // The capture starts before the spawn, so the counts at the end of the test also cover
    // messages logged while the template is loaded and built.
    Engine::LogCapture capture;
    Bowfolk::NavMeshService* nav = field.ShippedNavMesh();
    Bowfolk::Warrior* warrior = field.Spawn(c.archetype, c.enemy ? 1 : 0, {-10, 0, 0});
    ASSERT_NE(warrior, nullptr) << c.archetype;
    auto archetype = field.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype(c.archetype);
    EXPECT_EQ(archetype->size.x, 1.0f);
    EXPECT_EQ(archetype->UnitType, Bowfolk::UnitType::Default);

    // The Part's numbers, and the ground ray on the ground layer.
    const Bowfolk::UnitSettings& s = *warrior->Settings();
    EXPECT_EQ(s.groundLayer, kGroundMask);
    EXPECT_FLOAT_EQ(s.health, 10.0f);
    EXPECT_FLOAT_EQ(s.powerWeight, 1.0f);
    EXPECT_EQ(s.TargetsOnCastle, 1);
    EXPECT_FLOAT_EQ(warrior->Health(), 10.0f);
    EXPECT_FLOAT_EQ(warrior->FightDamage, 5.0f);
    EXPECT_FLOAT_EQ(warrior->FightSpeed(), 10.0f);
    EXPECT_EQ(warrior->AttackRange(), 1);

    Engine::GameObject& root = warrior->gameObject();
    EXPECT_EQ(root.layer(), kUnitsLayer);
    ASSERT_NE(warrior->body(), nullptr);
    EXPECT_TRUE(warrior->body()->isKinematic());
    ASSERT_NE(warrior->capsule(), nullptr);
    EXPECT_GT(warrior->capsule()->radius(), 0.0f);

    Engine::Animator* animator = warrior->animator();
    ASSERT_TRUE(animator && animator->isInitialized());
    using Type = Engine::AnimatorControllerParameterType;
    // Parameters are looked up by hashed name and type together, so one of the right name but the
    // wrong type fails as well.
    EXPECT_TRUE(animator->HasParameter(Engine::Animator::StringToHash("MovementSpeed"), Type::Float));
    for (const char* trigger : {"Attack", "TakeDamage", "Summon"})
        EXPECT_TRUE(animator->HasParameter(Engine::Animator::StringToHash(trigger), Type::Trigger))
            << trigger;
    // An assertion that stops the test, because layer 1 is read next and layer 2 further down for
    // a shield bearer; both need at least three layers.
    ASSERT_GE(animator->layerCount(), 3);
    EXPECT_TRUE(animator->HasState(1, Engine::Animator::StringToHash("Attack")));

    Bowfolk::RagdollContoller* ragdoll = warrior->ragdollController();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_GE(ragdoll->rigidbodies().size(), 5u);
    // The limbs lie on the ragdoll layer; a shield that has not broken off falls with them.
    for (Engine::Rigidbody* limb : ragdoll->rigidbodies()) {
        // The shield's body may be among the ragdoll's rigidbodies, so the limb is matched to the
        // shield by game object. The null check comes first because most rows have no shield.
        const bool isShield = warrior->shield() && &limb->gameObject() == &warrior->shield()->gameObject();
        EXPECT_EQ(limb->gameObject().layer(), isShield ? kDefenceLayer : kRagdollLayer)
            << limb->gameObject().name();
    }
    EXPECT_EQ(root.GetComponent<Bowfolk::UnitDeathTracker>() != nullptr, c.enemy);

    Bowfolk::Defence* shield = warrior->shield();
    EXPECT_EQ(shield != nullptr, c.shield);
    if (shield) {
        EXPECT_EQ(shield->gameObject().layer(), kDefenceLayer);
        auto* shieldBody = shield->gameObject().GetComponent<Engine::Rigidbody>();
        ASSERT_NE(shieldBody, nullptr);
        EXPECT_TRUE(shieldBody->isKinematic());
        ASSERT_NE(shield->collider(), nullptr);
        EXPECT_EQ(
            shield->collider()->sharedMaterial(),
            field.world.GetOrCreateSystem<Engine::PhysicsMaterialLibrary>().Load("PhysicsMaterials/Wood"));
        EXPECT_FLOAT_EQ(shield->Health(), 1.0f);
        // Raised on creation: the shield pose is layer 2 of the animator.
        field.world.Step(30);
        // The raise must be complete, not merely under way: after thirty steps the weight has to
        // equal 1.
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 1.0f);
        // The ragdoll keeps its bodies' colliders off while the warrior lives; the army's turn
        // set-up switches the warrior's colliders, the shield's with them, on for the volley.
        warrior->EnableCollider(true);
        EXPECT_TRUE(shield->collider()->enabled());
    }

    // Its fight proxy is made from the scene's proxy template, sized by its capsule.
    Bowfolk::NavMeshWarrior* proxy = nav->CreateNavMeshWarrior(warrior);
    ASSERT_NE(proxy, nullptr) << c.archetype;
    Engine::NavMeshAgent* agent = proxy->Agent();
    ASSERT_NE(agent, nullptr);
    // The agent is sized from the warrior and not from the template: a capsule of radius 0.3 would
    // give an agent of 0.6. A wider capsule in the data therefore also pushes the agent towards
    // the crowd's limit checked next.
    EXPECT_FLOAT_EQ(agent->radius(), 2.0f * warrior->capsule()->radius());
    EXPECT_LE(agent->radius(), field.world.GetOrCreateSystem<Engine::NavMesh>().settings().maxAgentRadius)
        << "the crowd plans for agents up to this radius";
    EXPECT_FLOAT_EQ(agent->speed(), warrior->FightSpeed());
    EXPECT_FLOAT_EQ(agent->acceleration(), 40.0f);
    EXPECT_FLOAT_EQ(agent->angularSpeed(), 720.0f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.0f);
    EXPECT_NE(agent->obstacleAvoidanceType(), Engine::ObstacleAvoidanceType::None);
    // The settings' ground mask holds only the bit of layer 8, so any other layer keeps the proxy
    // out of that ray. The next check keeps it off the warriors' own layer too.
    EXPECT_NE(proxy->gameObject().layer(), 8) << "a warrior's ground ray never lands on a proxy";
    EXPECT_NE(proxy->gameObject().layer(), kUnitsLayer);

    // It dies into its ragdoll, an enemy paying its kill, and its proxy switches off with it.
    std::vector<int> paid;
    // The handler writes to paid by reference, and paid is declared first, so it outlives the
    // subscription handle.
    auto sub = field.bus->Subscribe<Bowfolk::UnitKilled>(
        [&](const Bowfolk::UnitKilled& k) { paid.push_back(k.MoneyReward()); });
    // A hit of 100 against 10 health kills in one blow, whatever the row.
    warrior->Damage(UnitTestSupport::Hit(100, {0, 5, 0}, warrior->GetPosition()));
    EXPECT_TRUE(warrior->IsDead());
    // Whole lists are compared, so a kill paid twice fails just as a missing one does: an enemy
    // gives exactly one entry of 5, a player's warrior gives none.
    EXPECT_EQ(paid, c.enemy ? std::vector<int>{5} : std::vector<int>{});
    field.world.Step(2);
    EXPECT_FALSE(proxy->gameObject().activeSelf());
    // A summoner outside the enemy army's groups says so once; nothing else may complain.
    const std::vector<std::string> errors = capture.Lines(Engine::LogLevel::Error);
    if (c.summoner) {
        // This has to stop the test on a mismatch, because the next line indexes the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("belongs to no enemy group"), std::string::npos) << errors[0];
    } else {
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
}

// A new shipped warrior needs a row here, with its three flags matching what its template carries.
INSTANTIATE_TEST_SUITE_P(Table, ShippedWarrior,
                         testing::Values(WarriorCase{"Units/EnemySwordsman", true, false, false},
                                         WarriorCase{"Units/EnemyShieldBearer", true, true, false},
                                         WarriorCase{"Units/EnemySummoner", true, false, true},
                                         WarriorCase{"Units/PlayerSwordsman", false, false, false},
                                         WarriorCase{"Units/PlayerShieldBearer", false, true, false}),
                         [](const testing::TestParamInfo<WarriorCase>& row) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the folder is cut off: in "Units/EnemySwordsman" the
                             // slash is at 5 and substr(6) leaves "EnemySwordsman". A name without
                             // a slash is kept whole, since npos + 1 wraps to 0.
                             const std::string name = row.param.archetype;
                             return name.substr(name.find('/') + 1);
                         });

// Reads the template as plain JSON without building it, so what is checked is the data a summon
// would use: the prefab, the count, the waits, the sound and the effect. No summon is run.
TEST(ShippedWarrior, TheSummonerCallsUpSwordsmenWithItsEffectAndSound) {
    ShippedArmyField field;
    const Engine::JsonAsset asset =
        field.world.GetOrCreateSystem<Engine::AssetStore>().ReadJson("Units/Templates/EnemySummoner");
    ASSERT_TRUE(asset) << asset.error;
    // Points into the document held by asset, so asset must stay alive for as long as fields is
    // used.
    const Engine::Json* fields = nullptr;
    for (const Engine::Json& component : (*asset.document)["components"])
        if (component["type"] == "WarriorSummoner") fields = &component["fields"];
    ASSERT_NE(fields, nullptr) << "the summoner's figure carries the summoner";
    EXPECT_EQ((*fields)["warriorPrefab"], "Units/Templates/EnemySwordsman");
    EXPECT_EQ((*fields)["summonCount"], 3);
    EXPECT_EQ((*fields)["waitAnimationTime"], 2);
    EXPECT_EQ((*fields)["waitSummonTime"], 1);
    EXPECT_TRUE(field.world.GetOrCreateSystem<Engine::AssetStore>().Exists(
        (*fields)["summonSFX"].get<std::string>()));
    // Loading the prefab by the name in the data shows that the name leads to a real template,
    // which comparing strings alone would not.
    EXPECT_NE(field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Load(
                  (*fields)["warriorPrefab"].get<std::string>()),
              nullptr);
    // The effect is named by a child of the figure, not by an asset path, so it is searched for
    // among the figure's direct children.
    const std::string vfx = (*fields)["summonVFX"].get<std::string>();
    bool found = false;
    for (const Engine::Json& child : (*asset.document)["children"])
        if (child["name"] == vfx)
            for (const Engine::Json& component : child["components"])
                found |= component["type"] == "ParticleSystem";
    EXPECT_TRUE(found) << "the summon effect is a particle system on the figure";
}

// The battle scene's nav mesh service, built from "Main" on its own: its battlefield object and
// nothing else of the scene.
struct MainNavMesh : ShippedArmyField {
    // Cuts the scene down to one branch, parses and builds that, then looks the service up by
    // path. Each failure on the way leaves service null, which the test asserts on first.
    MainNavMesh() {
        const Engine::JsonAsset scene = world.GetOrCreateSystem<Engine::AssetStore>().ReadJson("Scenes/Main");
        if (!scene) return;
        Engine::Json battlefield;
        for (const Engine::Json& object : (*scene.document)["objects"])
            if (object["name"] == "Battlefield") battlefield = object;
        // Only the name and the wanted child are copied; the battlefield's other keys and children
        // are dropped, so nothing else of the scene gets built.
        Engine::Json only = Engine::Json::object();
        only["name"] = "Battlefield";
        only["children"] = Engine::Json::array();
        // If the scene has no such object, battlefield is a null value; indexing it gives another
        // null, and looping over that runs zero times. The result is then a battlefield without a
        // service.
        for (const Engine::Json& child : battlefield["children"])
            if (child["name"] == "NavMeshService") only["children"].push_back(child);
        Engine::Json document = {{"objects", Engine::Json::array({only})}};
        std::string error;
        auto parsed = Engine::ObjectTemplate::Parse(Engine::ComponentRegistry::Of(world), document,
                                                    Engine::ObjectTemplate::Kind::Scene, "Main", error);
        if (!parsed) {
            ADD_FAILURE() << error;
            return;
        }
        // In a scene of the battle scene's name, whose prepared nav mesh the service loads.
        Engine::ObjectTemplate::BuildOptions options;
        options.scene = &world.CreateScene("Main", -1);
        std::vector<Engine::GameObject*> roots = parsed->Build(world, options, error);
        EXPECT_TRUE(error.empty()) << error;
        for (Engine::GameObject* root : roots) world.ReleaseLifecycle(*root);
        if (Engine::GameObject* go = world.Find("Battlefield/NavMeshService"))
            service = go->GetComponent<Bowfolk::NavMeshService>();
    }
    // Not owned: the component belongs to the world. The null is set before the constructor body
    // runs, so a service found there is kept.
    Bowfolk::NavMeshService* service = nullptr;
};

TEST(MainNavMesh, TheServiceLaysTheShippedPreparedMeshOverTheBattlefieldAtGroundHeightWhenAnArmyNeedsIt) {
    // Created before the field, because the field's constructor already builds the scene and its
    // messages must count.
    Engine::LogCapture capture;
    MainNavMesh field;
    ASSERT_NE(field.service, nullptr) << "Main has a nav mesh service";
    ASSERT_NE(field.service->plane(), nullptr);
    const Engine::GameObject& plane = field.service->plane()->gameObject();
    EXPECT_NE(plane.layer(), 8) << "the plane is not ground: no warrior ray stops on it";
    EXPECT_EQ(plane.GetComponent<Engine::Collider>(), nullptr);
    // The three checks go together: no mesh after building, none after a step, and one only once
    // it is asked for.
    EXPECT_FALSE(field.service->HasNavMesh());
    field.world.Step(1);
    EXPECT_FALSE(field.service->HasNavMesh()) << "none until an army needs it";
    ASSERT_TRUE(field.service->LoadOrBuildNavMesh());
    EXPECT_TRUE(capture.Lines(Engine::LogLevel::Warning).empty()) << "the shipped prepared mesh is current";

    const Engine::NavMesh& mesh = field.world.GetOrCreateSystem<Engine::NavMesh>();
    // Inside the span (x -220..220, z -30..30, less the agent's margin) a point lies on the mesh at
    // height 0; past its ends and sides none is near.
    const struct {
        Engine::Vector3 point;
        bool onMesh;
    } cases[] = {{{0, 0, 0}, true},     {{-215, 0, 0}, true}, {{215, 0, 25}, true}, {{100, 0, -25}, true},
                 {{-235, 0, 0}, false}, {{235, 0, 0}, false}, {{0, 0, 40}, false},  {{0, 0, -40}, false}};
    for (const auto& c : cases) {
        Engine::NavMeshHit hit;
        // Searches within 2 units of the point. The outside points are further off than that: x
        // 235 is 15 past the end at 220, and z 40 is 10 past the side at 30. The inside points
        // keep at least 5 units from the edge.
        const bool found = mesh.SamplePosition(c.point, hit, 2.0f);
        EXPECT_EQ(found, c.onMesh) << c.point.x << ", " << c.point.z;
        if (found) {
            EXPECT_NEAR(hit.position.y, 0.0f, 0.25f) << c.point.x << ", " << c.point.z;
        }
    }
    std::vector<Engine::Vector3> corners;
    EXPECT_TRUE(mesh.CalculatePath({-200, 0, 0}, {200, 0, 20}, corners)) << "one mesh from end to end";

    // Two shipped warriors of the two sides get proxies from the scene's template and meet.
    Bowfolk::Warrior* own = field.Spawn("Units/PlayerSwordsman", 0, {-4, 0, 0});
    Bowfolk::Warrior* foe = field.Spawn("Units/EnemySwordsman", 1, {4, 0, 0});
    ASSERT_TRUE(own && foe);
    // No template name is set here, unlike in ShippedNavMesh: the service has to use the one it
    // got from the scene's data.
    Bowfolk::NavMeshWarrior* ownProxy = field.service->CreateNavMeshWarrior(own);
    Bowfolk::NavMeshWarrior* foeProxy = field.service->CreateNavMeshWarrior(foe);
    ASSERT_TRUE(ownProxy && foeProxy);
    EXPECT_EQ(&ownProxy->transform().parent()->gameObject(), &field.service->gameObject());
    ownProxy->SetTarget(*foeProxy);
    field.world.Step(30);
    // The warrior started at x -4, so passing -3 means it moved more than one unit towards its foe
    // in thirty steps.
    EXPECT_GT(own->GetPosition().x, -3.0f) << "the body follows its proxy towards the enemy";
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
}

}  // namespace
