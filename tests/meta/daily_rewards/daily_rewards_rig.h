/*
 * Puts a daily rewards calendar together in memory. The constructor wires the services to edges
 * the test controls: a clock, a game time, lands of ten levels, two known chest names and a
 * provider that stores reminders. A test sets the clock with SetLocal, loads a save or none with
 * Start, reaches the menu with Unlock, and then reads the results from claimed, openedChests,
 * draws and provider->kept. Settings, clock and config are shared with the services, so a test can
 * still change them after construction.
 */
#pragma once
// A calendar on a phone: the game's calendar and applicator over a virtual local clock, a real
// wallet, the economy record, a chest coordinator, a level service with lands of ten levels and
// a notifications provider that keeps what it was given.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/level/i_level_collection.h"
#include "battle/level/level_service.h"
#include "economy/chests/chest_loot_provider.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/contracts/currencies.h"
#include "engine/di/signal_bus.h"
#include "framework/game/reward_signals.h"
#include "meta/daily_rewards/daily_rewards.h"
#include "meta/daily_rewards/daily_rewards_applicator.h"
#include "meta/daily_rewards/daily_rewards_settings.h"
#include "meta/notifications/bowfolk/bowfolk_notifications.h"
#include "meta/notifications/i_notifications_provider.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/meta/notifications/notifications_test_support.h"

namespace DailyRewardsTesting {

using Thornvale::Bowfolk::Meta::DailyRewards::DailyRewards;
using Thornvale::Bowfolk::Meta::DailyRewards::DailyRewardsApplicator;
using Thornvale::Bowfolk::Meta::DailyRewards::DailyRewardsSaveData;
using Thornvale::Bowfolk::Meta::DailyRewards::DailyRewardsSettings;
using Thornvale::Bowfolk::Meta::DailyRewards::RewardType;

// Remembers the reminders it is given, by id; a cancel takes one out.
class KeptNotifications final : public Thornvale::Notifications::INotificationsProvider {
public:
    // A second reminder with the same id replaces the first, so the size of the map is the number
    // of ids waiting and not the number of calls.
    void SetUpNotification(const Thornvale::Notifications::Notification& n) override { kept[n.Id] = n; }
    // No reminder has opened the game in these tests: the id is -1 and the intent below is empty.
    int32_t GetLastNotificationIntentId() override { return -1; }
    std::optional<Thornvale::Notifications::Notification> GetLastNotificationIntent() override {
        return std::nullopt;
    }
    Thornvale::Notifications::NotificationStatus GetNotificationStatus(int32_t id) override {
        return kept.count(id) ? Thornvale::Notifications::NotificationStatus::Scheduled
                              : Thornvale::Notifications::NotificationStatus::Unknown;
    }
    // Counts the call even when the id is not kept, since erasing a missing key does nothing.
    // CancelAllNotifications empties the map and leaves this count alone.
    void CancelBy(int32_t id) override {
        kept.erase(id);
        ++cancels;
    }
    void CancelAllNotifications() override { kept.clear(); }
    Engine::Task<bool> RequestPermission() override { return Engine::Task<bool>::FromResult(true); }

