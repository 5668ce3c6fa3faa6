/*
 * Checks how a castle shows its upgrade steps and keeps the statue point, god module, bounds,
 * collision layers and loose debris in line with them. Each test builds the castle from a template
 * and calls Setup with a number of steps. ActivateNextModule then moves it on by one step, while
 * pooling and reset take it back. The expected values follow from the patches and point lists in
 * kFields, where a later step can hide an earlier module or leave a point out.
 */
#include "battle/scene/castle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/castle_module.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/battle/scene/castle_test_support.h"

namespace {

using Bowfolk::BreakingImpulse;
using Bowfolk::Castle;
using CastleTestSupport::Module;
using CastleTestSupport::Names;
using Engine::Vector3;

// Three steps stacked up; step 2 replaces step 0. The god module carries its own box; the bonus
// module sits aside. Statues: step 0 at (1, 2, 0), step 1 none of its own, step 2 at (0, 9, 0).
const std::string kFields = R"({
    "subLevel": "Bonus", "godModule": "God", "godModuleLocalPosition": {"x": 0, "y": 20, "z": 0},
    "_isPlayerCastle": true,
    "modulePatches": [{}, {"toDisable": null}, {"toDisable": ["Step0"]}],
    "statuePoints": [{"localPosition": {"x": 1, "y": 2, "z": 0}}, {}, {"localPosition": {"x": 0, "y": 9, "z": 0}}],
    "godModulePoints": [{"localPosition": {"x": 0, "y": 3, "z": 0}}, {}, {"localPosition": {"x": 0, "y": 7, "z": 0}}],
    "subLevelPoints": [{}, {"localPosition": {"x": 5, "y": 5, "z": 0}}]})";

// God and Bonus stand between the steps in child order, so the castle has to leave them out by the
// names in the fields and still keep the steps in sequence.
std::string ThreeStepCastle(const std::string& fields = kFields) {
    return CastleTestSupport::CastleTemplate(
        fields, {Module("Step0", {0, 1, 0}, {4, 2, 4}), Module("God", {0, 0, 0}, {2, 2, 2}),
                 Module("Step1", {0, 3, 0}, {4, 2, 4}), Module("Bonus", {8, 0, 0}, {2, 2, 2}),
                 Module("Step2", {0, 5, 0}, {6, 2, 6})});
}

struct StepCase {
    const char* name;
    int activeCount;
    std::vector<std::string> modules;
    float godHeight;  // where the step's god point puts the god module
};

class CastleSteps : public testing::TestWithParam<StepCase> {};

// The list and the objects are checked separately: a replaced module must leave Modules and also
// be switched off in the scene.
TEST_P(CastleSteps, ShowsTheFirstStepsAndAStepHidesTheModuleItReplaces) {
    CastleTestSupport::CastleField field;
    Castle* castle = field.Build(ThreeStepCastle());
    ASSERT_NE(castle, nullptr);
    castle->Setup(BreakingImpulse{}, GetParam().activeCount, nullptr);

    EXPECT_EQ(castle->TotalModuleCount(), 3) << "the god and bonus modules are no steps";
    EXPECT_EQ(Names(castle->Modules()), GetParam().modules);
    for (const char* step : {"Step0", "Step1", "Step2"}) {
        const auto& shown = GetParam().modules;
        const bool listed = std::find(shown.begin(), shown.end(), step) != shown.end();
        EXPECT_EQ(field.ModuleNamed(*castle, step)->gameObject().activeSelf(), listed) << step;
    }
    EXPECT_FALSE(castle->GodModule()->gameObject().activeSelf());
    EXPECT_FALSE(castle->SubModule()->gameObject().activeSelf());
    // The latest shown step with a god point decides the height. With no step shown, the module
    // stays at godModuleLocalPosition, y 20.
    EXPECT_FLOAT_EQ(castle->GodModule()->transform().localPosition().y, GetParam().godHeight);
}

