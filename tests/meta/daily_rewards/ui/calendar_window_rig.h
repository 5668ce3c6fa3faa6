#pragma once
// The calendar window and the menu's calendar button from their shipped templates, over the
// calendar rig: a screen world with the meta flow's components, the calendar and its settings,
// a level service, reward particles over the rig's wallet, a popup analytics recorder and a
// chest screen that opens whenever the calendar opens a chest and stays until a test closes it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "economy/chests/open_chest_screen_base.h"
#include "economy/economy_registration.h"
#include "economy/reward_particles/particles_attractors.h"
#include "economy/reward_particles/reward_particles.h"
#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/routines/task.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/ui/ui_menu_screen.h"
#include "meta/daily_rewards/ui/daily_rewards_window.h"
#include "meta/daily_rewards/ui/day_node_view.h"
#include "meta/meta_registration.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"
#include "tests/framework/ui/screen_test_world.h"
#include "tests/meta/daily_rewards/daily_rewards_rig.h"

namespace CalendarWindowTesting {

using Thornvale::Bowfolk::Meta::DailyRewards::DailyRewardsWindow;
using Thornvale::Bowfolk::Meta::DailyRewards::DayNodeView;
using Thornvale::Bowfolk::Meta::DailyRewards::DayNodeViewState;

inline const std::string kWindow = "DailyRewardsWindow/Panel/";

// One showing of a popup as analytics heard it; the result stays empty until it is reported.
struct PopupRecord {
    std::string popupId;
    std::string showReason;
    std::string tabId;
    std::string result;
};

class RecordedPopups final : public Bowfolk::IPopupAnalytics {
public:
    std::shared_ptr<Bowfolk::PopupAnalyticsSession> Show(const std::string& popupId,
                                                         const std::string& showReason,
                                                         const std::string& tabId) override {
        records.push_back({popupId, showReason, tabId, ""});
        const size_t at = records.size() - 1;
        return std::make_shared<Bowfolk::PopupAnalyticsSession>(
            [this, at](const std::string& result) { records[at].result = result; });
    }
    std::vector<PopupRecord> records;
};

// The chest screen the game screens provide, standing in under its key.
class StandInChestScreen final : public Bowfolk::OpenChestScreenBase {
    BOWFOLK_COMPONENT(StandInChestScreen)

public:
    void Initialize(Bowfolk::ChestType, const Bowfolk::LootResult&, Bowfolk::ChestOpenSource) override {}
};

struct CalendarWindowWorld {
    CalendarWindowWorld() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterMetaComponents(registry);
        registry.Register<StandInChestScreen>();
        w.Write("UI/Screens/OpenChestScreen",
                ScreenTest::ScreenTemplate("OpenChestScreen", "StandInChestScreen"));

        c.settings->DayNodeViewPrefab = "UI/Screens/DayNodeView";
        using DailyRewardsTesting::RewardType;
        c.settings->RewardSpriteSetups = {{RewardType::Gold, "icon_gold"},
                                          {RewardType::Gems, "icon_gem"},
                                          {RewardType::BoosterBomb, "reward_bomb"},
                                          {RewardType::ChestT1, "loot_gold"},
                                          {RewardType::ChestT2, "loot_gem"}};
        particles->Wallet = c.wallet.wallet;
        particles->Attractors = attractors;
        particles->Initialize();

        using Thornvale::Bowfolk::Meta::DailyRewards::DailyRewards;
        using Thornvale::Bowfolk::Meta::DailyRewards::DailyRewardsSettings;
        // The day nodes are made from their template through the container.
        w.container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(w.world));
        w.container.Bind<DailyRewards>().FromInstance(c.calendar);
        w.container.Bind<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>>().FromInstance(
            std::make_shared<NotificationsTesting::FixedSettings<DailyRewardsSettings>>(c.settings));
        w.container.Bind<Bowfolk::LevelService>().FromInstance(c.levels);
        w.container.Bind<Thornvale::Bowfolk::UI::RewardParticles>().FromInstance(particles);
        w.container.Bind<Thornvale::Bowfolk::UI::ParticlesAttractors>().FromInstance(attractors);
        w.container.Bind<Bowfolk::IPopupAnalytics>().FromInstance(analytics);