    std::map<int32_t, Thornvale::Notifications::Notification> kept;
    int cancels = 0;
};

// Ten levels make the land easy to work out: level / 10, counted from 0, so level 25 is in land 2.
class TenLevelPack final : public Bowfolk::ILevelPack {
public:
    int LevelsCount() const override { return 10; }
    std::string GetLevelName(int level) const override { return "Castle_" + std::to_string(level); }
    std::string GetLevelType(int) const override { return "Default"; }
    float GetLevelDifficulty(int) const override { return 1.0f; }
    bool RestoreDefaultTemplates() override { return false; }
};

// Five lands over one pack object: GetPack ignores its index, so the lands differ by number alone.
// Together they cover levels 0 to 49.
class FiveLands final : public Bowfolk::ILevelCollection {
public:
    int PacksCount() const override { return 5; }
    Bowfolk::ILevelPack& GetPack(int) override { return pack_; }

private:
    TenLevelPack pack_;
};

// The authored week: gold 100, gems 5, two bombs, gold 200, the small chest, gems 10, the big chest.
inline std::shared_ptr<DailyRewardsSettings> Week() {
    // A new object on each call, so a test may change it before passing it to Calendar without
    // touching another test's week.
    auto settings = std::make_shared<DailyRewardsSettings>();
    const std::pair<RewardType, int32_t> days[] = {{RewardType::Gold, 100},      {RewardType::Gems, 5},
                                                   {RewardType::BoosterBomb, 2}, {RewardType::Gold, 200},
                                                   {RewardType::ChestT1, 1},     {RewardType::Gems, 10},
                                                   {RewardType::ChestT2, 1}};
    for (const auto& [type, quantity] : days) {
        DailyRewardsSettings::DayNode node;
        node.Reward.Type = type;
        node.Reward.Quantity = quantity;
        settings->DayNodes.push_back(node);
    }
    settings->ChestSetupT1 = "Chests/Small";
    settings->ChestSetupT2 = "Chests/Large";
    settings->MorningTime = 7;
    // The delays are days after the next reward day, and the hour below is local. With the next
    // day on the 8th the reminders fall on the 8th, 9th and 10th at 19:00.
    settings->Notification1Delay = 0;
    settings->Notification2Delay = 1;
    settings->Notification3Delay = 2;
    settings->NotificationDayTimeInHours = 19;
    // Each text names its own index, so a test can tell which one was drawn.
    settings->NotificationSetups = {{"Title 0", "Text 0"}, {"Title 1", "Text 1"}, {"Title 2", "Text 2"}};
    // Seconds of game time, not of the local clock.
    settings->RewardCheckInterval = 10;
    return settings;
}

struct Calendar {
    // The calendar comes last because Use takes services that have to exist by then. The handlers
    // below capture this, so a Calendar has to stay where it was built and is not to be copied or
    // moved.
    explicit Calendar(std::shared_ptr<DailyRewardsSettings> s = Week()) : settings(std::move(s)) {
        bus->DeclareSignal<Bowfolk::Signals::DailyRewardClaimed>();
        bus->DeclareSignal<Bowfolk::ChestOpened>();
        bus->DeclareSignal<Bowfolk::NotificationScheduled>();
        bus->DeclareSignal<Bowfolk::NotificationCanceled>();
        // RewardIndex counts from 0, so a claim of the second day is kept as 1.
        claims = bus->Subscribe<Bowfolk::Signals::DailyRewardClaimed>(
            [this](const Bowfolk::Signals::DailyRewardClaimed& signal) {
                claimed.push_back(signal.RewardIndex);
            });
        levels->Setup(std::make_shared<FiveLands>());
        // The fixed seed keeps the loot the same from run to run. The tests look at which chest
        // opened and why, not at what was in it.
        auto loot = std::make_shared<Bowfolk::ChestLootProvider>(std::make_shared<Engine::Random>(1), nullptr,
                                                                 nullptr);
        chests = std::make_shared<Bowfolk::ChestOpeningCoordinator>(loot, wallet.wallet, bus);
        opened = chests->StartOpenEvent().Subscribe(
            [this](Bowfolk::ChestType type, const Bowfolk::LootResult&, Bowfolk::ChestOpenSource source) {
                openedChests.push_back({type, source});
            });
        // One settings instance serves both the applicator and the calendar, so a change made
        // through settings reaches both.
        auto instance = std::make_shared<NotificationsTesting::FixedSettings<DailyRewardsSettings>>(settings);
        DailyRewardsApplicator::Services grants;
        grants.Wallet = wallet.wallet;
        grants.LevelService = levels;
        grants.EconomySave = economy;
        grants.ChestOpeningCoordinator = chests;
        grants.Settings = instance;
        grants.LoadChest = [](std::string_view name) -> std::optional<Bowfolk::ChestSetup> {
            using Bowfolk::ChestType;
            // The two names are those Week puts in ChestSetupT1 and ChestSetupT2. Another name
            // gives nullopt, which is how a test gets a chest that does not load.
            if (name == "Chests/Small") return Bowfolk::ChestSetup{"Small", ChestType::Regular, "", {}};
            if (name == "Chests/Large") return Bowfolk::ChestSetup{"Large", ChestType::Big, "", {}};
            return std::nullopt;
        };
        applicator = std::make_shared<DailyRewardsApplicator>(grants);
        notifications =
            std::make_shared<Thornvale::Bowfolk::Notifications::BowfolkNotifications>(provider, bus, clock);
        DailyRewards::Services services;
        services.Settings = instance;
        services.TimeService = clock;
        services.LevelService = levels;
        services.FeaturesConfig = config;
        services.Applicator = applicator;
        services.Notifications = notifications;
        services.SignalBus = bus;
        // Takes the texts in turn instead of at random: with three texts the results are 0, 1, 2,
        // 0 and so on. count must not be 0, because of the remainder. draws also shows how often
        // reminders were scheduled, three to a round.
        services.DrawText = [this](int count) { return draws++ % count; };
        services.Time = [this] { return gameTime; };
        calendar->Use(std::move(services));
    }

