/*
 * Wires one config, record, running version and deciding system into a container and keeps
 * pointers to the same objects, so a test changes its inputs through the rig and the code under
 * test sees them. Time stands still at now until a test moves it. What the code does outwardly
 * ends up in the wallet, the opener and the fired list, to be compared afterwards. MakeUpdateDue
 * and MakeRewardDue bring record, clock and version into the state where the system says yes, so
 * they are called before the command or window that asks it.
 */
#pragma once
// A world for the update windows and commands: the screen framework with the shipped templates,
// the update module's config, record and system on a fixed clock and version, display data for
// a few currencies, a wallet that records its credits, a URL opener that records its requests,
// and the update signals declared.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "economy/contracts/i_wallet.h"
#include "economy/wallet/currency_data_collection.h"
#include "engine/assets/asset_store.h"
#include "engine/core/scene.h"
#include "engine/datetime/time_span.h"
#include "engine/di/signal_bus.h"
#include "engine/scene/object_template.h"
#include "framework/commands/provider.h"
#include "meta/force_update/build_app_version.h"
#include "meta/force_update/force_update_save.h"
#include "meta/force_update/force_update_signals.h"
#include "meta/force_update/force_update_system.h"
#include "meta/force_update/view/force_update_reward_window.h"
#include "meta/force_update/view/force_update_window.h"
#include "meta/force_update/view/reward_item_view.h"
#include "persistence/game_configs/force_update_config.h"
#include "platform/device/i_url_opener.h"
#include "tests/economy/wallet/recording_wallet.h"
#include "tests/framework/ui/screen_test_world.h"

namespace ForceUpdateTest {

namespace FU = Thornvale::ForceUpdate;

using EconomyTest::RecordingWallet;

// Keeps the requested addresses in call order, opens nothing and reports success each time.
class RecordingUrlOpener final : public Platform::IUrlOpener {
public:
    std::vector<std::string> opened;
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// 2025-01-01 00:00 UTC in ticks since the year 1.
constexpr int64_t kStart = 638'712'864'000'000'000LL;

// The clock and the signal handlers capture this, so a rig must stay where it was built: a copy's
// clock would go on reading the first rig's time.
struct Rig {
    Rig() {
        // The scenes go into the world's own asset folder, where BuildPrompt later reads the
        // loading scene from.
        std::filesystem::copy(TestSupport::DataSource() / "Scenes", w.assets.path() / "Scenes",
                              std::filesystem::copy_options::recursive);
        // The view types are registered up front because templates are parsed against this
        // registry.
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        registry.Register<Bowfolk::ForceUpdate::View::ForceUpdateWindow>();
        registry.Register<Bowfolk::ForceUpdate::View::ForceUpdateRewardWindow>();
        registry.Register<Bowfolk::ForceUpdate::View::RewardItemView>();
        // These are the currencies with display data. A reward named otherwise, such as Rubies, is
        // reported as not found, while Davizer is known but neither gold nor gems, so the two ways
        // of not being paid can be told apart.
        for (const auto& [currency, logo] : {std::pair{"Gold", "icon_gold"}, std::pair{"Gem", "icon_gem"},
                                             std::pair{"Davizer", "icon_davizer"}}) {
            Thornvale::Wallet::CurrencyDataCollection::CurrencyData data;
            data.Type = currency;
            data.Logo = logo;
            currencies->currenciesData.push_back(data);
        }
        // Above the 1.0.0 that the rig's app runs, so an update is needed from the start.
        // MakeRewardDue uses the same number, and the two should change together.
        config->MinAllowedAndroidVersion = "1.2.0";
        config->GooglePlayUrl = "https://play.example.com/store/apps/details?id=bowfolk";
        config->Rewards = {{"Gold", 500}, {"Gem", 20}};
        // Reads now at each call, so assigning to now is all it takes to move the record's time.
        save->UseClock([this] { return now; });
        Engine::SignalBus& bus = w.container.signalBus();
        bus.DeclareSignal<FU::Flow::ShowForceUpdateWindow>();
        bus.DeclareSignal<FU::Flow::ClickedUpdateButton>();
        bus.DeclareSignal<FU::Flow::ClickedLaterButton>();
        bus.DeclareSignal<FU::Flow::GetRewardButton>();
        // The container gets the very objects the members point to. Tests should change those
        // objects in place: putting a new pointer into a member would leave the container with the
        // old one.
        w.container.Bind<FU::ForceUpdateConfig>().FromInstance(config);
        w.container.Bind<FU::ForceUpdateSave>().FromInstance(save);
        w.container.Bind<FU::ForceUpdateSystem>().FromInstance(system);
        w.container.Bind<Thornvale::Wallet::CurrencyDataCollection>().FromInstance(currencies);
        w.container.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet);
        w.container.Bind<Platform::IUrlOpener>().FromInstance(opener);
        // The four handlers write into one list, so the order across different signals is kept
        // too. An entry is the signal's name and its version, such as "GetRewardButton 1.2.0".
        subscriptions.push_back(bus.Subscribe<FU::Flow::ShowForceUpdateWindow>(
            [this](const auto& s) { fired.push_back("ShowForceUpdateWindow " + s.TargetVersion); }));
        subscriptions.push_back(bus.Subscribe<FU::Flow::ClickedUpdateButton>(
            [this](const auto& s) { fired.push_back("ClickedUpdateButton " + s.TargetVersion); }));
        subscriptions.push_back(bus.Subscribe<FU::Flow::ClickedLaterButton>(
            [this](const auto& s) { fired.push_back("ClickedLaterButton " + s.TargetVersion); }));
        subscriptions.push_back(bus.Subscribe<FU::Flow::GetRewardButton>(
            [this](const auto& s) { fired.push_back("GetRewardButton " + s.TargetVersion); }));
    }

