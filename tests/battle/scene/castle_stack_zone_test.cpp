/*
 * Checks the slot grid that a zone derives from its local scale and a footprint step: how many
 * slots fit, where each one lies, and what an unusable scale gives. Scale x is the width and scale
 * z the depth. Each test sets up the transform of a fresh zone and then queries it, and the turned
 * case shows that a later rotation is picked up by the next query.
 */
#include "battle/scene/castle_stack_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

using Bowfolk::CastleStackZone;
using Engine::Vector3;

struct GridCase {
    const char* name;
    float width;
    float depth;
    float step;
    int columns;
    int capacity;
};

class ZoneGrid : public testing::TestWithParam<GridCase> {};

TEST_P(ZoneGrid, ColumnsAndRowsCutTheFractionAndNeverDropBelowOne) {
    Engine::World world;
    auto* zone = world.CreateGameObject("Zone")->AddComponent<CastleStackZone>();
    zone->transform().SetLocalScale({GetParam().width, 1, GetParam().depth});
    EXPECT_EQ(zone->GetXSize(GetParam().step), GetParam().columns);
    EXPECT_EQ(zone->GetUnitsCount(GetParam().step), GetParam().capacity);
}

// A width of 4.4 over 1.5 is 2.93, cut to 2 columns. A step of 0 makes both quotients infinite,
// and each direction then counts as one cell.
INSTANTIATE_TEST_SUITE_P(Table, ZoneGrid,
                         testing::Values(GridCase{"FourFourWideHoldsTwoNotThree", 4.4f, 1.5f, 1.5f, 2, 2},
                                         GridCase{"NarrowerThanOneFootprintStillOne", 1.0f, 1.0f, 1.5f, 1, 1},
                                         GridCase{"ExactlyTwoFootprints", 3.0f, 3.0f, 1.5f, 2, 4},
                                         GridCase{"BelowTwoCellsIsOne", 2.9f, 1.0f, 1.5f, 1, 1},
                                         GridCase{"TwelveSlotsOnAStep", 6.0f, 4.5f, 1.5f, 4, 12},
                                         GridCase{"InfiniteLengthIsOneCell", 6.0f, 3.0f, 0.0f, 1, 1}),
                         [](const testing::TestParamInfo<GridCase>& param) { return param.param.name; });

TEST(CastleStackZone, SlotsStartHalfACellInFillColumnsFirstAndTurnWithTheZone) {
    Engine::World world;
    auto* zone = world.CreateGameObject("Zone")->AddComponent<CastleStackZone>();
    zone->transform().SetLocalScale({3, 1, 3});
    zone->transform().SetPosition({10, 5, 0});
    // The zone spans x 8.5 to 11.5 and z -1.5 to 1.5, so slot 0 lies half a step in, at (9.25,
    // -0.75). Slot 4 is column 0 of row 2, at z -0.75 + 2 * 1.5 = 2.25.
    const Vector3 expected[] = {{9.25f, 5, -0.75f},
                                {10.75f, 5, -0.75f},
                                {9.25f, 5, 0.75f},
                                {10.75f, 5, 0.75f},
                                // past the capacity the grid goes on past the far edge
                                {9.25f, 5, 2.25f}};
    for (int i = 0; i < 5; ++i) {
        const Vector3 at = zone->GetUnitPlace(i, 1.5f);
        EXPECT_NEAR(at.x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(at.y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(at.z, expected[i].z, 1e-5f) << i;
    }
    // A quarter turn about y maps local +x onto world -z.
    zone->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    // Unturned, slot 1 is offset by (0.75, -0.75) in x and z. The turn sends +x to -z and +z to
    // +x, so both offsets become -0.75.
    const Vector3 turned = zone->GetUnitPlace(1, 1.5f);
    EXPECT_NEAR(turned.x, 10 - 0.75f, 1e-5f);
    EXPECT_NEAR(turned.z, -0.75f, 1e-5f);
}

TEST(CastleStackZone, AZoneWithoutAPositiveWidthOrDepthIsOneErrorAndHoldsNoSlot) {
    // NaN compares false with everything and infinity is positive, so neither would be caught by a
    // plain test for zero or less.
    const float bad[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float value : bad) {
        for (bool onWidth : {true, false}) {
            Engine::World world;
            // The parent is there for the message, which must name the zone by its path.
            Engine::GameObject* module = world.CreateGameObject("Module");
            Engine::GameObject* go = world.CreateGameObject("Zone");
            go->transform().SetParent(&module->transform());
            auto* zone = go->AddComponent<CastleStackZone>();
            zone->transform().SetLocalScale(onWidth ? Vector3(value, 1, 3) : Vector3(3, 1, value));
            Engine::LogCapture log;
            EXPECT_EQ(zone->GetUnitsCount(1.5f), 0) << value;
            EXPECT_EQ(zone->GetXSize(1.5f), 0) << value;
            const Vector3 at = zone->GetUnitPlace(3, 1.5f);
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << value;
            // Three queries share one error, which is why each value and axis gets a new zone.
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << value;
            EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[CastleStackZone] 'Module/Zone'"))
                << value;
        }
    }
}

}  // namespace
