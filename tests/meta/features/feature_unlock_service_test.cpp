/*
 * These tests run the feature announcements from the level check to the popup on screen and also
 * check the unlock rules alone. The rig shares one config, level service and heroes save with the
 * status, and hands the status, the announcement save and the settings to the service. A test sets
 * a level, asks the service to show what is due and steps the world by hand, since popups load,
 * stand and close over frames. What was announced is then read from the titles, the save and the
 * completion callback.
 */
#include "meta/features/feature_unlock_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/level/level_service.h"
#include "engine/scene/component_registry.h"
#include "meta/features/features_unlock_status.h"
#include "meta/meta_registration.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/hero_save_data.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/framework/ui/screen_test_world.h"
#include "tests/meta/features/feature_unlock_popup_stand_in.h"

namespace {

using namespace Thornvale::Bowfolk::Meta::FeaturesUnlock;
using UIFeatureUnlockPopup = FeatureUnlockTest::FeatureUnlockPopupStandIn;
using Thornvale::Bowfolk::FeaturesConfig;
namespace Save = Thornvale::Bowfolk::Save;

// The announcements over the real popup template, a level the test sets and a fresh save.
struct AnnouncementRig {
    // The component types have to be registered before a popup is built from its template, and the
    // config and feature list are filled before the status is initialized. Tests still change the
    // config afterwards and expect the status to follow it.
    AnnouncementRig() {
        Bowfolk::RegisterMetaComponents(Engine::ComponentRegistry::Of(w.world));
        Engine::ComponentRegistry::Of(w.world).Register<UIFeatureUnlockPopup>();
        config->SlingshotModeEnabled = true;
        // Keeps the slingshot mode closed at level 15, where most tests run, and leaves one
        // feature to announce at level 30.
        config->SlingshotModeUnlockAtLevel = 30;
        // The third value is the name that ends up in the popup's title. The popups are expected
        // in the order of this list, with the gods left out once their level is past.
        settings->Features = {{FeatureKey::Shop, "icon_gem", "Shop"},
                              {FeatureKey::Heroes, "reward_army", "Heroes"},
                              {FeatureKey::Gods, "loot_token_zeus", "Gods"},
                              {FeatureKey::Skins, "reward_double", "Skins"},
                              {FeatureKey::SlingshotGame, "loot_slingshot_ticket", "Slingshot"}};
        status->Initialize();
    }

