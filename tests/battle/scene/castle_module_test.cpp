/*
 * Checks how a module orders its stack zones, measures its bounds and passes setup and reset on to
 * breakable structures. The zone and bounds tests build a whole castle from a JSON template and
 * pick the module out by name, while the last one puts a module on a plain object and parents two
 * workshop walls under it. In the zone test the fill list stays empty until Setup has run, and
 * that list and the plain zone getters are compared because they keep different orders.
 */
#include "battle/scene/castle_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/castle_stack_zone.h"
#include "engine/core/game_object.h"
#include "tests/battle/scene/castle_test_support.h"
#include "tests/battle/units/destruction/destruction_test_support.h"

namespace {

using Bowfolk::CastleModule;
using Bowfolk::CastleStackZone;
using CastleTestSupport::Module;
using CastleTestSupport::Zone;

// Every pointer must be non-null, since each is dereferenced for its object's name.
std::vector<std::string> ZoneNames(const std::vector<CastleStackZone*>& zones) {
    std::vector<std::string> names;
    for (const CastleStackZone* z : zones) names.push_back(z->gameObject().name());
    return names;
}

// Scene order: Low, FrontHigh, BackHigh, Off (inactive), Nested (under an inactive holder),
// Bad (no width).
CastleModule* BuildModule(CastleTestSupport::CastleField& field) {
    // Nested keeps its own active flag set, so that only the inactive parent can rule it out.
    const std::string holder =
        R"({"name": "Holder", "active": false, "children": [)" + Zone("Nested", {0, 9, 0}, {2, 1, 2}) + "]}";
    // Nested, Off and Bad sit at heights 9, 8 and 7, above the valid zones, so one taken by
    // mistake would show up at the front of the fill order.
    Bowfolk::Castle* castle = field.Build(CastleTestSupport::CastleTemplate(
        "{}", {Module("M", {0, 0, 0}, {4, 2, 4},
                      {Zone("Low", {0, 1, 5}, {3, 1, 3}), Zone("FrontHigh", {0, 2, -1}, {3, 1, 3}),
                       Zone("BackHigh", {0, 2, 1}, {3, 1, 3}),
                       Zone("Off", {0, 8, 0}, {3, 1, 3}, "Units/Small", false), holder,
                       Zone("Bad", {0, 7, 0}, {0, 1, 3})})}));
    return castle ? field.ModuleNamed(*castle, "M") : nullptr;
}

TEST(CastleModule, SetupFillsTheHighestZoneFirstAndOfEqualHeightsTheLargerZ) {
    CastleTestSupport::CastleField field;
    // The capture opens before the build, so the error count at the end covers the build, Setup
    // and both zone getters together.
    Engine::LogCapture log;
    CastleModule* module = BuildModule(field);
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->HasZones());
    module->Setup(Bowfolk::BreakingImpulse{}, nullptr);
    ASSERT_TRUE(module->HasZones());
    std::vector<CastleStackZone*> zones;
    for (const auto& z : module->Zones()) zones.push_back(z.Get());
    // BackHigh and FrontHigh share height 2, so z decides: 1 comes before -1. Low at height 1 is
    // last.
    EXPECT_EQ(ZoneNames(zones), (std::vector<std::string>{"BackHigh", "FrontHigh", "Low"}));
    // This getter keeps the scene order even after Setup has sorted the fill list.
    EXPECT_EQ(ZoneNames(module->GetCastleStackZones()),
              (std::vector<std::string>{"Low", "FrontHigh", "BackHigh"}));
    EXPECT_EQ(ZoneNames(module->GetZonesAfterActivation()),
              (std::vector<std::string>{"Low", "FrontHigh", "BackHigh"}))
        << "inactive by their own flag or a holder's: they stay off when the module comes on";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "the zone without width, once";
}

TEST(CastleModule, BoundsEncloseItsActiveColliders) {
    CastleTestSupport::CastleField field;
    const std::string extra = R"({"name": "Tower", "transform": {"position": {"x": 5, "y": 3, "z": 0}},
        "components": [{"type": "BoxCollider", "fields": {"size": {"x": 2, "y": 2, "z": 2}}}]})";
    const std::string hidden =
        R"({"name": "Scaffold", "active": false, "transform": {"position": {"x": -50, "y": 0, "z": 0}},
        "components": [{"type": "BoxCollider"}]})";
    Bowfolk::Castle* castle = field.Build(
        CastleTestSupport::CastleTemplate("{}", {Module("M", {0, 1, 0}, {4, 2, 4}, {extra, hidden})}));
    ASSERT_NE(castle, nullptr);
    CastleModule* module = field.ModuleNamed(*castle, "M");
    module->SetupBounds();
    // The module stands at y 1, so its body spans (-2, 0, -2) to (2, 2, 2). Tower's centre is at
    // world (5, 4, 0), which gives (4, 3, -1) to (6, 5, 1). Counting the inactive Scaffold would
    // pull the minimum x down to about -50.
    EXPECT_EQ(module->ModuleBounds().min(), Engine::Vector3(-2, 0, -2));
    EXPECT_EQ(module->ModuleBounds().max(), Engine::Vector3(6, 5, 2));
}

}  // namespace

// The module hands its breakable structures the castle's impulse and debris parent (active ones
// only) and makes every one of them whole again on reset, hidden ones included.
TEST(CastleModule, SetupAndResetReachTheModulesBreakableStructures) {
    DestructionTestSupport::Workshop shop;
    Engine::GameObject* moduleObject = shop.world.CreateGameObject("Module");
    auto* module = moduleObject->AddComponent<CastleModule>();
    Bowfolk::DestructionBody* shown = shop.Wall(2, 2, true, {0, 0, 0}, "Shown");
    Bowfolk::DestructionBody* hidden = shop.Wall(2, 2, true, {5, 0, 0}, "Hidden");
    shown->transform().SetParent(&moduleObject->transform());
    hidden->transform().SetParent(&moduleObject->transform());
    Engine::GameObject* debris = shop.world.CreateGameObject("Debris");
    shop.Settle();
    hidden->gameObject().SetActive(false);
    Bowfolk::BreakingImpulse impulse;
    impulse.beginRange = {1, 2, 3};
    impulse.endRange = {4, 5, 6};
    module->Setup(impulse, &debris->transform());
    EXPECT_FLOAT_EQ(shown->breakingImpulse().endRange.y, 5.0f);
    EXPECT_EQ(shown->DebrisParent(), &debris->transform());
    EXPECT_EQ(hidden->DebrisParent(), nullptr);
    module->Setup(Bowfolk::BreakingImpulse{}, nullptr);  // no debris parent keeps the one set
    EXPECT_EQ(shown->DebrisParent(), &debris->transform());
    EXPECT_FLOAT_EQ(shown->breakingImpulse().endRange.y, 0.0f);
    // One piece is broken in each wall first, so the zero counts after the reset are the work of
    // ResetModule.
    ASSERT_TRUE(shown->BreakPiece(3));
    ASSERT_TRUE(hidden->BreakPiece(2));
    module->ResetModule();
    EXPECT_EQ(DestructionTestSupport::BrokenCount(*shown), 0);
    EXPECT_EQ(DestructionTestSupport::BrokenCount(*hidden), 0);
    // A 2 by 2 wall is four pieces, and the hidden wall's graph counts all of them after the
    // reset.
    EXPECT_EQ(hidden->Graph().Count(), 4);
}