    // The loading scene's update prompt, built from the shipped scene on its own (inactive, as
    // shipped) and injected as the scene would be.
    Bowfolk::ForceUpdate::View::ForceUpdateWindow* BuildPrompt() {
        const Engine::JsonAsset scene =
            w.world.GetOrCreateSystem<Engine::AssetStore>().ReadJson("Scenes/Loading");
        if (!scene) {
            // The fatal ASSERT macros only work in functions returning void, so the failure is
            // recorded here and the caller gets null.
            ADD_FAILURE() << "no loading scene";
            return nullptr;
        }
        // A document of the same shape with just the prompt's object in it, so nothing else of the
        // loading scene has to be known to the registry.
        Engine::Json document = {{"objects", Engine::Json::array()}};
        for (const Engine::Json& object : (*scene.document)["objects"])
            if (object["name"] == "ForceUpdateWindow") document["objects"].push_back(object);
        std::string error;
        auto parsed = Engine::ObjectTemplate::Parse(Engine::ComponentRegistry::Of(w.world), document,
                                                    Engine::ObjectTemplate::Kind::Scene, "Loading", error);
        EXPECT_TRUE(parsed) << error;
        // EXPECT_TRUE lets the function go on, so this return keeps a failed parse from being used
        // below.
        if (!parsed) return nullptr;
        Engine::Scene& loading = w.world.CreateScene("Loading", 1);
        loading.SetLoaded(true);
        Engine::ObjectTemplate::BuildOptions options;
        options.scene = &loading;
        const std::vector<Engine::GameObject*> roots = parsed->Build(w.world, options, error);
        EXPECT_EQ(roots.size(), 1u) << error;
        if (roots.size() != 1) return nullptr;
        // Injected before the lifecycle is released, so the prompt has its dependencies by the
        // time its own start-up code runs.
        w.container.InjectGameObject(*roots.front());
        w.world.ReleaseLifecycle(*roots.front());
        return roots.front()->GetComponentInChildren<Bowfolk::ForceUpdate::View::ForceUpdateWindow>(true);
    }

    // Makes the prompt due: a launch recorded an hour ago, the app below the minimum.
    void MakeUpdateDue() {
        std::string target;
        // This check is made for its effect on the record: the first one stores the launch time
        // and never prompts. The one after it can, as 1.0.0 is below 1.2.0 and no prompt has been
        // shown.
        system->ShouldShowUpdate(target);  // the first launch
        now += Engine::TimeSpan::kTicksPerHour;
    }
    // Makes the reward due: a prompt asked for 1.2.0, and the app now runs it.
    void MakeRewardDue() {
        // Writes the pending version straight into the record, without a prompt on screen. Raising
        // the app from 1.0.0 to 1.2.0 then reaches it, and the reward is owed.
        save->MarkPromptShown(std::string("1.2.0"));
        version->Set("1.2.0");
    }

    ScreenTest::ScreenWorld w;
    int64_t now = kStart;
    std::shared_ptr<FU::ForceUpdateConfig> config = std::make_shared<FU::ForceUpdateConfig>();
    std::shared_ptr<FU::ForceUpdateSave> save = std::make_shared<FU::ForceUpdateSave>();
    std::shared_ptr<FU::FixedAppVersion> version = std::make_shared<FU::FixedAppVersion>("1.0.0");
    // Members are initialised in the order they are declared, so config, save and version have to
    // stay above this one, which is built from them.
    std::shared_ptr<FU::ForceUpdateSystem> system =
        std::make_shared<FU::ForceUpdateSystem>(config, save, version);
    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currencies =
        std::make_shared<Thornvale::Wallet::CurrencyDataCollection>();
    std::shared_ptr<RecordingWallet> wallet = std::make_shared<RecordingWallet>();
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::vector<std::string> fired;
    // Declared last and so destroyed first, while the fired list and the world with its signal bus
    // still exist.
    std::vector<Engine::Connection> subscriptions;
};

}  // namespace ForceUpdateTest