    void SetLevel(int32_t level) { levels->SetCurrentLevel(level); }
    // The announcement on screen now, or null.
    UIFeatureUnlockPopup* Popup() const {
        UIFeatureUnlockPopup* popup = nullptr;
        // A rig without a controller answers null as well, so callers need no check of their own.
        return w.controller && w.controller->TryGetActiveScreen(popup) ? popup : nullptr;
    }
    // Reads the label by its path in the template, so the text must really have reached the panel.
    // The two bracketed answers tell a missing popup from a missing label in a failed comparison.
    std::string PopupTitle() const {
        UIFeatureUnlockPopup* popup = Popup();
        if (!popup) return "(none)";
        auto* title = popup->transform().Find("Panel/Title");
        return title ? title->gameObject().GetComponent<Engine::Text>()->text() : "(no title)";
    }
    // Steps until the popup on screen has closed by itself; the titles seen, in order.
    std::vector<std::string> WatchPopups(int maxFrames = 2000) {
        std::vector<std::string> seen;
        // Covers the whole run, popup after popup. Three popups of two seconds take about 360
        // frames at 60 a second plus their transitions, so the limit only stops a run that hangs.
        for (int frame = 0; frame < maxFrames && service->running(); ++frame) {
            const std::string title = Popup() ? PopupTitle() : std::string();
            // A title is stored only when it differs from the last one: Shop on 120 frames, a gap
            // and then Heroes gives two entries. Two popups in a row with the same title would
            // count as one.
            if (!title.empty() && (seen.empty() || seen.back() != title)) seen.push_back(title);
            w.world.Step(1);
        }
        return seen;
    }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<FeaturesConfig> config = std::make_shared<FeaturesConfig>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Save::HeroesSave> heroes = std::make_shared<Save::HeroesSave>();
    std::shared_ptr<Save::FeatureUnlockSave> save = std::make_shared<Save::FeatureUnlockSave>();
    std::shared_ptr<FeaturesUnlockSettings> settings = std::make_shared<FeaturesUnlockSettings>();
    // Members are built in the order they are declared, so the config, levels and heroes must
    // stand above the status, and the status, save and settings above the service.
    std::shared_ptr<FeaturesUnlockStatus> status =
        std::make_shared<FeaturesUnlockStatus>(config, levels, heroes);
    std::shared_ptr<FeatureUnlockService> service =
        std::make_shared<FeatureUnlockService>(status, save, settings);
};

TEST(FeatureUnlockService, ThreeFeaturesOpeningTogetherComeOneAfterAnotherAndTheRunEndsAfterTheLast) {
    AnnouncementRig rig;
    rig.SetLevel(15);  // shop, heroes and skins open here; the gods opened at 4
    rig.w.Open();
    EXPECT_TRUE(rig.service->HasPendingUnlocks());
    int completed = 0;
    EXPECT_TRUE(rig.service->TryShowFeatureUnlocks(rig.w.controller, [&] { ++completed; }));
    // Checked before the first step, so the marking has to happen inside the call itself.
    EXPECT_TRUE(rig.save->WasShown(FeatureKey::Gods)) << "opened long ago: marked without a popup";

    const std::vector<std::string> seen = rig.WatchPopups();
    EXPECT_EQ(seen, (std::vector<std::string>{"<color=yellow>Shop</color> unlocked!",
                                              "<color=yellow>Heroes</color> unlocked!",
                                              "<color=yellow>Skins</color> unlocked!"}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rig.Popup(), nullptr);
    for (FeatureKey key : {FeatureKey::Shop, FeatureKey::Heroes, FeatureKey::Skins})
        EXPECT_TRUE(rig.save->WasShown(key));
    // Its level is 30. Marking it now would lose its announcement later.
    EXPECT_FALSE(rig.save->WasShown(FeatureKey::SlingshotGame));
    EXPECT_FALSE(rig.service->HasPendingUnlocks());
    // With nothing to queue the call returns false and drops the callback, which is why the count
    // stays at 1.
    EXPECT_FALSE(rig.service->TryShowFeatureUnlocks(rig.w.controller, [&] { ++completed; }))
        << "each feature is announced once";
    EXPECT_EQ(completed, 1);
}

TEST(FeatureUnlockService, APopupThatCannotOpenIsSkippedAndTheRunStillEnds) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::LogCapture log;
    AnnouncementRig rig;
    rig.SetLevel(15);
    rig.w.Open();
    // The template is gone from the store: every popup fails to load.
    std::filesystem::remove(rig.w.assets.path() / "UI/Screens/Popup_FeatureUnlock.json");
    int completed = 0;
    // Still true, because three features were queued; the loading fails only later, while the run
    // is under way.
    EXPECT_TRUE(rig.service->TryShowFeatureUnlocks(rig.w.controller, [&] { ++completed; }));
    rig.w.world.RunUntil([&] { return !rig.service->running(); }, 300);
    EXPECT_FALSE(rig.service->running());
    EXPECT_EQ(completed, 1) << "the waiting step is released";
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 3u) << "one error line per feature that failed";
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[FeatureUnlockService]"));
    EXPECT_TRUE(rig.save->WasShown(FeatureKey::Skins)) << "a feature counts as announced once tried";

    // Without any screen controller the run ends at once.
    rig.SetLevel(30);
    // Level 30 queues the slingshot mode, the one feature not yet marked, so there is a run to end
    // and a second callback to count.
    EXPECT_TRUE(rig.service->TryShowFeatureUnlocks(nullptr, [&] { ++completed; }));
    rig.w.world.RunUntil([&] { return !rig.service->running(); }, 300);
    EXPECT_EQ(completed, 2);
    // The console switch outlives this test, so it has to be turned back on for the tests that
    // follow.
    Engine::Log::SetConsoleEnabled(true);
}