// With two steps the god height remains 3, because step 1 has an empty point. The third step's
// patch disables Step0 and its own point gives 7. A count of 99999 is cut to the three steps there
// are.
INSTANTIATE_TEST_SUITE_P(Table, CastleSteps,
                         testing::Values(StepCase{"LevelZeroShowsOneModule", 1, {"Step0"}, 3},
                                         StepCase{"NoStep", 0, {}, 20},
                                         StepCase{"TwoSteps", 2, {"Step0", "Step1"}, 3},
                                         StepCase{"ThirdStepReplacesTheFirst", 3, {"Step1", "Step2"}, 7},
                                         StepCase{"MoreThanThereAreIsCut", 99999, {"Step1", "Step2"}, 7}),
                         [](const testing::TestParamInfo<StepCase>& param) { return param.param.name; });

TEST(Castle, ThePredictedModulesOfAStepAreTheModulesAfterIt) {
    CastleTestSupport::CastleField field;
    Castle* castle = field.Build(ThreeStepCastle());
    ASSERT_NE(castle, nullptr);
    castle->Setup(BreakingImpulse{}, 1, nullptr);
    for (int step = 1; step < 3; ++step) {
        // The prediction is read before the castle moves on. For step 1 it is Step0 and Step1; for
        // step 2 it is Step1 and Step2, since the patch has to be applied in the prediction too.
        const std::vector<std::string> predicted = Names(castle->GetModulesAfterStep(step));
        castle->ActivateNextModule();
        EXPECT_EQ(Names(castle->Modules()), predicted) << "step " << step;
    }
    EXPECT_EQ(Names(castle->GetModulesAfterStep(3)), Names(castle->Modules())) << "past the last step";
    castle->ActivateNextModule();
    EXPECT_EQ(castle->ProcessedModuleCount(), 3) << "a fully upgraded castle stays as it is";
    EXPECT_EQ(Names(castle->Modules()), (std::vector<std::string>{"Step1", "Step2"}));
}

TEST(Castle, TheStatueStandsAtTheLatestStepThatGivesAPosition) {
    CastleTestSupport::CastleField field;
    Castle* castle = field.Build(ThreeStepCastle(), {10, 0, 0});
    ASSERT_NE(castle, nullptr);
    // Scale and position both enter the result: (1, 2, 0) doubled and moved by 10 in x is (12, 4,
    // 0), and step 2's (0, 9, 0) becomes (10, 18, 0).
    castle->transform().SetLocalScale({2, 2, 2});
    Vector3 at;
    castle->Setup(BreakingImpulse{}, 2, nullptr);
    ASSERT_TRUE(castle->TryGetActiveStatuePosition(at));
    EXPECT_EQ(at, Vector3(12, 4, 0)) << "step 1 has none: step 0's, in world space";
    castle->ActivateNextModule();
    ASSERT_TRUE(castle->TryGetActiveStatuePosition(at));
    EXPECT_EQ(at, Vector3(10, 18, 0));

    Castle* plain = field.Build(ThreeStepCastle(R"({"statuePoints": [{}, {}, {}]})"));
    ASSERT_NE(plain, nullptr);
    plain->Setup(BreakingImpulse{}, 3, nullptr);
    // The non-zero start value shows that a failed lookup overwrites the output with zero rather
    // than leaving it alone.
    at = {1, 1, 1};
    EXPECT_FALSE(plain->TryGetActiveStatuePosition(at));
    EXPECT_EQ(at, Vector3::zero());
}