        chestOpened = c.chests->StartOpenEvent().Subscribe(
            [this](Bowfolk::ChestType, const Bowfolk::LootResult&, Bowfolk::ChestOpenSource) {
                OpenChestScreen().Forget();
            });
        c.SetLocal(Engine::DateTime(2026, 3, 2, 10, 0, 0));
        c.Start();
    }

    // The calendar unlocks with day 1 open, then `days` - 1 more mornings pass.
    void OpenDays(int days) {
        c.Unlock();
        Engine::DateTime morning(2026, 3, 3, 8, 0, 0);
        for (int day = 1; day < days; ++day, morning = morning.AddDays(1)) {
            c.SetLocal(morning);
            c.calendar->CheckNextRewards();
        }
        ASSERT_EQ(c.calendar->CurrentDay(), days);
    }

    // The main menu, shown, with its gold and gem counters the rewards fly to.
    Thornvale::UI::UIMenuScreen& OpenMenu() {
        Thornvale::UI::UIController& controller = w.controller ? *w.controller : w.Open();
        auto task = controller.AddScreenAsync<Thornvale::UI::UIMenuScreen>();
        EXPECT_TRUE(w.Await(task));
        EXPECT_NE(task.Result(), nullptr);
        controller.ShowScreen(task.Result());
        w.world.Step(3);
        return *task.Result();
    }

    // The window as the menu button opens it, its first frame run and its show animation played.
    DailyRewardsWindow& Open(const std::string& reason = "tap") {
        Thornvale::UI::UIController& controller = w.controller ? *w.controller : w.Open();
        auto task = controller.AddScreenAsync<DailyRewardsWindow>();
        EXPECT_TRUE(w.Await(task));
        window = task.Result();
        EXPECT_NE(window, nullptr);
        window->SetupAnalytics(reason);
        controller.ShowScreen(window);
        Advance(0.6f);
        return *window;
    }

    Engine::Task<void> OpenChestScreen() {
        StandInChestScreen* screen = co_await w.controller->AddScreenAsync<StandInChestScreen>();
        if (!screen) co_return;
        w.controller->ShowScreen(screen);
        chestScreen = screen;
    }

    // The path of a day's node (1-based day); the last day is the large node.
    std::string Day(int day) const {
        return day == static_cast<int>(c.settings->DayNodes.size())
                   ? kWindow + "MajorDay/"
                   : kWindow + "MinorDays/Day" + std::to_string(day) + "/";
    }
    DayNodeView* Node(int day) const { return window->nodes()[static_cast<size_t>(day - 1)].Get(); }
    bool WindowOpen() const { return w.controller->HasActiveScreen<DailyRewardsWindow>(); }

    // Runs the frames that cover `seconds` of game time at the headless 1/60 s step.
    void Advance(float seconds) { w.world.Step(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f))); }

    DailyRewardsTesting::Calendar c;
    ScreenTest::ScreenWorld w;
    std::shared_ptr<Thornvale::Bowfolk::UI::RewardParticles> particles =
        std::make_shared<Thornvale::Bowfolk::UI::RewardParticles>();
    std::shared_ptr<Thornvale::Bowfolk::UI::ParticlesAttractors> attractors =
        std::make_shared<Thornvale::Bowfolk::UI::ParticlesAttractors>();
    std::shared_ptr<RecordedPopups> analytics = std::make_shared<RecordedPopups>();
    DailyRewardsWindow* window = nullptr;
    Engine::Ref<StandInChestScreen> chestScreen;
    Engine::Connection chestOpened;
};

}  // namespace CalendarWindowTesting
