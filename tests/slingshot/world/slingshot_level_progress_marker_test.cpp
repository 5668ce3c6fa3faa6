/*
 * Checks where a level progress marker puts its two child objects, one for the last distance and
 * one for the best, and when it shows or hides them. The fixture builds a level area with real
 * ground, then a marker that shares the area provider and the progress service with the test. The
 * tests drive everything through the service: registering a distance moves and shows a marker at
 * once, while the pop-in scale needs world steps to play out. Positions are measured along x from
 * the area's start.
 */
#include "slingshot/world/slingshot_level_progress_marker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/template_instantiator.h"
#include "framework/commands/provider.h"
#include "slingshot/services/slingshot_level_progress_service.h"
#include "slingshot/world/slingshot_level_area_collection.h"
#include "slingshot/world/slingshot_level_area_parent.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using namespace SlingshotGame;

// An area whose start stands at x = 5 over 40 m of flat ground (top at y = 0) from x = 0.
std::string AreaWithGround() {
    // The ground box is centred on x = 20 and 40 wide, so it ends at x = 40. With the start at x =
    // 5, distances up to 35 have ground below them.
    return R"({"name": "Area", "components": [{"type": "SlingshotLevelArea",
                 "fields": {"Start": "Start", "Finish": "Finish", "Stuntman": "Stuntman"}}],
               "children": [
                 {"name": "Start", "transform": {"position": {"x": 5, "y": 1, "z": 0}},
                  "components": [{"type": "SlingshotStart"}]},
                 {"name": "Finish", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                                   {"type": "SlingshotFinish"}]},
                 {"name": "Stuntman", "components": [{"type": "SlingshotStuntman"}]},
                 {"name": "Ground", "layer": 8, "transform": {"position": {"x": 20, "y": -1, "z": 0},
                                                              "scale": {"x": 40, "y": 2, "z": 10}},
                  "components": [{"type": "BoxCollider"}]}]})";
}

struct MarkerFixture : testing::Test {
    // Declared first and so destroyed last, which keeps the raw pointers below usable for the
    // whole test.
    SlingshotTestSupport::SlingshotWorldRig rig;
    std::shared_ptr<Thornvale::Core::Provider<ISlingshotLevelAreaParent>> parents =
        std::make_shared<Thornvale::Core::Provider<ISlingshotLevelAreaParent>>();
    std::shared_ptr<SlingshotLevelProgressService> progress =
        std::make_shared<SlingshotLevelProgressService>();
    Engine::GameObject* last = nullptr;
    Engine::GameObject* best = nullptr;
    SlingshotLevelProgressMarker* marker = nullptr;

    MarkerFixture() {
        rig.assets.Write("Area.json", AreaWithGround());
        // Both children start inactive, so a test that finds one active knows the marker switched
        // it on. Their scales differ, 2 for Last and the default 1 for Best, to show that each
        // pop-in ends at the object's own scale.
        rig.assets.Write("Marker.json", R"({"name": "Marker",
            "components": [{"type": "SlingshotLevelProgressMarker",
                            "fields": {"marker": "Last", "bestMarker": "Best", "bestMarkerOffset": {"x": 0, "y": 0.5, "z": 0}}}],
            "children": [{"name": "Last", "active": false, "transform": {"scale": {"x": 2, "y": 2, "z": 2}}},
                         {"name": "Best", "active": false}]})");
        auto* parent = rig.world.CreateGameObject("Parent")->AddComponent<SlingshotLevelAreaParent>();
        auto collection = std::make_shared<SlingshotLevelAreaCollection>();
        collection->Levels = {"Area"};
        parent->Use(&rig.container, collection);
        // The marker reaches the area through this provider, so the parent has to be registered
        // before any distance is placed.
        parents->Registry(parent);
        EXPECT_TRUE(parent->CreateLevel(1));
        rig.world.Step(1);
        Engine::InstantiateOptions options;
        // The services are handed over through the instantiator's hook, as part of making the
        // copy, not after Instantiate has returned.
        options.inject = [this](Engine::GameObject& root) {
            root.GetComponent<SlingshotLevelProgressMarker>()->Use(parents, progress);
        };
        Engine::GameObject* root =
            rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Marker", options);
        marker = root->GetComponent<SlingshotLevelProgressMarker>();
        last = &root->transform().Find("Last")->gameObject();
        best = &root->transform().Find("Best")->gameObject();
        rig.world.Step(1);
    }
};

TEST_F(MarkerFixture, TheBestDistanceStandsOnTheGroundThatFarFromTheStart) {
    // The first distance is also the best: 5 + 12.5 puts it at x = 17.5, well before the ground
    // ends.
    progress->RegisterDistance(12.5f);
    ASSERT_TRUE(best->activeSelf());
    EXPECT_FALSE(last->activeSelf()) << "a new best leaves no last distance";
    const Engine::Vector3 at = best->transform().position();
    EXPECT_NEAR(at.x, 17.5f, 1e-4f);
    EXPECT_NEAR(at.y, 0.1f + 0.5f, 1e-4f) << "the surface lift and the marker's offset";
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    // No step has run since the distance was registered, so the zero scale must be set within that
    // call.
    EXPECT_EQ(best->transform().localScale().x, 0.0f) << "it pops in from nothing";
    rig.world.Step(60);
    EXPECT_NEAR(best->transform().localScale().x, 1.0f, 1e-4f);

    // A shorter attempt shows the last marker, at its own authored scale, beside the best.
    progress->RegisterDistance(4.0f);
    ASSERT_TRUE(last->activeSelf());
    // 4 is below the best of 12.5, so only the last marker moves, to 5 + 4 = 9.
    EXPECT_NEAR(last->transform().position().x, 9.0f, 1e-4f);
    rig.world.Step(60);
    EXPECT_NEAR(last->transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(MarkerFixture, TheSameDistanceAgainMovesNothingAndReplaysNoPopIn) {
    progress->RegisterDistance(10.0f);
    rig.world.Step(60);
    progress->RegisterDistance(9.0f);  // the last marker now, the best one unmoved
    rig.world.Step(60);
    // The checks follow without a step on purpose: a replayed pop-in would start from scale 0 and
    // be caught right here.
    progress->RegisterDistance(9.0f);
    EXPECT_NEAR(last->transform().localScale().x, 2.0f, 1e-4f) << "no new pop-in";
    EXPECT_NEAR(best->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(MarkerFixture, ADistancePastTheGroundOrAResetHidesTheMarkers) {
    progress->RegisterDistance(12.0f);
    progress->RegisterDistance(5.0f);
    ASSERT_TRUE(best->activeSelf());
    ASSERT_TRUE(last->activeSelf());
    // Both markers must go within the call itself, since no frame is stepped before the checks.
    progress->Reset();
    EXPECT_FALSE(last->activeSelf());
    EXPECT_FALSE(best->activeSelf());

    progress->RegisterDistance(12.0f);
    ASSERT_TRUE(best->activeSelf());
    // 200 is a new best, but 5 + 200 = 205 lies far beyond the ground's end at x = 40, so there is
    // no surface to stand on.
    progress->RegisterDistance(200.0f);
    EXPECT_FALSE(best->activeSelf()) << "the ray hits nothing there";
    // No frame has passed since 12 was registered, so the pop-in was still at its start. Hiding
    // must put the full scale back, or the object would keep a scale of 0.
    EXPECT_EQ(best->transform().localScale().x, 1.0f) << "hidden at its authored scale";
}

}  // namespace
