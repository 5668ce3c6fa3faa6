// The shipped battle scene's props and the balloon-carried module of the first land: built from
// the game's own data the way the game builds them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "battle/scene/balloon.h"
#include "battle/scene/balloon_module.h"
#include "battle/scene/camera_render_depth.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_flag.h"
#include "battle/scene/castle_stack_zone.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/cloud.h"
#include "battle/scene/level_content.h"
#include "battle/scene/rigid_body_units_damager.h"
#include "battle/scene/scene_lighting.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/units/archer.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/shader_globals.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

// A battlefield whose asset store reads the game's own data folder, so these tests fail when the
// shipped files change as well as when the code does.
struct ShippedField : UnitTestSupport::Battlefield {
    ShippedField() { world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource()); }

    // The named root objects of "Main", built on their own.
    void BuildFromMain(const std::vector<std::string>& names) {
        // The scene file is read as plain JSON and cut down to the wanted roots before it is
        // parsed, so the other roots of the scene are never built. This function returns void
        // because the ASSERT macros need that.
        const Engine::JsonAsset scene = world.GetOrCreateSystem<Engine::AssetStore>().ReadJson("Scenes/Main");
        ASSERT_TRUE(scene);
        Engine::Json document = {{"objects", Engine::Json::array()}};
        // Matches are appended in the order of the scene file, not in the order of the names
        // passed in.
        for (const Engine::Json& object : (*scene.document)["objects"])
            for (const std::string& name : names)
                if (object["name"] == name) document["objects"].push_back(object);
        // A root that was renamed or removed leaves the count short, and two roots sharing a
        // wanted name push it over. Three names with two matches stop here, before anything is
        // built.
        ASSERT_EQ(document["objects"].size(), names.size());
        std::string error;
        auto parsed = Engine::ObjectTemplate::Parse(Engine::ComponentRegistry::Of(world), document,
                                                    Engine::ObjectTemplate::Kind::Scene, "Main", error);
        ASSERT_TRUE(parsed) << error;
        // Build has returned all the roots before the loop releases the first one, so every
        // requested object exists by the time any of them is released. The same error string
        // serves Parse and Build, and it must still be empty at the end.
        for (Engine::GameObject* root : parsed->Build(world, {}, error)) world.ReleaseLifecycle(*root);
        EXPECT_TRUE(error.empty()) << error;
    }
};

