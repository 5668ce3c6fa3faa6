#pragma once
// A skins collection on its own: a small catalogue built in code, a level service and kill counter
// the test moves, a real wallet and the real shop over scripted rewarded actions, and the signals
// the collection fires, recorded.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/level/level_service.h"
#include "collection/player_stats/player_stats_service.h"
#include "collection/skins/skins_service.h"
#include "collection/skins/skins_settings.h"
#include "collection/skins/skins_shop.h"
#include "economy/contracts/currencies.h"
#include "economy/rewards/reward_service.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/task_completion_source.h"
#include "framework/game/progression_signals.h"
#include "tests/economy/wallet/wallet_test_support.h"

namespace SkinsTesting {

using Bowfolk::Davizer::Result;
using namespace Bowfolk;
using namespace Bowfolk::Skins;

// What a setup differs in from a plain, free, level-0 skin.
struct SetupSpec {
    std::string id;
    bool isDefault = false;
    SkinUnlockTargetType targetType = SkinUnlockTargetType::CompleteLevel;
    int target = 0;
    SkinPriceType priceType = SkinPriceType::Currency;
    int price = 0;
    std::string currency = "Gold";
    bool disablePopUp = false;
};

template <typename TSetup>
std::shared_ptr<TSetup> MakeSetup(const SetupSpec& spec) {
    auto setup = std::make_shared<TSetup>();
    setup->id = spec.id;
    setup->displayName = spec.id;
    setup->isDefault = spec.isDefault;
    setup->unlockTargetType = spec.targetType;
    setup->unlockTarget = spec.target;
    setup->priceType = spec.priceType;
    setup->price = spec.price;
    setup->currency = spec.currency;
    setup->disablePopUp = spec.disablePopUp;
    return setup;
}

// Rewarded actions that answer with `result` at once, or, when `hold` is set, stay open until the
// test finishes them.
class ScriptedRewards final : public Bowfolk::Davizer::IRewardService {
public:
    Engine::Task<Result> TryGetReward(std::string placement) override {
        placements.push_back(std::move(placement));
        if (!hold) return Engine::Task<Result>::FromResult(result);
        open.emplace_back();
        return open.back().task();
    }
    bool IsRewardAvailable(const std::string&) const override { return available; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return available; }
    Engine::Event<>& Updated() override { return updated; }

    // Finishes the oldest open action.
    void Finish(Result r) {
        Engine::TaskCompletionSource<Result> first = open.front();
        open.erase(open.begin());
        first.TrySetResult(r);
    }

    bool available = true;
    bool hold = false;
    Result result = Result::Watched;
    std::vector<std::string> placements;
    std::vector<Engine::TaskCompletionSource<Result>> open;
    Engine::Event<> updated;
};

// The collection with its neighbours; add setups to `settings`, then Start.
struct SkinsRig {
    SkinsRig() {
        bus->DeclareSignal<Bowfolk::Signals::SkinUnlocked>();
        bus->DeclareSignal<Bowfolk::Signals::SkinBought>();
        unlockedSignal = bus->Subscribe<Bowfolk::Signals::SkinUnlocked>(
            [this](const Bowfolk::Signals::SkinUnlocked& s) { unlockedIds.push_back(s.Skin()->ID()); });
        boughtSignal =
            bus->Subscribe<Bowfolk::Signals::SkinBought>([this](const Bowfolk::Signals::SkinBought& s) {
                boughtIds.push_back(s.Skin()->ID());
                boughtSources.push_back(s.Source());
            });
        shop = std::make_shared<SkinsShop>(rewards, money.wallet, money.moneyFactory);
        shop->Initialize();
    }

    void Color(const SetupSpec& spec) { settings->ColorSkins().push_back(MakeSetup<ColorSkinSetup>(spec)); }
    void Armament(const SetupSpec& spec) {
        settings->ArmamentSkins().push_back(MakeSetup<ArmamentSkinSetup>(spec));
    }
    void Trail(const SetupSpec& spec) {
        settings->ProjectileTrailSkins().push_back(MakeSetup<ProjectileTrailSkinSetup>(spec));
    }

    // A new service over the same neighbours, given `save` as the save machinery would.
    std::shared_ptr<SkinsService> Start(
        std::shared_ptr<SkinsSaveData> save = std::make_shared<SkinsSaveData>()) {
        service = std::make_shared<SkinsService>();
        SkinsService::Services s;
        s.settings = settings;
        s.levels = levels;
        s.shop = shop;
        s.stats = stats;
        s.signalBus = bus;
        s.currencies = money.currencies;
        service->Use(std::move(s));
        service->Deserialize(std::move(save), {});
        service->LateInitialize();
        return service;
    }

    // The collection's skin with that ID, of any kind.
    ISkin* Skin(const std::string& id) const {
        for (ISkin* skin : service->AllSkins())
            if (skin->ID() == id) return skin;
        return nullptr;
    }
    std::shared_ptr<ISkin> Shared(const std::string& id) const { return Skin(id)->shared_from_this(); }

    void SetGold(int amount) {
        money.wallet->Reset<Thornvale::Wallet::Gold>();
        money.wallet->Add(
            Thornvale::Wallet::Money(money.currencies->TypeOf<Thornvale::Wallet::Gold>(), amount));
    }
    int Gold() const { return money.wallet->GetAmountOf<Thornvale::Wallet::Gold>().Value(); }

    std::shared_ptr<SkinsSettings> settings = std::make_shared<SkinsSettings>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<PlayerStats::PlayerStatsService> stats =
        std::make_shared<PlayerStats::PlayerStatsService>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<ScriptedRewards> rewards = std::make_shared<ScriptedRewards>();
    WalletTesting::WalletFixture money;
    std::shared_ptr<SkinsShop> shop;
    std::shared_ptr<SkinsService> service;
    std::vector<std::string> unlockedIds;
    std::vector<std::string> boughtIds;
    std::vector<SkinBuySource> boughtSources;
    Engine::Connection unlockedSignal, boughtSignal;
};

}  // namespace SkinsTesting
