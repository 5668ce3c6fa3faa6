// Clouds, the scene's lighting values, the castle marker and the camera's depth request.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/scene/camera_render_depth.h"
#include "battle/scene/cloud.h"
#include "battle/scene/scene_lighting.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/animation_curve.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader_globals.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

// One curve per row, each run on a cloud in a fresh battlefield. The name is streamed into most
// failure messages, because all the rows share one loop body.
struct CloudCase {
    const char* name;
    Engine::AnimationCurve curve;
    // How much of the 2 x range band the bob should sweep at least.
    float minimumSweep;
    // Expected warnings over the whole run, one or none. A curve that leaves 0..1 is reported
    // once, not again on each frame that it leaves.
    bool warns;
};

// The cloud sits at y 20 with a range of 3, so the band is 17 to 23 and the widest possible sweep
// is 6. The straight line must cover 5.5 of that, since frames need not land exactly on the ends.
// The overshooting curve must cover 5.9, as it is held at both ends for many frames. The constant
// one may stay still, so its minimum is 0.
TEST(Cloud, BobsWithinItsBandWhateverItsCurveReturns) {
    const std::vector<CloudCase> cases = {
        {"the default straight line", Engine::AnimationCurve::Linear(0, 0, 1, 1), 5.5f, false},
        {"a curve overshooting both ends", Engine::AnimationCurve::Linear(0, -2, 1, 3), 5.9f, true},
        {"a curve far below zero", Engine::AnimationCurve::Constant(0, 1, -50), 0.0f, true},
    };
    for (const CloudCase& c : cases) {
        UnitTestSupport::Battlefield field;
        Engine::LogCapture log;
        Engine::GameObject* object = field.world.CreateGameObject("Cloud");
        // The position is set before the first step, because the cloud takes its resting place
        // from it and the checks on startPos, x and z all compare with these numbers.
        object->transform().SetPosition({4, 20, 7});
        auto* cloud = object->AddComponent<Bowfolk::Cloud>();
        cloud->SetCurve(c.curve);
        field.world.Step(1);
        ASSERT_EQ(cloud->startPos(), Engine::Vector3(4, 20, 7)) << c.name;
        // The limits start the wrong way round, so the first sample replaces both of them.
        float low = 1e9f, high = -1e9f;
        float lastTime = cloud->time();
        bool wrapped = false;
        // At sixty steps a second this is two seconds, or four phases at two a second, so a wrap
        // must fall inside the loop.
        for (int i = 0; i < 120; ++i) {
            field.world.Step(1);
            const Engine::Vector3 p = object->transform().position();
            EXPECT_EQ(p.x, 4.0f) << c.name;
            EXPECT_EQ(p.z, 7.0f) << c.name;
            // The slack of 1e-4 covers float rounding at the edges of the band and is no extra
            // room for movement.
            EXPECT_GE(p.y, 20.0f - 3.0f - 1e-4f) << c.name;
            EXPECT_LE(p.y, 20.0f + 3.0f + 1e-4f) << c.name;
            low = std::min(low, p.y);
            high = std::max(high, p.y);
            EXPECT_GE(cloud->time(), 0.0f);
            EXPECT_LE(cloud->time(), 1.0f);
            // Within one phase the time only grows, so a smaller value than on the last frame
            // means it passed 1 and began again.
            if (cloud->time() < lastTime) wrapped = true;
            lastTime = cloud->time();
        }
        EXPECT_TRUE(wrapped) << c.name << ": two phases a second at speed 2";
        EXPECT_GE(high - low, c.minimumSweep) << c.name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warns ? 1u : 0u) << c.name << ": warned once";
    }
}

