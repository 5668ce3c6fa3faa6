/*
 * Builds in one constructor the world, container and services that free reward tests run against,
 * and keeps the bound objects as fields, so a test can change settings, the save or the reward
 * answer after construction. The order is fixed: component types, asset files, settings, bindings,
 * the particles service, then the screen and the effect window. A test then fills the chain with
 * SetChain and the tile helpers, moves time on with Frames and reads the wallet with Balance.
 * Because the container is given the same instances the fields hold, nothing has to be bound again
 * after such a change.
 */
#pragma once
// The screen framework with a real wallet, the chest opening, the reward effects and the free
// reward popup's services bound in one container: the Gold and Gem counters are on screen under
// a plain screen, the reward effect window is open, and frames tick the effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/chests/chest_loot_provider.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/economy_registration.h"
#include "economy/free_rewards/chain_rewards_collection.h"
#include "economy/free_rewards/free_reward_asset_factory.h"
#include "economy/free_rewards/free_rewards_bindings.h"
#include "economy/reward_particles/particles_attractors.h"
#include "economy/reward_particles/reward_particles.h"
#include "economy/reward_particles/reward_particles_settings.h"
#include "economy/reward_particles/reward_particles_window.h"
#include "economy/rewards/reward_service.h"
#include "economy/wallet/currency_data_collection.h"
#include "engine/routines/task_completion_source.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/commands/provider.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/framework/ui/screen_test_world.h"

namespace FreeRewardsTest {

namespace DR = Meta::DailyReward;
using Bowfolk::Davizer::Result;
using Thornvale::Wallet::Gem;
using Thornvale::Wallet::Gold;

// A rewarded action the test answers when it likes.
class HeldReward final : public Bowfolk::Davizer::IRewardService {
public:
    // Every requested placement in call order, repeats included.
    std::vector<std::string> placements;
    Engine::TaskCompletionSource<Result> pending;

    // The task stays open until the test completes `pending`, so the state during the wait can be
    // looked at. Each call starts a fresh source and the field keeps just the newest one: answer a
    // request before starting the next, or the earlier one can no longer be completed from here.
    Engine::Task<Result> TryGetReward(std::string placement) override {
        placements.push_back(placement);
        pending = Engine::TaskCompletionSource<Result>();
        return pending.task();
    }
    // The three availability answers are constant for every placement and source, so a reward is
    // held back here solely by `pending`.
    bool IsRewardAvailable(const std::string&) const override { return true; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return true; }
    Engine::Event<>& Updated() override { return updated_; }

private:
    Engine::Event<> updated_;
};

// Settings handed over as they are, without a settings provider.
template <typename T>
class Fixed final : public Thornvale::Settings::ISettingsInstance<T> {
public:
    // Hands out the shared pointer itself, not a copy, so an edit made through `settings` shows in
    // what a holder got earlier.
    std::shared_ptr<T> S() const override { return settings; }
    std::shared_ptr<T> settings = std::make_shared<T>();
};

// The one currency string fills the name, the type and both logo names: "Gold" gives "logo_Gold"
// for the active logo and "logo_Gold_off" for the inactive one.
inline std::unique_ptr<DR::Rewards::RewardType> CurrencyTile(const std::string& currency, int from, int to,
                                                             int round) {
    auto reward = std::make_unique<DR::Rewards::CurrencyReward>();
    reward->Name = currency;
    reward->CurrencyType = currency;
    reward->RewardCount = {from, to};
    reward->RoundValue = round;
    reward->ActiveRewardLogo = "logo_" + currency;
    reward->InactiveRewardLogo = "logo_" + currency + "_off";
    return reward;
}
// `setup` should name one of the chests the Rig copies into the asset folder; the logos stay at
// their defaults.
inline std::unique_ptr<DR::Rewards::RewardType> ChestTile(const std::string& setup) {
    auto reward = std::make_unique<DR::Rewards::ChestReward>();
    reward->Name = "Chest";
    reward->ChestSetup = setup;
    return reward;
}

// Field initializers run before the constructor body, so the objects to bind exist by then.
// `particles` is the exception: it is null until the body resolves it.
struct Rig {
    // `registerFirst` registers further component types before the screens come up (a layer
    // above's own, which the screen world's stand-ins would otherwise take the names of).
    explicit Rig(const std::function<void(Engine::ComponentRegistry&)>& registerFirst = {}) {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Bowfolk::RegisterEconomyComponents(registry);
        // The default argument is an empty function, and calling an empty std::function throws,
        // hence the test.
        if (registerFirst) registerFirst(registry);
        // The shipped chests, for chest tiles.
        std::filesystem::create_directories(w.assets.path() / "Settings");
        // A recursive copy makes the last directory of the target path but not its parents, which
        // is why "Settings" is created first.
        std::filesystem::copy(TestSupport::DataSource() / "Settings/Chests",
                              w.assets.path() / "Settings/Chests", std::filesystem::copy_options::recursive);
        particleSettings->settings->ParticleImagePairs = {
            {Thornvale::Bowfolk::UI::ParticleImagePreset::Default, "UI/RewardParticles/CurrencyIcons"}};
        // Davizer has an entry here as well, although the screen below carries counters for Gold
        // and Gem alone.
        currencyData->currenciesData = {
            {"Gold", Thornvale::UI::UINodeId::Gold, "icon_gold", {}, "Gold"},
            {"Gem", Thornvale::UI::UINodeId::Gem, "icon_gem", {}, "Gems"},
            {"Davizer", Thornvale::UI::UINodeId::Davizer, "icon_davizer", {}, "Davizer"}};
        Engine::DiContainer& c = w.container;
        c.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(w.world));
        c.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet.wallet);
        c.Bind<Thornvale::Wallet::CurrencyFactory>().FromInstance(wallet.currencies);
        c.Bind<Thornvale::Wallet::CurrencyDataCollection>().FromInstance(currencyData);
        c.Bind<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::UI::RewardParticlesSettings>>()
            .FromInstance(particleSettings);
        c.Bind<Thornvale::Bowfolk::UI::ParticlesAttractors>().AsSingle();
        // Bound through a provider, since the window object does not exist yet; it is instantiated
        // near the end of this constructor.
        Thornvale::Core::BindProvider<Thornvale::Bowfolk::UI::RewardParticlesWindow>(c);
        c.Bind<Thornvale::Bowfolk::UI::RewardParticles>().AsSingle();
        c.Bind<Bowfolk::ChestOpeningCoordinator>().FromInstance(coordinator);
        c.Bind<Thornvale::Settings::ISettingsInstance<DR::ChainRewardsCollection>>().FromInstance(chains);
        c.Bind<Thornvale::Bowfolk::Save::AdDailyRewardSave>().FromInstance(save);
        c.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        DR::BindFreeRewardAssetFactory(c);
        // Resolving builds the service from the bindings above, so a new dependency of the effects
        // has to be bound before this line.
        particles = c.Resolve<Thornvale::Bowfolk::UI::RewardParticles>();
        particles->Initialize();

