/*
 * Tests level packs in two ways: on the game's own data, bound through the container, and on small
 * packs built by hand. The data tests walk the packs, gather the castle and theme ids they name,
 * then load those ids through a content loader whose callbacks must all have run after one world
 * step. The hand-made tests set up a collection or pack directly and need no world or assets. They
 * cover how a number picks a pack, how names and types are read, and what an empty, unknown or
 * absent config leads to.
 */
#include "battle/level/level_collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "battle/armies/battle_groups_config.h"
#include "battle/battle_bindings.h"
#include "battle/battle_registration.h"
#include "battle/scene/ground_segment.h"
#include "battle/scene/level_content.h"
#include "battle/scene/theme.h"
#include "battle/sides/tutorials_settings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template_instantiator.h"
#include "framework/boot/asset_resource_loader.h"
#include "framework/ui/content_loader.h"
#include "tests/battle/level/level_test_support.h"

namespace {

using Bowfolk::LevelCollection;
using Bowfolk::LevelPack;

// A container over a world whose assets are the game's data.
struct ShippedData {
    Engine::World world;
    Engine::DiContainer container;
    ShippedData() { BattleTestSupport::UseAssets(world, container, TestSupport::DataSource()); }
};

// Counts the root and, by recursion, its whole subtree: a root with a renderer and two children,
// one of them with a renderer, gives 2.
int MeshRenderersUnder(Engine::GameObject& root) {
    int count = root.GetComponent<Engine::MeshRenderer>() ? 1 : 0;
    for (Engine::Transform* child : root.transform().children())
        count += MeshRenderersUnder(child->gameObject());
    return count;
}

TEST(LevelCollectionData, EveryPackHasItsLevelsThemeAndACastleForEachLevel) {
    ShippedData data;
    // The capture starts before the bindings, so an error or warning logged while binding,
    // resolving or loading fails the counts at the end.
    Engine::LogCapture log;
    Bowfolk::BindLevelCollection(data.container);
    Bowfolk::BindTutorialsSettings(data.container);
    data.container.CreateEagerInstances();
    auto collection = data.container.Resolve<LevelCollection>();
    EXPECT_EQ(data.container.Resolve<Bowfolk::ILevelCollection>().get(), collection.get());
    // Stops the test on any other count, because expectedLevels has four entries and is indexed by
    // pack.
    ASSERT_EQ(collection->PacksCount(), 4);

    const int expectedLevels[] = {10, 12, 15, 12};
    std::set<std::string> castles;
    std::set<std::string> themes;
    for (int p = 0; p < collection->PacksCount(); ++p) {
        SCOPED_TRACE(p);
        LevelPack& pack = collection->GetPack(p);
        EXPECT_EQ(pack.LevelsCount(), expectedLevels[p]);
        EXPECT_EQ(pack.enemyCastleCollection.CastlesCount(), pack.LevelsCount());
        // Must stop here on an empty list, as front() on an empty vector is undefined.
        ASSERT_FALSE(pack.playerCastleCollection.castlePrefabs.empty());
        castles.insert(pack.playerCastleCollection.castlePrefabs.front());
        for (const auto& id : pack.enemyCastleCollection.castlePrefabs) castles.insert(id);
        themes.insert(pack.theme);
        for (int level = 0; level < pack.LevelsCount(); ++level)
            EXPECT_FALSE(pack.GetLevelName(level).empty());
    }
    // The tutorial's content is named in its own settings, so it is added here to get the same
    // checks as the packs' castles.
    castles.insert(data.container.Resolve<Bowfolk::TutorialsSettings>()->BeginingTutorialContent);
    EXPECT_EQ(themes.size(), 4u);

    Bowfolk::Loader::ContentLoader contents(data.world);
    // Without these counters a callback that never ran would go unnoticed. They differ: castlesIn
    // rises only for content found with its component, themesIn also for a theme that came in
    // without one.
    int castlesIn = 0;
    int themesIn = 0;
    for (const auto& id : castles)
        contents.Get<Engine::GameObject>(id, [&, id](Engine::GameObject* root) {
            auto* content = root ? root->GetComponent<Bowfolk::LevelContent>() : nullptr;
            EXPECT_NE(content, nullptr) << id;
            if (!content) return;
            ++castlesIn;
            // An army level's content brings its army instead of a castle.
            if (!content->Castle() && content->GroupsConfig()) {
                // Content with groups but no castle is finished after this check; content with
                // neither goes on and fails the castle check below.
                EXPECT_FALSE(content->GroupsConfig()->groupsInfo().empty()) << id;
                return;
            }
            EXPECT_NE(content->Castle(), nullptr) << id;
            EXPECT_GE(MeshRenderersUnder(*root), 3) << id;
        });
    for (const auto& id : themes)
        contents.Get<Engine::GameObject>(id, [&, id](Engine::GameObject* root) {
            const Bowfolk::Theme* theme = root ? root->GetComponent<Bowfolk::Theme>() : nullptr;
            EXPECT_NE(theme, nullptr) << id;
            if (theme) {
                // The theme's look is its ground: three pieces that each show and carry a segment.
                const Bowfolk::Theme::GroundSegmentsSetting& pieces = theme->groundSegmentsSetting();
                for (const std::string& piece :
                     {pieces.horizontalSegment, pieces.upSegment, pieces.downSegment}) {
                    Engine::GameObject* laid =
                        data.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(piece);
                    // Leaves only this callback, before themesIn is raised, so a piece that cannot
                    // be made also lowers the final theme count.
                    ASSERT_NE(laid, nullptr) << id << " " << piece;
                    EXPECT_NE(laid->GetComponent<Bowfolk::GroundSegment>(), nullptr) << id << " " << piece;
                    EXPECT_GE(MeshRenderersUnder(*laid), 1) << id << " " << piece;
                }
            }
            ++themesIn;
        });
    // One frame must deliver every callback. They hold the counters by reference, so they have to
    // run while this test's locals are alive.
    data.world.Step(1);
    EXPECT_EQ(castlesIn, static_cast<int>(castles.size()));
    EXPECT_EQ(themesIn, 4);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST(LevelCollectionData, BossAndArmyLevelsOfTheShippedPacksReadAsTheirTypes) {
    ShippedData data;
    Bowfolk::BindLevelCollection(data.container);
    auto collection = data.container.Resolve<LevelCollection>();
    int bosses = 0;
    for (int p = 0; p < collection->PacksCount(); ++p)
        for (int level = 0; level < collection->GetPack(p).LevelsCount(); ++level) {
            const std::string type = collection->GetPack(p).GetLevelType(level);
            EXPECT_TRUE(type == "Default" || type == "Boss" || type == "Army") << type;
            bosses += type == "Boss";
        }
    // The type check in the loop would also pass if every level read as Default; this makes sure
    // that Boss really occurs.
    EXPECT_GT(bosses, 0);
    EXPECT_EQ(collection->GetPack(0).GetLevelType(4), "Army") << "Meadow 5 is the first army level";
}

TEST(LevelCollection, PackNumbersWrapAroundTheLands) {
    LevelCollection collection;
    collection.LevelPacks = {BattleTestSupport::MakePack("A", 2), BattleTestSupport::MakePack("B", 3),
                             BattleTestSupport::MakePack("C", 4)};
    // The pack number is taken modulo the number of packs: with three packs, 7 leaves 1 and gives
    // B, and 302 leaves 2 and gives C.
    const struct {
        int pack;
        const char* theme;
    } cases[] = {{0, "A_Theme"}, {2, "C_Theme"}, {3, "A_Theme"}, {7, "B_Theme"}, {3 * 100 + 2, "C_Theme"}};
    for (const auto& c : cases) EXPECT_EQ(collection.GetPack(c.pack).theme, c.theme) << c.pack;
}

TEST(LevelPack, NamesDropCloneAndEnemyMarksAndTypesComeFromTheNamedLevelType) {
    LevelCollection collection;
    collection.levelTypes = {{"Regular", Bowfolk::LevelFeature::Default},
                             {"Final", Bowfolk::LevelFeature::Boss},
                             {"Horde", Bowfolk::LevelFeature::Army}};
    collection.LevelPacks = {BattleTestSupport::MakePack("A", 4)};
    LevelPack& pack = collection.GetPack(0);
    auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
    // Every (clone) goes, wherever it stands, and so does a lower-case _enemy:
    // Castle_05_enemy(clone) becomes Castle_05. The match is case-sensitive, so Castle_07_Enemy
    // keeps its ending. An empty type reads as Default.
    const struct {
        const char* name;
        const char* type;
        const char* expectedName;
        const char* expectedType;
    } cases[] = {
        {"Castle_05_enemy(clone)", "Final", "Castle_05", "Boss"},
        {"Castle_(clone)06(clone)", "Horde", "Castle_06", "Army"},
        {"Castle_07_Enemy", "Regular", "Castle_07_Enemy", "Default"},
        {"Castle_08", "", "Castle_08", "Default"},
    };
    for (const auto& c : cases) {
        Bowfolk::Levels::Configs::LevelTemplate level;
        level.levelName = c.name;
        level.type = c.type;
        config->LevelTemplates.push_back(level);
    }
    pack.UseConfig(config, {});
    // Types are looked up through this list. It is passed by address, and here it lives as long as
    // the pack, in the same collection.
    pack.UseLevelTypes(&collection.levelTypes);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pack.GetLevelName(i), cases[i].expectedName);
        EXPECT_EQ(pack.GetLevelType(i), cases[i].expectedType);
    }
}