TEST(Castle, BoundsEncloseTheActiveModulesAndTheShownGodModule) {
    CastleTestSupport::CastleField field;
    Castle* castle = field.Build(ThreeStepCastle());
    ASSERT_NE(castle, nullptr);

    castle->Setup(BreakingImpulse{}, 0, nullptr);
    castle->SetupBounds();
    EXPECT_EQ(castle->CastleBounds(), Engine::Bounds()) << "nothing active";
    // No SetupBounds call follows, so showing the god module has to refresh the bounds by itself.
    castle->EnableGodModule();  // at its own local position (0, 20, 0)
    EXPECT_EQ(castle->CastleBounds(), Engine::Bounds({0, 20, 0}, {2, 2, 2}));

    castle->Setup(BreakingImpulse{}, 2, nullptr);  // the god module is hidden again, at (0, 3, 0)
    castle->SetupBounds();
    // Step0 is centred at y 1 and Step1 at y 3, both 2 high, so together they reach from 0 to 4.
    // Step2 is inactive and its wider box adds nothing.
    EXPECT_EQ(castle->CastleBounds().min(), Vector3(-2, 0, -2));
    EXPECT_EQ(castle->CastleBounds().max(), Vector3(2, 4, 2));
    castle->EnableGodModule();
    castle->DisableGodModule();
    EXPECT_EQ(castle->CastleBounds().max(), Vector3(2, 4, 2));
}

TEST(Castle, ItsOwnSideTurnMovesTheActiveModulesOffTheVolleyLayer) {
    CastleTestSupport::CastleField field;
    Castle* castle = field.Build(ThreeStepCastle());
    ASSERT_NE(castle, nullptr);
    castle->Setup(BreakingImpulse{}, 1, nullptr);
    // The path is relative to the castle and must exist, because the result of Find is
    // dereferenced directly.
    auto layerOf = [&](const char* path) { return castle->transform().Find(path)->gameObject().layer(); };

    castle->DisableArrowCollision(true);
    // The collider sits on the Body child, so the layer change has to reach below the module's own
    // object.
    EXPECT_EQ(layerOf("Step0/Body"), Castle::IGNORE_RAYCAST_LAYER);
    EXPECT_EQ(layerOf("Step0"), Castle::IGNORE_RAYCAST_LAYER);
    EXPECT_EQ(layerOf("Step1/Body"), Castle::DEFAULT_LAYER) << "an inactive step keeps its layer";
    EXPECT_EQ(layerOf("God/Body"), Castle::DEFAULT_LAYER) << "a hidden god module keeps its layer";
    castle->DisableArrowCollision(false);
    EXPECT_EQ(layerOf("Step0/Body"), Castle::DEFAULT_LAYER);
}

TEST(Castle, PoolingAndResetTakeTheCastleBackAndDestroyItsLooseDebris) {
    CastleTestSupport::CastleField field;
    Castle* castle = field.Build(ThreeStepCastle());
    ASSERT_NE(castle, nullptr);
    castle->Setup(BreakingImpulse{}, 3, nullptr);
    // Showing the god module first gives pooling something to switch off besides the steps.
    castle->EnableGodModule();
    Engine::Ref<Engine::GameObject> debris = field.world.CreateGameObject("Debris");
    castle->RegisterLooseDebris(debris.Get());

    castle->PrepareForPooling();
    // The world gets a step to carry out the destruction before the reference is tested; it turns
    // false once its object is gone.
    field.world.Step(1);
    EXPECT_FALSE(debris);
    EXPECT_TRUE(castle->Modules().empty());
    EXPECT_EQ(castle->ProcessedModuleCount(), 0);
    for (const char* name : {"Step0", "Step1", "Step2", "God", "Bonus"})
        EXPECT_FALSE(field.ModuleNamed(*castle, name)->gameObject().activeSelf()) << name;

    // Pooling destroyed the first object, so the reset needs debris of its own to clear.
    debris = field.world.CreateGameObject("Debris");
    castle->RegisterLooseDebris(debris.Get());
    castle->ResetCastle(BreakingImpulse{}, 2, nullptr);
    field.world.Step(1);
    EXPECT_FALSE(debris);
    // Setup and reset have both run by now, and a second search that added to the list would have
    // raised the total above 3.
    EXPECT_EQ(castle->TotalModuleCount(), 3) << "modules are found once";
    EXPECT_EQ(Names(castle->Modules()), (std::vector<std::string>{"Step0", "Step1"}));
}

}  // namespace
