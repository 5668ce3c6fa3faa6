#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "economy/chests/chest_setup.h"
#include "economy/shop/shop_item.h"
#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/serialization/engine_value_fields.h"

namespace Engine {
class Random;
class SignalBus;
class Injector;
}  // namespace Engine
namespace Platform {
class IReachability;
}
namespace Thornvale::Shop {
class IShop;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk::Save {
class AdsSave;
class EconomySave;
class HeroesSave;
class StarterPackSave;
}  // namespace Thornvale::Bowfolk::Save
namespace Bowfolk {
class IAdDisabler;
class IGodCardsShop;
class LevelService;
class ChestOpeningCoordinator;

// How many units a daily shop reward gives: a draw from [x, y) of the range, cut down to a
// multiple of the step.
struct DailyRewardSettings {
    Engine::Vector2 rewardRange;
    int32_t rewardMultiplicity = 1;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("rewardRange", rewardRange);
        v.Field("rewardMultiplicity", rewardMultiplicity);
    }
};

// The count a daily reward gives on the given day of the year: the same all day, since the
// draw is seeded by the day alone. A reversed range uses its lower bound.
int32_t DailyRewardCount(const DailyRewardSettings& settings, int dayOfYear);

// Raised when an item's own goods could not be granted, so the buyer can undo the payment.
class ItemEffectFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the game's items use to grant their goods; any of it may be missing in a small world.
struct BowfolkItemServices {
    // Weak: the shop holds the catalogue, which holds the items.
    std::weak_ptr<Thornvale::Shop::IShop> shop;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> ads;
    std::shared_ptr<Thornvale::Bowfolk::Save::StarterPackSave> starterPacks;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes;
    std::shared_ptr<LevelService> levels;
    std::shared_ptr<Engine::SignalBus> signals;
    std::shared_ptr<IAdDisabler> adDisabler;
    std::shared_ptr<Bowfolk::ChestOpeningCoordinator> chests;
    // Reads a chest asset by name; nothing (after an error line) when it does not exist.
    std::function<std::optional<Bowfolk::ChestSetup>(std::string_view)> loadChest;
    std::shared_ptr<IGodCardsShop> godCards;
    std::shared_ptr<Platform::IReachability> reachability;
    // The run's seeded generator (a --seed run picks the same chests).
    std::shared_ptr<Engine::Random> random;

    // Every service the container has.
    static std::shared_ptr<BowfolkItemServices> From(Engine::Injector& injector);
};

// Base of the game's shop items: what a completed purchase grants, whether the item can be
// bought now and how many units its views announce.
class BowfolkItem : public Thornvale::Shop::ShopItem {
public:
    bool IsDailyReward = false;
    DailyRewardSettings dailyRewardSettings;

    void SetServices(std::shared_ptr<const BowfolkItemServices> services) { services_ = std::move(services); }
    bool HasServices() const { return services_ != nullptr; }
    // Takes the services from the container the catalogue loads in.
    void Inject(Engine::Injector& injector) override { SetServices(BowfolkItemServices::From(injector)); }

    // Raised when the item's look changes without a purchase (a hero's ad views count up).
    Engine::Event<>& OnItemStateChanged() { return stateChanged_; }
    void ItemStateChanged() { stateChanged_.Invoke(); }

    // The item's category, as analytics and views name it.
    virtual std::string_view Type() const = 0;
    // The units a purchase gives now; the base gives the daily count.
    virtual int32_t GetRewardCount() const;
    // Whether a purchase would grant anything now; buyers refuse the purchase otherwise.
    virtual bool CanBePurchased() = 0;
    // The rewarded-action placement of an ad-priced purchase of this item.
    std::string AdPlacement() const { return (IsDailyReward ? "dail_reward_" : "ad_reward_") + Id(); }

    // Refuses (std::invalid_argument naming the asset and its fields) an item whose asset wrote
    // a price or a count of goods out of range, so the shop leaves it out; then the shop's own
    // initialisation.
    void Initialize() override;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    // Grants through Grant; any error there becomes ItemEffectFailed.
    void BoughtSucceeded() final;
    void BoughtFailed() override {}
    virtual void Grant() = 0;

    int32_t DailyCount() const;
    // Called by Visit after a count of goods is read: a count the asset wrote below 0, past what
    // an int holds (which the reader would leave at its default) or not whole keeps the item out
    // of the shop. `list` names a list whose entries each hold the count as `name`.
    void CheckWrittenCount(Engine::FieldVisitor& v, std::string_view name);
    void CheckWrittenCounts(Engine::FieldVisitor& v, std::string_view list, std::string_view name);
    const BowfolkItemServices& services() const;
    // Logs once per item that a service is missing for this item's purchase.
    void ReportMissing(std::string_view service) const;

private:
    // One authored value out of range: the field's path and what the asset wrote.
    struct OutOfRange {
        std::string field;
        std::string written;
        const char* range;
    };
    void NoteOutOfRange(std::string field, double written, const char* range);

    std::shared_ptr<const BowfolkItemServices> services_;
    Engine::Event<> stateChanged_;
    mutable bool reportedRange_ = false;
    std::vector<OutOfRange> outOfRange_;
};

}  // namespace Bowfolk
