#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/scene/component_registry.h"

namespace Thornvale::Shop {
class ShopItem;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Thornvale::Time {
class ITimeService;
}
namespace Thornvale::Bowfolk::Save {
class AdsSave;
}

namespace Bowfolk {

// The shop's row of daily rewards: the catalogue's items it names (claimed with an
// advertisement, their amounts changing every UTC day), shown in an order that changes once a
// UTC day and stays put within it; it tells the shop badge whether any can still be taken and
// announces every claim.
class DailyRewardsController : public Engine::Component {
    BOWFOLK_COMPONENT(DailyRewardsController)

public:
    // One place of the day's order: the index into the items and its random sort key (0..99).
    struct ShuffleArrayEllement {
        int32_t idx = 0;
        int32_t value = 0;
        friend bool operator==(const ShuffleArrayEllement&, const ShuffleArrayEllement&) = default;
    };
    using PurchaseCheck = std::function<bool(Thornvale::Shop::ShopItem&)>;

    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void UseSources(std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave,
                    std::shared_ptr<const Thornvale::Time::ITimeService> timeService);

    // The items in their authored order; replaces the ones named by id.
    void SetDailyRewards(std::vector<std::shared_ptr<Thornvale::Shop::ShopItem>> items);
    const std::vector<std::shared_ptr<Thornvale::Shop::ShopItem>>& DailyRewards() const {
        return dailyRewards_;
    }
    const std::vector<std::string>& dailyRewardIds() const { return dailyRewardIds_; }
    // Whether an item can be bought now; by default its price is available and its purchase
    // limit not reached. The game asks its own items.
    void SetPurchaseCheck(PurchaseCheck check) { purchaseCheck_ = std::move(check); }

    // Makes the order of today's UTC day, unless it exists already.
    void Shuffle();
    const std::vector<ShuffleArrayEllement>& ShuffleArray() const { return shuffleArray_; }
    // The day of the year the order was made for; 0 before the first.
    int32_t day() const { return day_; }
    // The shop screen has set up its daily rewards on the day of the current order.
    bool IsShopOpenToday() const;
    // At least one of the items can be bought now.
    bool DailyRewardsAvaliable() const;

    // After each bought item, once the order was brought up to date.
    Engine::Event<>& OnDailyRewardBought() { return onDailyRewardBought_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void ResolveItems();

    std::vector<std::string> dailyRewardIds_;
    std::vector<std::shared_ptr<Thornvale::Shop::ShopItem>> dailyRewards_;
    std::vector<ShuffleArrayEllement> shuffleArray_;
    int32_t day_ = 0;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave_;
    std::shared_ptr<const Thornvale::Time::ITimeService> timeService_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> storage_;
    PurchaseCheck purchaseCheck_;
    std::vector<Engine::Connection> bought_;
    Engine::Event<> onDailyRewardBought_;
};

}  // namespace Bowfolk