TEST(LevelPack, AnEmptiedRemoteListFallsBackToTheAssetsOwnTemplates) {
    LevelPack pack = BattleTestSupport::MakePack("A", 3);
    auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig2>();
    auto defaults = BattleTestSupport::MakePack("A", 3);
    // The config starts empty and two of the three made templates serve as defaults, so each count
    // below shows its source: 0 from the config, then 2 from the defaults, and not the 3 the pack
    // was made with.
    pack.UseConfig(config, {defaults.GetLevelTemplateBy(0), defaults.GetLevelTemplateBy(1)});
    EXPECT_EQ(pack.LevelsCount(), 0);
    EXPECT_TRUE(pack.RestoreDefaultTemplates());
    EXPECT_EQ(pack.LevelsCount(), 2);
    // The defaults are written into the shared config itself, so any other holder of it sees them
    // too.
    EXPECT_EQ(config->LevelTemplates.size(), 2u);

    LevelPack bare;
    bare.UseConfig(std::make_shared<Bowfolk::Levels::Configs::LevelsConfig3>(), {});
    EXPECT_FALSE(bare.RestoreDefaultTemplates());
}

TEST(LevelCollection, APackNamingAnUnknownConfigIsReportedAndHasNoLevels) {
    LevelCollection collection;
    collection.LevelPacks.resize(2);
    collection.LevelPacks[0].LevelsConfig = "LevelsConfig9";
    collection.LevelPacks[1].LevelsConfig = "LevelsConfig1";
    Engine::LogCapture log;
    // Both arguments are null, which leads to two different errors: pack 0 has a name that is no
    // pack config, and pack 1 has a valid name with nothing to read it from.
    collection.AttachConfigs(nullptr, nullptr);
    EXPECT_EQ(collection.GetPack(0).LevelsCount(), 0);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "[LevelCollection] Pack 0 names the levels config 'LevelsConfig9', which is not a pack "
                     "config; it has no levels"));
    EXPECT_TRUE(log.Contains(
        Engine::LogLevel::Error,
        "[LevelCollection] Pack 1 has no 'LevelsConfig1' to take its levels from; it has no levels"));
    // A new capture leaves the two errors above out of the count. Asking an empty pack for a
    // template gives one with an empty name and logs a single error.
    Engine::LogCapture quiet;
    EXPECT_EQ(collection.GetPack(0).GetLevelTemplateBy(0).LevelName(), "");
    EXPECT_EQ(quiet.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
