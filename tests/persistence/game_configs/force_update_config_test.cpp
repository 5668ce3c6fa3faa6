// The update config as the asset ships it and as a remote value changes it: the remote text is
// laid over a fresh default instance, so members it leaves out return to their defaults.
#include "persistence/game_configs/force_update_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "persistence/configs/config_assets.h"
#include "persistence/configs/json_config_filler.h"
#include "persistence/game_configs/game_config_types.h"

namespace {

using Thornvale::ForceUpdate::ForceUpdateConfig;

// The environment variable wins whenever it is set, even to an empty text; the fallback "data" is
// relative, so it depends on the directory the test is started from. The null check has to come
// first, because a path can't be built from a null pointer.
std::filesystem::path DataDirectory() {
    const char* source = std::getenv("BOWFOLK_DATA_SOURCE");
    return source ? std::filesystem::path(source) : std::filesystem::path("data");
}

TEST(ForceUpdateConfig, ANewInstanceNeverPromptsAndPaysNothing) {
    ForceUpdateConfig config;
    EXPECT_EQ(config.MinAllowedVersion(), "0.0.0");
    EXPECT_EQ(config.MinAllowedIosVersion, "0.0.0");
    EXPECT_FALSE(config.IsForce);
    EXPECT_EQ(config.MinIntervalBetweenPromptsHours, 8.0f);
    EXPECT_TRUE(config.GooglePlayUrl.empty());
    EXPECT_TRUE(config.AppStoreUrl.empty());
    EXPECT_TRUE(config.Rewards.empty());
}

TEST(ForceUpdateConfig, TheShippedAssetKeepsTheDefaultsAndPaysGoldAndGems) {
    Engine::AssetStore store(DataDirectory());
    const auto types = Thornvale::Bowfolk::GameConfigTypes();
    const auto* type = types.Find("ForceUpdateConfig");
    ASSERT_NE(type, nullptr) << "a known config type";
    // Capturing starts before the load, so the empty log below proves that this load raised no
    // message.
    Engine::LogCapture log;
    const auto loaded = Thornvale::Configs::LoadConfigAsset(store, "Configs/ForceUpdateConfig", *type);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
    // A reference cast throws std::bad_cast on another type, so a wrong entry in the registry
    // fails the test here instead of misreading the object.
    const auto& config = dynamic_cast<const ForceUpdateConfig&>(*loaded);
    EXPECT_EQ(config.MinAllowedVersion(), "0.0.0");
    EXPECT_FALSE(config.IsForce);
    EXPECT_EQ(config.MinIntervalBetweenPromptsHours, 8.0f);
    EXPECT_TRUE(config.GooglePlayUrl.empty()) << "a deployment sets the store page";
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(config.Rewards.size(), 2u);
    EXPECT_EQ(config.Rewards[0].Type, "Gold");
    EXPECT_EQ(config.Rewards[0].Amount, 500);
    EXPECT_EQ(config.Rewards[1].Type, "Gem");
    EXPECT_EQ(config.Rewards[1].Amount, 20);
}

TEST(ForceUpdateConfig, ARemoteValueIsLaidOverTheDefaultsNotOverTheAsset) {
    ForceUpdateConfig config;
    config.SetName("ForceUpdateConfig");
    // Each value set here differs from its default (3 against 8 hours, a filled URL against an
    // empty one), so a member that survived the fill would show.
    config.MinIntervalBetweenPromptsHours = 3.0f;
    config.GooglePlayUrl = "https://store.example/asset";
    config.Rewards = {{"Gold", 500}, {"Gem", 20}};
    Thornvale::Configs::JsonConfigFiller filler;
    // The reward list is replaced as a whole: two entries before, one in the text, one afterwards.
    // "gem" also keeps the spelling of the text and isn't turned into "Gem".
    filler.Fill(R"({"MinAllowedAndroidVersion": "1.3.0", "IsForce": true,
                    "Rewards": [{"Type": "gem", "Amount": 50}]})",
                config);
    EXPECT_EQ(config.MinAllowedVersion(), "1.3.0");
    EXPECT_TRUE(config.IsForce);
    EXPECT_EQ(config.MinIntervalBetweenPromptsHours, 8.0f) << "left out: back to the default";
    EXPECT_TRUE(config.GooglePlayUrl.empty());
    ASSERT_EQ(config.Rewards.size(), 1u);
    EXPECT_EQ(config.Rewards[0].Type, "gem");
    EXPECT_EQ(config.Rewards[0].Amount, 50);
    // The name isn't in the text either, yet it must outlive the reset to defaults.
    EXPECT_EQ(config.Name(), "ForceUpdateConfig");
}

}  // namespace