TEST(FeatureUnlockService, ASecondCallerDuringARunIsCalledBackTooWhenTheRunEnds) {
    AnnouncementRig rig;
    rig.SetLevel(15);
    rig.w.Open();
    std::vector<std::string> calls;
    EXPECT_TRUE(rig.service->TryShowFeatureUnlocks(rig.w.controller, [&] { calls.push_back("chain"); }));
    rig.w.world.Step(5);
    EXPECT_TRUE(rig.service->TryShowFeatureUnlocks(rig.w.controller, [&] { calls.push_back("recruit"); }));
    // Shop has already left the queue, so Heroes and Skins remain. Queuing again for the second
    // caller would give more than two.
    EXPECT_EQ(rig.service->pendingPopups().size(), 2u) << "nothing is queued twice";
    rig.WatchPopups();
    EXPECT_EQ(calls, (std::vector<std::string>{"chain", "recruit"}));
}

TEST(FeatureUnlockService, PendingMeansExactlyThatARunWouldQueueSomething) {
    struct Case {
        const char* what;
        int32_t level;
        int32_t shopLevel;
        bool pending;
    };
    // A feature is pending only at exactly its unlock level: the gods at 4, but at neither 3 nor
    // 5.
    const Case cases[] = {
        {"below every unlock but the gods at 4", 3, 15, false},
        {"the gods' level", 4, 15, true},
        {"past the gods' level, never announced", 5, 15, false},
        {"the shop's lowered level reached today", 7, 7, true},
    };
    Engine::Log::SetConsoleEnabled(false);  // no screens here: each popup fails, logged
    for (const Case& c : cases) {
        AnnouncementRig rig;
        rig.config->ShopUnlockAtLevel = c.shopLevel;
        rig.SetLevel(c.level);
        // Asked before the run starts, because the run marks features as shown and would change
        // the answer.
        EXPECT_EQ(rig.service->HasPendingUnlocks(), c.pending) << c.what;
        EXPECT_EQ(rig.service->TryShowFeatureUnlocks(nullptr, {}), c.pending) << c.what;
    }
    Engine::Log::SetConsoleEnabled(true);
}

TEST(FeaturesUnlockStatus, OpensFeaturesByLevelHeroesAlsoByOwnedHeroesAndSomeNever) {
    AnnouncementRig rig;
    rig.config->SlingshotModeEnabled = false;
    // Above the slingshot mode's level of 30, so only the switch can keep it closed.
    rig.SetLevel(40);
    EXPECT_TRUE(rig.status->IsUnlocked(FeatureKey::Shop));
    EXPECT_FALSE(rig.status->IsUnlocked(FeatureKey::SlingshotGame)) << "the mode is switched off";
    EXPECT_FALSE(rig.status->IsUnlocked(FeatureKey::DailyReward));
    EXPECT_FALSE(rig.status->IsUnlocked(FeatureKey::GoldOffers));
    EXPECT_FALSE(rig.status->IsUnlocked(static_cast<FeatureKey>(7)));
    // The largest 32-bit signed integer, a level no player can pass, stands for never.
    EXPECT_EQ(rig.status->GetUnlockLevel(FeatureKey::GoldOffers), 2147483647);

    // Below the heroes' level of 15, so whatever opens them next must come from the owned heroes.
    rig.SetLevel(5);
    EXPECT_FALSE(rig.status->IsUnlocked(FeatureKey::Heroes));
    auto data = std::make_shared<Save::HeroesSaveData>();
    for (const char* name : {"archer", "troll", "mage"}) {
        Save::HeroInfo hero;
        hero.SetIsBought(true);
        data->Heroes[name] = hero;
    }
    rig.heroes->Deserialize(data, {});
    EXPECT_TRUE(rig.status->IsUnlocked(FeatureKey::Heroes)) << "three owned heroes open it early";

    int updates = 0;
    Engine::Connection c = rig.status->Updated().Subscribe([&] { ++updates; });
    // The update must arrive within this call, as the world is not stepped before the count is
    // read.
    rig.levels->OnLevelFinished.Invoke(Bowfolk::LevelInfo{});
    EXPECT_EQ(updates, 1);
}

}  // namespace
