// The first land's army levels: Meadow 5 is an army alone, Meadow 7 sends its army before its
// castle comes up, and on Meadow 9 a summoner leads the army that guards the castle. Each army
// marches on the player's castle in its four steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/armies/battle_armies_controller.h"
#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/armies/battle_groups_config.h"
#include "battle/battle_bindings.h"
#include "battle/level/level_collection.h"
#include "battle/scene/castle.h"
#include "battle/scene/level_content.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/warrior.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/resource_loader.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/template_instantiator.h"
#include "framework/boot/asset_resource_loader.h"
#include "tests/battle/armies/army_test_support.h"

namespace {

using Bowfolk::LevelContent;
using Bowfolk::Armies::BattleGroupsConfig;

// The battle's placement of Meadow 5's content (level 4 of 20: 75 + 40 x 4 / 20) and the near
// end of the player castle's range, on ground of the ground layer.
constexpr float kEnemyX = 83.0f;
constexpr float kPlayerCastleX = -15.0f;
// The nav plane of "Main".
constexpr float kNavHalfX = 220.0f;
// These are half extents around the origin, so a point is on the plane when |x| < 220 and |z| <
// 30.
constexpr float kNavHalfZ = 30.0f;

// A world on the shipped data with a wide ground and a container for the level collection. It
// loads level content at a chosen place and can build the enemy army from its configuration
// without the enemy's army service.
struct ShippedLevels : ArmyTestSupport::ArmyField {
    ShippedLevels() {
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        Engine::GameObject* ground = world.CreateGameObject("FieldGround");
        ground->SetLayer(8);
        ground->transform().SetPosition({0, -0.5f, 0});
        // The top lies at y 0 and the ground spans x -200 to 200 and z -40 to 40, so the whole
        // march from x 83 down to the castle near x -15 stays on it.
        ground->AddComponent<Engine::BoxCollider>()->SetSize({400, 1, 80});
        container.SetWorld(world);
        container.Bind<Engine::IResourceLoader>().FromInstance(
            std::make_shared<Bowfolk::AssetResourceLoader>(world.GetOrCreateSystem<Engine::AssetStore>()));
    }
    // Gives null both when the template cannot be made and when its root has no LevelContent, so
    // every caller asserts on the result.
    LevelContent* Load(const std::string& asset, Engine::Vector3 at = {}) {
        Engine::InstantiateOptions options;
        options.position = at;
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(asset, options);
        return root ? root->GetComponent<LevelContent>() : nullptr;
    }
    // The enemy's groups as its army service builds them from the configuration.
    std::shared_ptr<Bowfolk::Armies::BattleArmy> BuildArmy(const BattleGroupsConfig& config) {
        std::vector<std::shared_ptr<Bowfolk::Armies::BattleGroup>> groups;
        for (const Bowfolk::Armies::SpawnGroupInfo& info : config.groupsInfo()) {
            auto group = std::make_shared<Bowfolk::Armies::BattleGroup>();
            // A world position, so it already includes the offset at which the content was loaded.
            const Engine::Vector3 anchor = info.PositionMarker->position();
            group->Setup(info.Archetype, info.Format, anchor);
            for (int i = 0; i < info.UnitsCount; ++i) {
                auto* warrior =
                    dynamic_cast<Bowfolk::Warrior*>(info.Archetype->Instantiate(world, nullptr, 0));
                // A figure that is not a Warrior is skipped, which leaves the group smaller than
                // its UnitsCount instead of stopping the build.
                if (!warrior) continue;
                // Every warrior of a group starts on the group's anchor, turned about the y axis
                // by the configured angle. A turn of -90 degrees takes +z to -x, the direction of
                // the player's castle.
                warrior->transform().SetPositionAndRotation(
                    anchor, Engine::Quaternion::Euler(0, config.SpawnAngle, 0));
                warrior->Setup(1, info.Archetype->UnitType);
                warrior->ScaleByLevel(0);
                group->AddUnit(warrior, true);
            }
            groups.push_back(group);
        }
        return MakeArmy(std::move(groups), -1);
    }
    Engine::DiContainer container;
};

TEST(ArmyLevelContent, MeadowFiveIsAnArmyLevelWithoutACastleSpanningItsTwoGroups) {
    ShippedLevels field;
    Engine::LogCapture log;
    Bowfolk::BindLevelCollection(field.container);
    auto collection = field.container.Resolve<Bowfolk::LevelCollection>();
    // Levels are counted from 0, so index 4 is Meadow 5.
    EXPECT_EQ(collection->GetPack(0).GetLevelType(4), "Army");

    LevelContent* content = field.Load("Levels/Castles/Meadow/Enemy_05", {kEnemyX, 0, 0});
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Castle(), nullptr);
    EXPECT_FALSE(content->IsSubLevel());
    const BattleGroupsConfig* config = content->GroupsConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->SpawnAngle, -90.0f);
    EXPECT_EQ(config->Speed, 6.0f);
    EXPECT_EQ(config->StepsQuantity, 4);
    ASSERT_EQ(config->groupsInfo().size(), 2u);
    for (const auto& info : config->groupsInfo()) {
        // Meadow 5's groups are kept between four and six warriors; a larger or smaller group in
        // the data needs this range changed.
        EXPECT_GE(info.UnitsCount, 4);
        EXPECT_LE(info.UnitsCount, 6);
        EXPECT_NE(info.Archetype, nullptr) << info.ArchetypeName;
        EXPECT_NE(info.PositionMarker.Get(), nullptr);
        EXPECT_GE(info.Format.ColumnQuantity, 1);
    }
    // Without a castle the content spans its army.
    const Engine::Bounds bounds = content->Bounds();
    // The content has to hand on the groups' bounds unchanged, so centre and extents are compared
    // for equality and not within a tolerance.
    const Engine::Bounds groups = config->GetBounds();
    EXPECT_EQ(bounds.center(), groups.center());
    EXPECT_EQ(bounds.extents(), groups.extents());
    EXPECT_GT(bounds.size().x, 1.0f);
    EXPECT_GT(bounds.size().z, 1.0f);
    // The army must sit around the place where the content was put: its centre has to fall between
    // x 77 and 89.
    EXPECT_NEAR(bounds.center().x, kEnemyX, 6.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(ArmyLevelContent, MeadowSevenSendsItsArmyAheadOfItsHiddenCastleAndMeadowNineHasASummonerInFront) {
    ShippedLevels field;
    Engine::LogCapture log;
    struct Case {
        const char* asset;
        bool subLevel;
        const char* leader;  // the archetype of the foremost group
    };
    // A null leader means that the foremost group's archetype is not checked for that level.
    const Case cases[] = {{"Levels/Castles/Meadow/Enemy_07", true, nullptr},
                          {"Levels/Castles/Meadow/Enemy_09", false, "Units/EnemySummoner"}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        // x grows before it is used, so the first content stands at 60 and the second at 120,
        // apart from each other in the one world.
        LevelContent* content = field.Load(c.asset, {x += 60, 0, 0});
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->IsSubLevel(), c.subLevel);
        ASSERT_NE(content->Castle(), nullptr);
        const BattleGroupsConfig* config = content->GroupsConfig();
        ASSERT_NE(config, nullptr);
        ASSERT_FALSE(config->groupsInfo().empty());
        // The army stands on the player's side of the castle, clear of its walls.
        const Engine::Bounds castle = LevelContent::RendererBounds(content->Castle()->gameObject());
        // The enemy marches towards smaller x, so the army's far edge must end more than 1 unit
        // before the castle's near wall.
        EXPECT_LT(config->GetBounds().max().x + 1.0f, castle.min().x);
        const Bowfolk::Armies::SpawnGroupInfo* front = &config->groupsInfo().front();
        for (const auto& info : config->groupsInfo()) {
            ASSERT_NE(info.Archetype, nullptr) << info.ArchetypeName;
            // The foremost group is the one with the smallest x. The comparison is strict, so of
            // two groups level with each other the earlier one in the list is kept.
            if (info.PositionMarker->position().x < front->PositionMarker->position().x) front = &info;
        }
        if (c.leader) {
            EXPECT_EQ(front->Archetype->name, c.leader);
        }
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// Plays the whole march with the real content of both sides. The target is taken from the player's
// castle, the army and its pace from the enemy's configuration, and one turn is run per configured
// step.
TEST(ArmyLevelContent, MeadowFivesArmyReachesThePlayersCastleInItsFourSteps) {
    ShippedLevels field;
    Engine::LogCapture log;
    LevelContent* content = field.Load("Levels/Castles/Meadow/Enemy_05", {kEnemyX, 0, 0});
    ASSERT_TRUE(content && content->GroupsConfig());
    LevelContent* player = field.Load("Levels/Castles/Meadow/Player", {kPlayerCastleX, 0, 0});
    ASSERT_TRUE(player && player->Castle());
    player->Castle()->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
    // The bounds are set up before they are read for the target on the next line, after the
    // castle's own Setup.
    player->Castle()->SetupBounds();
    // The army stops 2 units in front of the castle's enemy-facing edge: a castle ending at x -10
    // would give a target of -8.
    const float target = player->Castle()->CastleBounds().max().x + 2.0f;

    const BattleGroupsConfig& config = *content->GroupsConfig();
    auto army = field.BuildArmy(config);
    Bowfolk::Armies::BattleArmiesController controller;
    controller.Use(nullptr, field.provider, nullptr);
    Bowfolk::Armies::ArmyTargetInfo info;
    info.TargetPoint = {target, 0, 0};
    info.StepsQuantity = config.StepsQuantity;
    info.Speed = config.Speed;
    controller.AddArmyToBattle(1, army, info);
    // Checked for every warrior after every turn, so a formation that spreads past the nav plane
    // on the way fails even if the army arrives correctly.
    auto onPlane = [](const Engine::Vector3& p) {
        return std::fabs(p.x) < kNavHalfX && std::fabs(p.z) < kNavHalfZ;
    };
    for (int turn = 1; turn <= config.StepsQuantity; ++turn) {
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        ASSERT_TRUE(field.Run(controller.TakeTurnRoutine(1)));
        ASSERT_NE(controller.Info(1), nullptr);
        for (const auto& group : army->Groups())
            for (Bowfolk::Warrior* w : group->Units()) EXPECT_TRUE(onPlane(w->GetPosition()));
        // The army comes from larger x, so staying more than 1 unit above the target means it has
        // not arrived. This catches steps so long that the march ends early.
        if (turn < config.StepsQuantity) {
            EXPECT_GT(army->Position().x, target + 1.0f) << "still marching";
        }
    }
    // The controller's copy of the steps is counted down: it starts at 4 and must be used up after
    // the fourth turn.
    EXPECT_LE(controller.Info(1)->StepsQuantity, 0) << "arrived after its steps";
    EXPECT_FLOAT_EQ(army->Position().x, target);
    // The foremost rank stands at the castle's front.
    float front = army->CalculateBounds().min().x;
    // Marching towards smaller x makes the lowest x of the bounds the front rank, which may stand
    // at most 1 unit to either side of the target.
    EXPECT_NEAR(front, target, 1.0f);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Info, "MoveRoutine("));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
