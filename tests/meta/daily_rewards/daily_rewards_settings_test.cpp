// The calendar's settings: the icon of each reward type, and the authored asset as the game
// loads it.
#include "meta/daily_rewards/daily_rewards_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <filesystem>

#include "economy/chests/chest_setup_loader.h"
#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "meta/daily_rewards/reward_type.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Thornvale::Bowfolk::Meta::DailyRewards::DailyRewardsSettings;
using Thornvale::Bowfolk::Meta::DailyRewards::RewardType;
namespace RewardTypeExtension = Thornvale::Bowfolk::Meta::DailyRewards::RewardTypeExtension;

TEST(DailyRewardsSettings, TheSpriteIsTheFirstEntryOfTheTypeAndAMissingOneIsAnArgumentError) {
    DailyRewardsSettings settings;
    // Two entries for one type: the search stops at the first match, so the order of the list
    // decides and "second" is never returned.
    settings.RewardSpriteSetups = {{RewardType::Gold, "coin"}, {RewardType::Gold, "second"}};
    EXPECT_EQ(settings.GetSpriteForReward(RewardType::Gold), "coin");
    try {
        settings.GetSpriteForReward(RewardType::ChestT2);
        // Reached when nothing was thrown, and fails the test. The try block is there so that the
        // message can be compared, which EXPECT_THROW does not do.
        ADD_FAILURE() << "no sprite for ChestT2";
    } catch (const std::invalid_argument& error) {
        // The message holds the type's name, not its number, so renaming the type changes it.
        EXPECT_EQ(std::string(error.what()), "Sprite for type ChestT2 not found");
    }
}

TEST(DailyRewardsSettings, OnlyTheTwoChestTypesAreChests) {
    // The types are listed by hand, so a new reward type is covered once it is added here or
    // below.
    for (RewardType type : {RewardType::Gold, RewardType::Gems, RewardType::BoosterBomb})
        EXPECT_FALSE(RewardTypeExtension::IsChest(type));
    EXPECT_TRUE(RewardTypeExtension::IsChest(RewardType::ChestT1));
    EXPECT_TRUE(RewardTypeExtension::IsChest(RewardType::ChestT2));
}

TEST(DailyRewardsSettings, TheAuthoredWeekReadsCleanlyAndNamesAssetsThatExist) {
    Engine::AssetStore store(TestSupport::DataSource());
    const auto document = store.LoadJson("Settings/DailyRewardsSettings");
    ASSERT_NE(document, nullptr);
    DailyRewardsSettings settings;
    // Made before the reader, so it catches what is logged while the asset is read. Errors count
    // as well as warnings: a clean read logs neither.
    Engine::LogCapture log;
    Engine::JsonReader reader(*document, {"Settings/DailyRewardsSettings.json"});
    settings.Visit(reader);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0u);

    // The asset's days in order. The rig's Week repeats the same seven by hand, so a change to the
    // asset means changing this list, and Week too if it is to stay the authored week.
    const std::vector<std::pair<RewardType, int32_t>> week{
        {RewardType::Gold, 100}, {RewardType::Gems, 5},    {RewardType::BoosterBomb, 2},
        {RewardType::Gold, 200}, {RewardType::ChestT1, 1}, {RewardType::Gems, 10},
        {RewardType::ChestT2, 1}};
    std::vector<std::pair<RewardType, int32_t>> days;
    // Reduced to pairs, so one comparison covers the type, quantity, order and number of days.
    for (const auto& node : settings.DayNodes) days.emplace_back(node.Reward.Type, node.Reward.Quantity);
    EXPECT_EQ(days, week);
    EXPECT_EQ(settings.MorningTime, 7.0f);
    EXPECT_EQ(settings.RewardCheckInterval, 10.0f);
    EXPECT_EQ(settings.NotificationDayTimeInHours, 19.0f);
    EXPECT_EQ((std::vector<int32_t>{settings.Notification1Delay, settings.Notification2Delay,
                                    settings.Notification3Delay}),
              (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(settings.NotificationSetups.size(), 3u);
    for (const auto& text : settings.NotificationSetups)
        EXPECT_FALSE(text.Title.empty() || text.Text.empty());

    const auto currencies = WalletTesting::GameCurrencies();
    // The settings hold chests as plain names. Loading them shows that the names lead to chest
    // setups, and the checks below that T1 and T2 are not swapped.
    const auto small = Bowfolk::LoadChestSetup(store, settings.ChestSetupT1, *currencies);
    const auto big = Bowfolk::LoadChestSetup(store, settings.ChestSetupT2, *currencies);
    // Both are dereferenced next, so the test has to stop here if either did not load.
    ASSERT_TRUE(small && big);
    EXPECT_EQ(small->chestType, Bowfolk::ChestType::Regular);
    EXPECT_EQ(big->chestType, Bowfolk::ChestType::Big);
    // The name is printed on failure, since a null document does not say which asset was asked
    // for.
    EXPECT_NE(store.LoadJson(settings.NodeClaimTaptic), nullptr) << settings.NodeClaimTaptic;
    EXPECT_NE(store.LoadJson(settings.NodeClaimSound), nullptr) << settings.NodeClaimSound;
    EXPECT_FALSE(settings.DayNodeViewPrefab.empty());
    for (RewardType type : {RewardType::Gold, RewardType::Gems, RewardType::BoosterBomb, RewardType::ChestT1,
                            RewardType::ChestT2}) {
        // A type without a sprite entry throws here and so fails the test before a file is looked
        // for.
        const std::string& sprite = settings.GetSpriteForReward(type);
        // The settings keep the bare name, and the folder and extension are added here: "coin"
        // would be looked for as Sprites/coin.png.
        EXPECT_TRUE(std::filesystem::exists(TestSupport::DataSource() / "Sprites" / (sprite + ".png")))
            << sprite;
    }
}

}  // namespace