TEST(ShippedSceneProps, TheBattleSceneHasThreeBobbingCloudsItsLightingAndADepthCamera) {
    ShippedField field;
    // Capturing starts before the roots are built, so the zero counts at the end cover parsing and
    // building as well as the steps.
    Engine::LogCapture log;
    field.BuildFromMain({"CameraRig", "Sky", "SceneLighting"});
    field.world.Step(1);
    const std::vector<Bowfolk::Cloud*> clouds = field.world.FindObjectsOfType<Bowfolk::Cloud>();
    ASSERT_EQ(clouds.size(), 3u);
    std::vector<float> start;
    // Resting heights are read after the first step, once the clouds have started, and are kept in
    // the same order as the clouds so that the index matches below.
    for (const Bowfolk::Cloud* cloud : clouds) start.push_back(cloud->startPos().y);
    // Ten seconds at sixty steps a second, long enough for the clouds to move through their range.
    field.world.Step(600);
    for (size_t i = 0; i < clouds.size(); ++i) {
        const float y = clouds[i]->transform().position().y;
        // The band comes from each cloud's own range, so retuning the scene does not break this
        // check. Only the height of 15 below is a fixed limit.
        EXPECT_GE(y, start[i] - clouds[i]->rangePos() - 1e-4f);
        EXPECT_LE(y, start[i] + clouds[i]->rangePos() + 1e-4f);
        EXPECT_GT(clouds[i]->transform().position().y, 15.0f) << "above the castles";
    }

    const Engine::Camera* camera = Engine::Camera::main(field.world);
    ASSERT_NE(camera, nullptr);
    // The component must sit on the camera that the world reports as its main one; having it on
    // some other camera would not pass.
    EXPECT_NE(camera->gameObject().GetComponent<Bowfolk::CameraRenderDepth>(), nullptr);
    EXPECT_TRUE(Engine::HasFlag(camera->depthTextureMode(), Engine::DepthTextureMode::Depth));

    ASSERT_EQ(field.world.FindObjectsOfType<Bowfolk::SceneLighting>().size(), 1u);
    const auto& globals = field.world.GetOrCreateSystem<Engine::ShaderGlobals>();
    // The lookup returns an optional, which tells a value that was never published from one
    // published as black or zero. Only presence is checked, so the colours can be retuned freely.
    for (const char* name : {"_ShadowColor", "_RimColor", "_FogColor"})
        EXPECT_TRUE(globals.FindColor(name).has_value()) << name;
    for (const char* name : {"_FogHeight", "_FogGradation", "_FogDepth"})
        EXPECT_TRUE(globals.FindFloat(name).has_value()) << name;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST(ShippedSceneProps, TheThirdMeadowCastleHangsArchersFromABalloonTheVolleysCanFind) {
    ShippedField field;
    Engine::LogCapture log;
    Engine::GameObject* root = field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
        "Levels/Castles/Meadow/Enemy_03");
    ASSERT_NE(root, nullptr);
    // The castle is reached through the level content on the root, the same object that the battle
    // code receives for a level.
    Bowfolk::Castle* castle = root->GetComponent<Bowfolk::LevelContent>()->Castle();
    ASSERT_NE(castle, nullptr);
    EXPECT_NE(castle->gameObject().GetComponent<Bowfolk::CastleFlag>(), nullptr);
    // Setup comes before the first step, and the checks below read the modules in the state that
    // both leave behind.
    castle->Setup(Bowfolk::BreakingImpulse{}, INT32_MAX, nullptr);
    field.world.Step(1);

    const std::vector<Bowfolk::BalloonModule*> modules =
        field.world.FindObjectsOfType<Bowfolk::BalloonModule>();
    ASSERT_EQ(modules.size(), 1u);
    Bowfolk::BalloonModule* module = modules.front();
    // The castle itself must list the balloon's module, and list it last. Finding it in the world
    // alone would not show that the castle counts it.
    ASSERT_EQ(castle->Modules().size(), 2u);
    EXPECT_EQ(castle->Modules().back().Get()->gameObject().name(), "Balloon");
    Bowfolk::Balloon* balloon = module->balloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->gameObject().layer(), 6);
    EXPECT_EQ(balloon->Health(), 1.0f);
    EXPECT_EQ(balloon->Height(), 3.0f);
    EXPECT_EQ(balloon->Team(), 1);
    ASSERT_NE(module->platform(), nullptr);
    EXPECT_TRUE(module->platform()->isKinematic());
    ASSERT_NE(module->damager(), nullptr);
    // The damager is present but switched off while the platform still hangs.
    EXPECT_FALSE(module->damager()->enabled());
    // These numbers are the ones in the shipped level data, so tuning the sway there means
    // changing them here too.
    EXPECT_EQ(module->noiseMovementScale(), Engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(module->noiseMovementSpeed(), Engine::Vector3(0.3f, 0.3f, 0.3f));
    EXPECT_EQ(module->anglesRotationMod(), 5.0f);
    // The crew's slots ride on the platform.
    const auto zones = module->platform()->gameObject().GetComponentsInChildren<Bowfolk::CastleStackZone>();
    ASSERT_EQ(zones.size(), 1u);

    // The balloon rides along with the sway, staying over its platform.
    const Engine::Vector3 offset = balloon->transform().position() - module->transform().position();
    // Two seconds of sway between the two measurements of the balloon's offset from its module.
    field.world.Step(120);
    const Engine::Vector3 later = balloon->transform().position() - module->transform().position();
    // The change in the offset is measured, not the offset itself. The balloon may hang anywhere
    // over the platform, but may drift by no more than 0.2 from where it began.
    EXPECT_NEAR((later - offset).magnitude(), 0.0f, 0.2f);
    // Without this check a module that never moved would pass the one above for the wrong reason.
    EXPECT_NE(module->transform().position(), module->initialPosition()) << "it sways";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// Nobody plays: the castle's archers, two of them on the swaying platform, stand for half a
// minute and the balloon stays up, so the level waits for its player.
TEST(ShippedSceneProps, LeftAloneTheThirdMeadowCastlesArchersOutlastTheSwayAndTheBalloonStaysUp) {
    ShippedField field;
    Engine::LogCapture log;
    Engine::GameObject* root = field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
        "Levels/Castles/Meadow/Enemy_03");
    ASSERT_NE(root, nullptr);
    auto* spawner = field.world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
    Bowfolk::AIBowfolkService archers;
    // The spawner is handed over before Setup, which uses it to put the archers on the castle.
    archers.Use(spawner);
    archers.Setup(root->GetComponent<Bowfolk::LevelContent>(), 1);
    // A copy of the list as it was at the start. Its size is the number that must still be
    // standing at the end.
    const std::vector<Bowfolk::Archer*> standing = archers.Bowfolk();
    ASSERT_GE(standing.size(), 4u);
    field.world.Step(1);
    const std::vector<Bowfolk::BalloonModule*> modules =
        field.world.FindObjectsOfType<Bowfolk::BalloonModule>();
    ASSERT_EQ(modules.size(), 1u);
    // The platform's crew is checked on its own, because the total of at least four could also be
    // met by archers standing elsewhere on the castle.
    ASSERT_EQ(modules.front()->Units().size(), 2u) << "two archers on the platform";
    int pops = 0;
    // The connection is kept in a local so that the subscription lasts through the steps. It is
    // declared after the counter it writes to, so it is destroyed first.
    auto popped = modules.front()->balloon()->OnBalloonPop.Subscribe([&] { ++pops; });

    // Thirty seconds at sixty steps a second, with no shot fired and no turn taken.
    field.world.Step(1800);
    EXPECT_EQ(pops, 0);
    EXPECT_EQ(archers.Bowfolk().size(), standing.size()) << "nobody fell";
    // The module must also still exist, since a platform could be lost without its balloon
    // popping.
    EXPECT_EQ(field.world.FindObjectsOfType<Bowfolk::BalloonModule>().size(), 1u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