    // The local clock reads `local` now.
    void SetLocal(Engine::DateTime local) {
        // The zone is taken off to get UTC: 12:00 local is stored as 09:00 at zone 3 and as 17:00
        // at zone -5. Set zoneHours before this call, since the offset is applied once and a later
        // change would shift the local time.
        clock->utc = local.AddHours(-clock->zoneHours).WithKind(Engine::DateTimeKind::Utc);
    }
    // A start of the game over `save` (none: a fresh one), the save applied and the load finished.
    void Start(std::optional<DailyRewardsSaveData> save = std::nullopt) {
        // The calendar gets a copy, so the test's own save keeps its values for later comparison.
        // Both steps use the clock's present instant, so the clock has to be set before Start: a
        // fresh start works out its first reward time from it.
        calendar->Deserialize(save ? std::make_shared<DailyRewardsSaveData>(*save) : nullptr, clock->utc);
        calendar->OnPostLoad({}, clock->utc);
    }
    // The main menu is reached with the current level at the unlock level.
    void Unlock() {
        // The level is read from the config, so this still unlocks if the threshold changes.
        // CheckStatus also looks for a new day, so calling Unlock after a morning has passed moves
        // the current day on.
        levels->SetCurrentLevel(config->FreeDailyRewardsUnlockAtLevel);
        calendar->CheckStatus();
    }

    // Members with an initialiser exist before the constructor body runs, which is why it can use
    // bus, levels and clock at once. chests, applicator and notifications are null until the body
    // makes them.
    std::shared_ptr<DailyRewardsSettings> settings;
    std::shared_ptr<NotificationsTesting::ZonedClock> clock =
        std::make_shared<NotificationsTesting::ZonedClock>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> config =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    WalletTesting::WalletFixture wallet;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    std::shared_ptr<Bowfolk::ChestOpeningCoordinator> chests;
    std::shared_ptr<DailyRewardsApplicator> applicator;
    std::shared_ptr<KeptNotifications> provider = std::make_shared<KeptNotifications>();
    std::shared_ptr<Thornvale::Bowfolk::Notifications::BowfolkNotifications> notifications;
    std::shared_ptr<DailyRewards> calendar = std::make_shared<DailyRewards>();
    // Tick waits on this time, while mornings are read from clock. A test of the tick has to move
    // both.
    float gameTime = 0;
    int draws = 0;
    std::vector<int32_t> claimed;
    std::vector<std::pair<Bowfolk::ChestType, Bowfolk::ChestOpenSource>> openedChests;
    // The connections are declared last and so destroyed first, while the vectors their handlers
    // write to still exist.
    Engine::Connection claims;
    Engine::Connection opened;
};

}  // namespace DailyRewardsTesting
