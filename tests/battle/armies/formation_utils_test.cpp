#include "battle/armies/formation_utils.h"

#include <gtest/gtest.h>

#include "battle/armies/battle_groups_config.h"
#include "battle/units/unit_archetype.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

using Bowfolk::FormationUtils;
using Bowfolk::Armies::BattleGroupFormat;
using Engine::Vector3;

namespace {

BattleGroupFormat Format(int columns, float units, float cols, float offset) {
    BattleGroupFormat f;
    f.ColumnQuantity = columns;
    f.StepBetweenUnits = units;
    f.StepBetweenColumns = cols;
    f.ColumnOffset = offset;
    return f;
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST(FormationUtils, SlotsStaggerOddColumnsAndGrowRanksAlongX) {
    struct Case {
        int columns;
        int index;
        Vector3 offset;
    };
    // Three columns with the odd one shifted half a step; one column never staggers; no columns
    // (a division by zero as written) put everyone in the first rank, one column each.
    const Case cases[] = {
        {3, 0, {0, 0, 0}},    {3, 1, {0.5f, 0, 1}}, {3, 2, {0, 0, 2}},     {3, 3, {1.5f, 0, 0}},
        {3, 4, {2, 0, 1}},    {1, 0, {0, 0, 0}},    {1, 3, {4.5f, 0, 0}},  {0, 0, {0, 0, 0}},
        {0, 3, {0.5f, 0, 3}}, {0, 4, {0, 0, 4}},    {-2, 5, {0.5f, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.columns << " index " << c.index);
        ExpectNear(FormationUtils::GetOffsetInBattleGroupBy(c.index, Format(c.columns, 1.5f, 1, 0.5f)),
                   c.offset);
    }
    // One column: ranks StepBetweenUnits apart, no stagger.
    ExpectNear(FormationUtils::GetOffsetInBattleGroupBy(1, Format(1, 1.5f, 1, 0.5f)), {1.5f, 0, 0});
}

TEST(FormationUtils, MarkerCountsAreOneWhenNarrowerThanTwoFootprints) {
    Engine::World world;
    Engine::Transform& marker = world.CreateGameObject("Marker")->transform();
    Bowfolk::FormationSettings s;
    auto archetype = std::make_shared<Bowfolk::UnitArchetype>();
    archetype->size = {1, 1};
    s.unitArchetype = archetype;
    s.stepBetweenUnits = {1, 0};
    struct Case {
        Vector3 scale;
        int x, y;
    };
    // x: scale / (1 + 1); z: scale / (1 + 0). A zero step with a zero size would be infinite.
    const Case cases[] = {{{3.9f, 1, 1.9f}, 1, 1}, {{4, 1, 2}, 2, 2}, {{9, 1, 7.5f}, 4, 7}};
    for (const Case& c : cases) {
        marker.SetLocalScale(c.scale);
        int32_t x = 0, y = 0;
        EXPECT_EQ(FormationUtils::GetUnitsCount(marker, s, x, y), c.x * c.y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    archetype->size = {0, 0};
    s.stepBetweenUnits = {0, 0};
    EXPECT_EQ(FormationUtils::GetUnitsXCount(marker, s), 1);
}

TEST(BattleGroupsConfig, BoundsSpanEveryGroupAndFallBackToItsOwnPosition) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("Army");
    go->transform().SetPosition({7, 1, 3});
    auto* config = go->AddComponent<Bowfolk::Armies::BattleGroupsConfig>();
    // No groups: a zero box at the configuration instead of a division by zero.
    EXPECT_EQ(config->GetBounds(), Engine::Bounds(Vector3(7, 1, 3), Vector3::zero()));

    Engine::Transform& a = world.CreateGameObject("A")->transform();
    a.SetPosition({10, 0, 0});
    Bowfolk::Armies::SpawnGroupInfo empty;
    empty.PositionMarker = &a;
    empty.UnitsCount = 0;
    config->groupsInfo().push_back(empty);
    EXPECT_EQ(config->GetBounds(), Engine::Bounds(Vector3(10, 0, 0), Vector3::zero()));

    Engine::Transform& b = world.CreateGameObject("B")->transform();
    b.SetPosition({30, 0, -4});
    Bowfolk::Armies::SpawnGroupInfo block;
    block.PositionMarker = &b;
    block.UnitsCount = 5;
    block.Format = Format(3, 1.5f, 1, 0.5f);  // slots up to (2, 0, 2) from the marker
    config->groupsInfo().push_back(block);
    const Engine::Bounds bounds = config->GetBounds();
    ExpectNear(bounds.min(), {10, 0, -4});
    ExpectNear(bounds.max(), {32, 0, 0});
}
