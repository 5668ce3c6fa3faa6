/*
 * Runs ConfigCache against a real preferences file in a temporary directory. Entries go in through
 * Add, reach the "configs.cache" key on Save or Reset, and come back when another cache is
 * initialized over the same prefs. The prefs object belongs to the fixture and outlives the
 * caches, so a second NewCache() call acts as a restart of the game.
 */
#include "persistence/configs/config_cache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Thornvale::Configs::Cache;

class ConfigCacheTest : public ::testing::Test {
protected:
    // Stored text must be in the prefs before this is called, because the returned cache is
    // already initialized.
    std::shared_ptr<ConfigCache> NewCache() {
        auto cache = std::make_shared<ConfigCache>(std::make_shared<ConfigDataFactory>(), prefs);
        cache->Initialize();
        return cache;
    }
    nlohmann::json Stored() const { return nlohmann::json::parse(prefs->GetString("configs.cache")); }

    // Declared before prefs, whose initializer builds its path from dir; the directory is also
    // destroyed after the fixture's prefs pointer.
    Engine::Testing::TempDirectory dir;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
};

TEST_F(ConfigCacheTest, AFirstStartHasNoEntriesAndSavesAnEmptyCacheMap) {
    auto cache = NewCache();
    // Starts non-empty so that the check below shows a miss clears the output string.
    std::string value = "left over";
    EXPECT_FALSE(cache->TryGet("FeaturesConfig", value));
    EXPECT_EQ(value, "");
    cache->Save();
    EXPECT_EQ(prefs->GetString("configs.cache"), R"({"Cache":{}})");
}

TEST_F(ConfigCacheTest, EntriesSurviveARestartWithTheirMetaStrippedAndOneEntryPerName) {
    {
        auto cache = NewCache();
        cache->Add("FeaturesConfig", R"({"ShopUnlockAtLevel": 3})");
        // Replaces the value 3 above. The text from _meta on is cut off, and its Type "x" is not
        // taken over: the stored type is "forever".
        cache->Add("FeaturesConfig", R"({"ShopUnlockAtLevel": 4}_meta:{"Type":"x"})");
        cache->Add("Gone", "{}");
        cache->Save();
    }
    EXPECT_EQ(Stored(), nlohmann::json::parse(R"({"Cache": {
        "FeaturesConfig": {"Value": "{\"ShopUnlockAtLevel\": 4}", "Meta": {"Type": "forever"}},
        "Gone": {"Value": "{}", "Meta": {"Type": "forever"}}}})"));

    auto again = NewCache();
    std::string value;
    ASSERT_TRUE(again->TryGet("FeaturesConfig", value));
    EXPECT_EQ(value, R"({"ShopUnlockAtLevel": 4})");
    EXPECT_EQ(again->entries().size(), 2u);
}

TEST_F(ConfigCacheTest, ABadMetaLeavesAddAndTheCacheAsItWas) {
    auto cache = NewCache();
    cache->Add("FeaturesConfig", "{}");
    // The marker has no object after it, so Add throws, and the earlier "{}" must still be there
    // afterwards.
    EXPECT_THROW(cache->Add("FeaturesConfig", R"({"A": 1}_meta:)"), ConfigMetaError);
    std::string value;
    ASSERT_TRUE(cache->TryGet("FeaturesConfig", value));
    EXPECT_EQ(value, "{}");
}

TEST_F(ConfigCacheTest, ResetEmptiesTheMapAndTheStoredEntry) {
    auto cache = NewCache();
    cache->Add("FeaturesConfig", "{}");
    cache->Save();
    // No Save follows: Reset itself has to write the empty map to the prefs.
    cache->Reset();
    EXPECT_TRUE(cache->entries().empty());
    EXPECT_EQ(Stored(), nlohmann::json::parse(R"({"Cache": {}})"));
}

TEST_F(ConfigCacheTest, AStoredCacheThatDoesNotParseCountsAsEmptyWithAWarning) {
    // In turn: JSON that breaks off, an array where an object is needed, and a Cache member that
    // is a number instead of a map.
    const char* broken[] = {R"({"Cache": )", R"([1, 2])", R"({"Cache": 5})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        prefs->SetString("configs.cache", text);
        Engine::LogCapture log;
        auto cache = NewCache();
        EXPECT_TRUE(cache->entries().empty());
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "[ConfigCache] The stored config cache"));
    }
}

}  // namespace
