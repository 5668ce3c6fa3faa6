#pragma once
// A world with the game's shop: the save components, a wallet over real preferences, the shop
// framework with the game's three buyers, a rewarded action and god cards the test controls,
// a clock whose network time the test switches on and off, and the items the test adds.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collection/contracts/i_god_cards_shop.h"
#include "economy/catalogue/bowfolk_item.h"
#include "economy/rewards/reward_service.h"
#include "economy/shop/i_shop.h"
#include "engine/core/world.h"
#include "engine/di/project_context.h"
#include "engine/io/prefs.h"
#include "engine/routines/task_completion_source.h"
#include "platform/device/i_reachability.h"
#include "tests/economy/shop/shop_test_support.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/persistence/game_saves/game_saves_test_support.h"

namespace Thornvale::Shop {
class Currency;
}

namespace CatalogueTesting {

// Device time the test sets, with a network time that follows it while `online`.
class TrustedClock final : public Thornvale::Time::ITimeService {
public:
    Engine::DateTime now{2026, 3, 7, 9, 0, 0, Engine::DateTimeKind::Utc};
    bool online = true;

    void Advance(Engine::TimeSpan span) { now = now + span; }
    bool ServerTimeEnabled() const override { return online; }
    Engine::Connection SubscribeServerTimeRetrieved(std::function<void()>) override { return {}; }
    Engine::DateTime GetUtcTime() const override { return now; }
    Engine::DateTime GetLocalTime() const override { return now; }
    Engine::DateTime GetUtcTimeWithoutOffset() const override { return now; }
    Thornvale::Time::DateTimeRequest GetUtcTimeFromServer() const override {
        return online ? Thornvale::Time::DateTimeRequest::Success(now)
                      : Thornvale::Time::DateTimeRequest::Failed();
    }
    Thornvale::Time::DateTimeRequest GetLocalTimeFromServer() const override {
        return GetUtcTimeFromServer();
    }
    Thornvale::Time::DateTimeRequest GetUtcTimeFromServerWithoutOffset() const override {
        return GetUtcTimeFromServer();
    }
    void ResetRetrieveAttempts() override {}
    void ApplyTimeOffset(float) override {}
    void ResetTimeOffset() override {}
};

class FakeReachability final : public Platform::IReachability {
public:
    Platform::NetworkReachability value = Platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    Platform::NetworkReachability internetReachability() override { return value; }
};

// A rewarded action the test pays (or refuses) when it likes.
class HeldReward final : public Bowfolk::Davizer::IRewardService {
public:
    int asked = 0;
    bool available = true;
    std::vector<std::string> placements;
    Engine::TaskCompletionSource<Bowfolk::Davizer::Result> pending;

    Engine::Task<Bowfolk::Davizer::Result> TryGetReward(std::string placement) override {
        ++asked;
        placements.push_back(std::move(placement));
        pending = Engine::TaskCompletionSource<Bowfolk::Davizer::Result>();
        return pending.task();
    }
    bool IsRewardAvailable(const std::string&) const override { return available; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return available; }
    Engine::Event<>& Updated() override { return updated_; }

private:
    Engine::Event<> updated_;
};

// God cards by token name; a claim grants the count unless refused.
class FakeGodCards final : public Bowfolk::IGodCardsShop {
public:
    std::map<std::string, int32_t> counts;
    bool refuse = false;
    int claims = 0;
    int shown = 0;

    bool HasGodFor(const std::string& token) const override { return counts.contains(token); }
    int32_t CardsCountFor(const std::string& token) const override {
        const auto it = counts.find(token);
        return it == counts.end() ? 0 : it->second;
    }
    bool ClaimSelected(const std::string& token, Claim& claim) override {
        claim = {};
        if (refuse || CardsCountFor(token) < 1) return false;
        ++claims;
        claim.Cards[token] = CardsCountFor(token);
        advanced.Invoke();
        return true;
    }
    Engine::Event<>& OfferAdvanced() override { return advanced; }
    void ShowClaimResult(const Claim&) override { ++shown; }
    Engine::Event<> advanced;
};

inline Thornvale::Shop::Pricing Price(const std::shared_ptr<const Thornvale::Shop::Currency>& currency,
                                      float price, bool limited = false, int32_t maxStack = 0,
                                      float minutesToReload = 0.0f) {
    return ShopTesting::Price(price, limited, maxStack, minutesToReload, currency);
}

class CatalogueRig {
public:
    // Over `assets` when given (the shipped data for the screens), else over a folder of its own;
    // starting from a copy of the preferences file `prefsFrom` when given (a later start of a run).
    explicit CatalogueRig(int32_t gems = 1000, std::vector<std::string> heroes = {"Merlin", "Odysseus"},
                          std::filesystem::path assets = {}, std::filesystem::path prefsFrom = {});
    ~CatalogueRig();

    // An item of class T with the id and prices, added to the catalogue at Start.
    template <typename T>
    std::shared_ptr<T> Add(std::string id, std::vector<Thornvale::Shop::Pricing> pricings) {
        auto item = std::make_shared<T>();
        item->SetId(std::move(id));
        item->Pricings = std::move(pricings);
        item->TimeService = &clock;
        item->Preferences = prefs.get();
        items_.push_back(item);
        return item;
    }
    // An item read from an asset document as the shop's start-up reads it (`name` as
    // "Shop/Items/GoldPackBig"), added to the catalogue at Start.
    std::shared_ptr<Thornvale::Shop::ShopItem> AddAsset(std::string_view name, std::string_view json);
    // Loads the added items into the catalogue and hands them their services.
    void Start();
    void Buy(Thornvale::Shop::ShopItem& item);
    void Frame();

    int32_t Balance(std::string_view currency);
    template <typename T>
    std::shared_ptr<T> Get() {
        return context_->container().Resolve<T>();
    }
    Engine::DiContainer& container() { return context_->container(); }
    Engine::World& world() { return *world_; }

    Engine::Testing::TempDirectory dir;
    TrustedClock clock;
    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<FakeReachability> reachability = std::make_shared<FakeReachability>();
    std::shared_ptr<HeldReward> reward = std::make_shared<HeldReward>();
    std::shared_ptr<FakeGodCards> gods = std::make_shared<FakeGodCards>();
    std::shared_ptr<Thornvale::Shop::Currency> gemsCurrency;
    std::shared_ptr<Thornvale::Shop::Currency> adCurrency;
    std::shared_ptr<Thornvale::Shop::Currency> freeCurrency;
    std::vector<std::string> recruited;
    std::vector<std::string> adPurchases;

private:
    std::shared_ptr<GameSaveTests::CountingScheduler> scheduler_ =
        std::make_shared<GameSaveTests::CountingScheduler>();
    std::shared_ptr<GameSaveTests::FakeHeroes> heroes_ = std::make_shared<GameSaveTests::FakeHeroes>();
    std::shared_ptr<GameSaveTests::FakeGods> godAssets_ = std::make_shared<GameSaveTests::FakeGods>();
    std::shared_ptr<GameSaveTests::FakeApplicationEvents> events_ =
        std::make_shared<GameSaveTests::FakeApplicationEvents>();
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
    std::vector<std::shared_ptr<Thornvale::Shop::ShopItem>> items_;
    std::vector<Engine::Connection> signals_;
};

}  // namespace CatalogueTesting