// The phase has to come from something other than the world's random numbers, or adding scenery
// would change the outcome of a seeded battle.
TEST(Cloud, StartsItsPhaseWithoutDrawingFromTheBattlesGenerator) {
    UnitTestSupport::Battlefield field;
    // A copy of the generator as it stood before any cloud existed. It advances separately from
    // the world's own, so the two give the same next value only if nothing was drawn in between.
    Engine::Random untouched = field.world.random();
    std::vector<float> phases;
    // The three positions share y and z and differ in x.
    for (float x : {-40.0f, 20.0f, 80.0f}) {
        Engine::GameObject* object = field.world.CreateGameObject("Cloud");
        object->transform().SetPosition({x, 28, 35});
        object->AddComponent<Bowfolk::Cloud>();
    }
    field.world.Step(1);
    for (const Bowfolk::Cloud* cloud : field.world.FindObjectsOfType<Bowfolk::Cloud>())
        phases.push_back(cloud->time());
    // Taking a value advances the world's generator too, so this comparison has to come after the
    // step in which the clouds start.
    EXPECT_EQ(field.world.random().value(), untouched.value())
        << "a seeded battle plays the same with clouds";
    ASSERT_EQ(phases.size(), 3u);
    EXPECT_NE(phases[0], phases[1]) << "clouds apart bob out of step";
    EXPECT_NE(phases[1], phases[2]);
}

TEST(SceneLighting, HandsItsValuesToEveryMaterialEachFrame) {
    UnitTestSupport::Battlefield field;
    // The shadow colour is given an alpha of 1 on purpose: the check below expects 0, which shows
    // that the alpha is dropped and not merely passed through.
    field.dir.Write("Scene/Lighting.json", R"({"name": "Lighting", "components": [{"type": "SceneLighting",
        "fields": {"shadowColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1},
                   "environmentColor": {"r": 0.9, "g": 0.8, "b": 0.7, "a": 1},
                   "fogColor": {"r": 0.5, "g": 0.6, "b": 0.7, "a": 1},
                   "fogHeight": 4, "fogGradation": 2.5, "fogDepth": 60}}]})");
    Engine::GameObject* object =
        field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Scene/Lighting");
    ASSERT_NE(object, nullptr);
    auto& globals = field.world.GetOrCreateSystem<Engine::ShaderGlobals>();
    globals.SetFloat("_FogDepth", 1.0f);  // stale from an earlier scene
    field.world.Step(1);

    EXPECT_EQ(globals.GetColor("_ShadowColor"), Engine::Color(0.1f, 0.2f, 0.3f, 0.0f)) << "no alpha";
    // The template's environmentColor is published under the shader name _RimColor. Renaming
    // either side alone breaks the link between them.
    EXPECT_EQ(globals.GetColor("_RimColor"), Engine::Color(0.9f, 0.8f, 0.7f, 1.0f));
    EXPECT_EQ(globals.GetColor("_FogColor"), Engine::Color(0.5f, 0.6f, 0.7f, 1.0f));
    EXPECT_EQ(globals.GetFloat("_FogHeight"), 4.0f);
    EXPECT_EQ(globals.GetFloat("_FogGradation"), 2.5f);
    EXPECT_EQ(globals.GetFloat("_FogDepth"), 60.0f);
    Engine::Material material;
    // A material with no colour of its own falls back to the global one, which is how the values
    // reach every material.
    EXPECT_EQ(globals.ColorFor(material, "_FogColor"), Engine::Color(0.5f, 0.6f, 0.7f, 1.0f));

    // Overwriting a value after the first frame tells publishing on each frame apart from
    // publishing once at the start.
    globals.SetFloat("_FogDepth", 1.0f);
    field.world.Step(1);
    EXPECT_EQ(globals.GetFloat("_FogDepth"), 60.0f) << "set again every frame";
}

TEST(CameraRenderDepth, AddsDepthToWhatTheCameraAlreadyRenders) {
    UnitTestSupport::Battlefield field;
    Engine::GameObject* object = field.world.CreateGameObject("Camera");
    auto* camera = object->AddComponent<Engine::Camera>();
    // Another flag is set before the component is added. If the component assigned Depth instead
    // of adding it, this flag would be lost and the last check would fail.
    camera->SetDepthTextureMode(Engine::DepthTextureMode::DepthNormals);
    object->AddComponent<Bowfolk::CameraRenderDepth>();
    field.world.Step(1);
    EXPECT_TRUE(Engine::HasFlag(camera->depthTextureMode(), Engine::DepthTextureMode::Depth));
    EXPECT_TRUE(Engine::HasFlag(camera->depthTextureMode(), Engine::DepthTextureMode::DepthNormals));

    // The capture begins only now, so the single warning counted below belongs to the object
    // without a camera.
    Engine::LogCapture log;
    field.world.CreateGameObject("NoCamera")->AddComponent<Bowfolk::CameraRenderDepth>();
    field.world.Step(1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

}  // namespace
