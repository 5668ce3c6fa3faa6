/*
 * Loads the shipped config and settings assets through the same registries and readers that define
 * their types, and compares them with what the code expects. The main test walks the whole config
 * registry, so a type registered there needs an asset of the same name and is checked without a
 * new test. Authored parts are checked on their own and then removed from the loaded record, after
 * which the rest must equal a new instance. Log captures and reader warning counts turn a
 * tolerated problem in an asset into a failure. The last test uses a literal text to show how a
 * partial level template is filled.
 */
#include "persistence/game_configs/game_config_types.h"
#include "persistence/game_configs/slingshot_game_config.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "persistence/configs/config_assets.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/force_update_config.h"
#include "persistence/game_configs/game_timers_settings.h"
#include "persistence/game_configs/gear_upgrade_bar_config.h"
#include "persistence/game_configs/hero_cage_config.h"
#include "persistence/game_configs/islands_collection.h"
#include "persistence/game_configs/levels_config.h"
#include "persistence/known_config_types.h"

namespace Thornvale::Bowfolk {
namespace {

// The directory isn't checked for existence here; a wrong one shows up as failed loads in the
// tests.
std::filesystem::path DataDirectory() {
    const char* source = std::getenv("BOWFOLK_DATA_SOURCE");
    return source ? std::filesystem::path(source) : std::filesystem::path("data");
}

// Every shipped record holds the values of a new instance, except the authored level packs.
TEST(GameConfigAssets, EveryShippedConfigLoadsWithItsDefaults) {
    Engine::AssetStore store(DataDirectory());
    const Configs::ConfigTypeRegistry types = GameConfigTypes();
    for (const Configs::ConfigTypeRegistry::Entry& type : types.entries()) {
        SCOPED_TRACE(type.typeName);
        // A new capture for each type, so a message is counted against the type that caused it.
        Engine::LogCapture log;
        // The asset path is derived from the registered name: "BalanceConfig" is looked up as
        // "Configs/BalanceConfig". Renaming one side without the other makes the load fail.
        const auto loaded = Configs::LoadConfigAsset(store, "Configs/" + type.typeName, type);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->Name(), type.typeName);
        EXPECT_EQ(log.Entries().size(), 0u);
        // The casts sort records by their real type; a null result means the branch is for another
        // type. Level packs leave the loop pass here, so they are never compared with a new
        // instance.
        if (auto* levels = dynamic_cast<::Bowfolk::Levels::Configs::LevelsConfig*>(loaded.get())) {
            EXPECT_GE(levels->LevelTemplates.size(), 10u);
            for (const auto& level : levels->LevelTemplates) EXPECT_FALSE(level.LevelName().empty());
            continue;
        }
        // The hero cages are authored too (a new instance holds none): each names a hero and has locks.
        if (auto* cages = dynamic_cast<HeroCage::HeroCageConfig*>(loaded.get())) {
            EXPECT_FALSE(cages->Cages.empty());
            for (const auto& cage : cages->Cages) {
                EXPECT_GE(cage.heroIndex, 0);
                EXPECT_GT(cage.keysRequired, 0);
            }
            // Like the level packs, cages skip the comparison at the end. The branches below
            // remove their authored part instead and go on to it.
            continue;
        }
        // The update rewards are authored (a new instance pays nothing); the rest ships as defaults.
        if (auto* update = dynamic_cast<ForceUpdate::ForceUpdateConfig*>(loaded.get())) {
            EXPECT_FALSE(update->Rewards.empty());
            for (const auto& reward : update->Rewards) EXPECT_GT(reward.Amount, 0);
            // Emptying the list brings the loaded record back to the state of a new one, so the
            // comparison below still covers the remaining members. This has to follow the checks
            // on the rewards.
            update->Rewards.clear();
        }
        // The level reward shares are authored (the default list is empty and would pay nothing);
        // every other balance value ships as its default.
        if (auto* balance = dynamic_cast<BalanceConfig*>(loaded.get())) {
            EXPECT_FALSE(balance->GodsLevelRewardValues.empty());
            for (float share : balance->GodsLevelRewardValues) EXPECT_GT(share, 0.0f);
            balance->GodsLevelRewardValues.clear();
        }
        // The gear bar's tiers are authored (a new instance has none, so its bar is always full):
        // each asks for at least one upgrade.
        if (auto* gearBar = dynamic_cast<::Bowfolk::GearUpgradeBarConfig*>(loaded.get())) {
            // Must stop the test when there is no list, since the next lines dereference the
            // optional.
            ASSERT_TRUE(gearBar->levels.has_value());
            EXPECT_FALSE(gearBar->levels->empty());
            for (const auto& tier : *gearBar->levels) EXPECT_GE(tier.upgradesRequired, 1);
            // reset() and not clear(): a new instance has no list at all, whereas clear() would
            // leave one that is present and empty.
            gearBar->levels.reset();
        }
        // The slingshot's level-complete rewards are authored (a new config pays nothing): each
        // row pays something.
        if (auto* slingshot = dynamic_cast<::SlingshotGame::SlingshotGameConfig*>(loaded.get())) {
            EXPECT_FALSE(slingshot->LevelCompleteRewards.Rewards.empty());
            for (const auto& row : slingshot->LevelCompleteRewards.Rewards)
                for (const auto& money : row.Currencies) EXPECT_GT(money.Amount, 0);
            slingshot->LevelCompleteRewards.Rewards.clear();
        }
        // Both records go through the same writer, so equal text means equal values in what their
        // type writes out, and a difference can be read straight from the failure message. A
        // changed default in code therefore needs the same change in the asset.
        auto defaults = type.create();
        EXPECT_EQ(Engine::WriteJsonText(*loaded), Engine::WriteJsonText(*defaults));
    }
}

// A template that leaves withGems out pays no gems, so every shipped level says whether its win
// pays them, and each of them does.
TEST(GameConfigAssets, EveryShippedLevelTemplateSaysItsWinPaysGems) {
    Engine::AssetStore store(DataDirectory());
    // The pack names are listed by hand, so a further pack has to be added here to be covered.
    for (const char* name : {"LevelsConfig1", "LevelsConfig2", "LevelsConfig3", "LevelsConfig4"}) {
        SCOPED_TRACE(name);
        // Works on the raw JSON, because a typed template reads false both for a missing withGems
        // and for one set to false.
        const auto document = store.LoadJson(std::string("Configs/") + name);
        ASSERT_TRUE(document);
        ASSERT_TRUE(document->contains("LevelTemplates"));
        const Engine::Json& templates = (*document)["LevelTemplates"];
        ASSERT_FALSE(templates.empty());
        for (const Engine::Json& level : templates) {
            // The "?" stands in for a missing name, so the trace itself works on an incomplete
            // level.
            SCOPED_TRACE(level.value("levelName", std::string("?")));
            // Presence is asserted first: operator[] on a const JSON object needs the key to
            // exist.
            ASSERT_TRUE(level.contains("withGems"));
            EXPECT_EQ(level["withGems"], true);
        }
    }
}

TEST(GameConfigAssets, EveryAssetInTheConfigsFolderIsOfAKnownType) {
    Engine::AssetStore store(DataDirectory());
    // The folder holds assets of both groups, so the two registries are merged before loading;
    // with one alone, the other group's assets would have no known type.
    Configs::ConfigTypeRegistry types = Configs::KnownConfigTypes();
    types.AddAll(GameConfigTypes());
    Engine::LogCapture log;
    const auto configs = Configs::LoadConfigAssets(store, "Configs/", types);
    // An asset that the loader dropped would make its result shorter than the folder's list of
    // names.
    EXPECT_EQ(configs.size(), store.ListNames("Configs/").size());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(GameConfigAssets, EveryShippedSettingsAssetLoads) {
    Engine::AssetStore store(DataDirectory());
    const Settings::SettingsTypeRegistry types = GameSettingsTypes();
    for (const std::string name : {"HeroesSettings", "ProjectilePoolSettings"}) {
        SCOPED_TRACE(name);
        // Lives for one pass of the loop, which is why another capture is opened for the two
        // assets read after it.
        Engine::LogCapture log;
        const auto document = store.LoadJson("Settings/" + name);
        ASSERT_TRUE(document);
        const auto settings = types.Read(*document, name, name);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->TypeName(), name);
        EXPECT_EQ(log.Entries().size(), 0u);
    }

    Engine::LogCapture log;
    ::Bowfolk::Settings::GameTimersSettings timers;
    const auto timersDocument = store.LoadJson(::Bowfolk::Settings::GameTimersSettings::kAssetName);
    ASSERT_TRUE(timersDocument);
    // These two assets are read without the settings registry: the test hands a reader to Visit
    // itself, and the reader counts what it objected to. The count and the log are checked
    // separately.
    Engine::JsonReader timersReader(*timersDocument);
    timers.Visit(timersReader);
    EXPECT_EQ(timersReader.warningCount(), 0);
    // The count is asserted before the first setup is indexed.
    ASSERT_EQ(timers.Setups().size(), 1u);
    EXPECT_EQ(timers.Setups()[0].Id, ::Bowfolk::Settings::GameTimersId::TrollSale);

    ::Bowfolk::Islands::IslandsCollection islands;
    const auto islandsDocument = store.LoadJson(::Bowfolk::Islands::IslandsCollection::kAssetName);
    ASSERT_TRUE(islandsDocument);
    Engine::JsonReader islandsReader(*islandsDocument);
    islands.Visit(islandsReader);
    EXPECT_EQ(islandsReader.warningCount(), 0);
    EXPECT_FALSE(islands.Islands().empty());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(LevelTemplate, MissingMembersKeepTheDefaults) {
    ::Bowfolk::Levels::Configs::LevelTemplate level;
    // The nested range is given by half. x becomes 4 while y stays at 10, so a nested object is
    // laid over its defaults member by member and isn't replaced as a whole.
    ASSERT_TRUE(Engine::ReadJsonText(
        R"({"levelName": "A", "abilityType": "Meteor", "enemyBarrageRange": {"x": 4}})", level));
    EXPECT_EQ(level.LevelName(), "A");
    EXPECT_EQ(level.AbilityType(), AbilityType::Meteor);
    EXPECT_EQ(level.EnemyBarrageRange().x, 4.0f);
    EXPECT_EQ(level.EnemyBarrageRange().y, 10.0f);
    EXPECT_EQ(level.MaxHeight(), 4);
    EXPECT_EQ(level.EnemyCastleEndX(), 115.0f);
    EXPECT_FALSE(level.WithGems()) << "a template that leaves it unset pays no gems";
    EXPECT_FALSE(level.WithChest());
}

}  // namespace
}  // namespace Thornvale::Bowfolk