        w.Open();
        // Written before the screen is added, because AddScreenAsync asks for the template by this
        // same name.
        w.Write("CountersScreen",
                ScreenTest::ScreenTemplate("CountersScreen", "PlainScreen", {"Gold", "Gem"}));
        auto counters = w.controller->AddScreenAsync<ScreenTest::PlainScreen>("CountersScreen");
        // EXPECT and not ASSERT: gtest's fatal assertions return from the function and do not
        // compile in a constructor.
        EXPECT_TRUE(w.Await(counters));
        w.controller->ShowScreen(counters.Result());
        c.InstantiateTemplate("UI/RewardParticlesWindow", &w.canvas->transform());
        // These frames pass before the test body starts, so a test's own frame counts begin after
        // them.
        Frames(5);
    }

    // Frames of the world, with the effects' per-frame tick.
    void Frames(int n) {
        // The world steps first and the effects tick after it, so a tick sees the state of the
        // frame just made. Stepping `w.world` directly would leave out the tick made here.
        for (int i = 0; i < n; ++i) {
            w.world.Step(1);
            particles->Tick();
        }
    }
    // Reads the wallet and not the number on a counter, which can lag behind while icons are still
    // flying.
    int Balance(const Thornvale::Wallet::ICurrencyType& currency) const {
        return wallet.wallet->GetAmountOf(currency).Value();
    }
    template <typename T>
    int Balance() const {
        return Balance(Thornvale::Wallet::CurrencyInstance<T>());
    }
    // A chain of the given tiles and a gold main reward.
    void SetChain(std::vector<std::unique_ptr<DR::Rewards::RewardType>> tiles) {
        // Replaces whatever chains were set, so exactly one remains. The tiles are held by
        // unique_ptr, so the chain takes them over and has to be moved into the list. An empty
        // vector leaves a chain with the main reward alone.
        DR::ChainRewards chain;
        chain.MainReward = CurrencyTile("Gold", 500, 501, 1);
        chain.Rewards = std::move(tiles);
        chains->settings->ChainsRewards.clear();
        chains->settings->ChainsRewards.push_back(std::move(chain));
    }

    ScreenTest::ScreenWorld w;
    WalletTesting::WalletFixture wallet;
    std::shared_ptr<Fixed<Thornvale::Bowfolk::UI::RewardParticlesSettings>> particleSettings =
        std::make_shared<Fixed<Thornvale::Bowfolk::UI::RewardParticlesSettings>>();
    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currencyData =
        std::make_shared<Thornvale::Wallet::CurrencyDataCollection>();
    // The initializer reads `wallet.wallet`, so `wallet` must stay declared above this field.
    // Chest openings and currency rewards then pay into the same wallet that Balance reads.
    std::shared_ptr<Bowfolk::ChestOpeningCoordinator> coordinator =
        std::make_shared<Bowfolk::ChestOpeningCoordinator>(
            std::make_shared<Bowfolk::ChestLootProvider>(std::make_shared<Engine::Random>(1), nullptr,
                                                         nullptr),
            wallet.wallet, nullptr);
    std::shared_ptr<Fixed<DR::ChainRewardsCollection>> chains =
        std::make_shared<Fixed<DR::ChainRewardsCollection>>();
    // Default constructed for each rig, so no progress carries over between tests; a test can fill
    // it in through this pointer.
    std::shared_ptr<Thornvale::Bowfolk::Save::AdDailyRewardSave> save =
        std::make_shared<Thornvale::Bowfolk::Save::AdDailyRewardSave>();
    std::shared_ptr<HeldReward> rewards = std::make_shared<HeldReward>();
    std::shared_ptr<Thornvale::Bowfolk::UI::RewardParticles> particles;
};

}  // namespace FreeRewardsTest
