/*
 * Resolves authored item ids to catalogue items, derives a display order from the UTC day and
 * relays purchases to listeners. Awake fills the items and makes the first order; enabling
 * subscribes to each item and disabling drops those connections. A purchase runs Shuffle again,
 * which does work only when the day has changed, and then raises the controller's own event. The
 * order holds indices into the item list, so the two must be read together.
 */
#include "economy/daily_rewards/daily_rewards_controller.h"

#include <algorithm>
#include <utility>

#include "economy/shop/shop_item.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/i_time_service.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

void DailyRewardsController::Inject(Engine::Injector& injector) {
    adsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    timeService_ = injector.TryGet<Thornvale::Time::ITimeService>();
    storage_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
}

void DailyRewardsController::UseSources(std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave,
                                        std::shared_ptr<const Thornvale::Time::ITimeService> timeService) {
    adsSave_ = std::move(adsSave);
    timeService_ = std::move(timeService);
}

void DailyRewardsController::SetDailyRewards(std::vector<std::shared_ptr<Thornvale::Shop::ShopItem>> items) {
    dailyRewards_ = std::move(items);
    if (isActiveAndEnabled()) Subscribe();
}

void DailyRewardsController::ResolveItems() {
    // Without authored ids the list stays as it is, so items given through SetDailyRewards before
    // Awake survive.
    if (dailyRewardIds_.empty()) return;
    if (!storage_) {
        Engine::Log::Error(
            "[DailyRewardsController] No shop catalogue is bound; the daily rewards are empty");
        return;
    }
    std::vector<std::shared_ptr<Thornvale::Shop::ShopItem>> items;
    for (const std::string& id : dailyRewardIds_) {
        if (auto item = storage_->ItemFor(id))
            items.push_back(std::move(item));
        else
            Engine::Log::Error("[DailyRewardsController] The shop has no item \"{}\"; it is left out", id);
    }
    dailyRewards_ = std::move(items);
}

void DailyRewardsController::Awake() {
    // Items come first because Shuffle makes one entry for each item in the list.
    ResolveItems();
    Shuffle();
}

void DailyRewardsController::OnEnable() {
    Subscribe();
}

void DailyRewardsController::OnDisable() {
    bought_.clear();
}

void DailyRewardsController::Subscribe() {
    // Old connections go first, so a second call, from enabling or from SetDailyRewards, doesn't
    // make one purchase shuffle and announce twice.
    bought_.clear();
    for (const auto& item : dailyRewards_) {
        if (!item) continue;
        bought_.push_back(item->ItemBoughtSucceeded().Subscribe([this] {
            Shuffle();
            onDailyRewardBought_.Invoke();
        }));
    }
}

void DailyRewardsController::Shuffle() {
    if (!timeService_) {
        Engine::Log::Warning("[DailyRewardsController] No clock is bound; the daily order is not made");
        return;
    }
    const int32_t today = timeService_->GetUtcTime().DayOfYear();
    // The order is made once for a day; later calls on that day return here and keep it.
    if (today == day_) return;
    day_ = today;
    // The order depends on nothing but the day and the number of items.
    Engine::Random random(today);
    shuffleArray_.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(dailyRewards_.size()); ++i)
        shuffleArray_.push_back({i, random.Range(0, 100)});
    // Equal keys keep their authored order: keys 40, 7, 40 for items 0, 1, 2 give the order 1, 0,
    // 2.
    std::stable_sort(
        shuffleArray_.begin(), shuffleArray_.end(),
        [](const ShuffleArrayEllement& a, const ShuffleArrayEllement& b) { return a.value < b.value; });
}

bool DailyRewardsController::IsShopOpenToday() const {
    // Compares with the day of the last order and not with the clock, so past midnight the answer
    // follows the new day only after Shuffle has run.
    return adsSave_ && adsSave_->ShopDayOpened() == day_;
}

bool DailyRewardsController::DailyRewardsAvaliable() const {
    return std::any_of(dailyRewards_.begin(), dailyRewards_.end(), [this](const auto& item) {
        if (!item) return false;
        // A check that was set replaces the default test entirely; the two are not combined.
        if (purchaseCheck_) return purchaseCheck_(*item);
        return item->Available() && !item->BoughtLimitExhausted();
    });
}

void DailyRewardsController::Visit(Engine::FieldVisitor& v) {
    // The field holds ids, which ResolveItems looks up in the catalogue during Awake.
    v.Field("dailyRewards", dailyRewardIds_);
}

}  // namespace Bowfolk
