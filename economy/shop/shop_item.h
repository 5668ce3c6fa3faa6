#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "economy/shop/i_shop_pricing_resolver.h"
#include "economy/shop/pricing.h"
#include "economy/shop/pricing_state_text.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/io/prefs.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/player_prefs_stored_value.h"

namespace Engine {
class Injector;
}
namespace Thornvale::Time {
class ITimeService;
}

namespace Thornvale::Shop {

// Something the shop sells: a data asset with its prices, whose stored state (the stacks of
// limited prices and the number of completed purchases) lives in the preferences under the
// item's id. The catalogue injects, initialises and ticks every item; the game's items derive
// from it and grant their goods in BoughtSucceeded.
class ShopItem {
public:
    virtual ~ShopItem() = default;
    ShopItem() = default;
    ShopItem(const ShopItem&) = delete;
    ShopItem& operator=(const ShopItem&) = delete;

    // Authored fields.
    std::string id;
    std::string groupId;
    std::string displayName;
    // The asset's own name, for DisplayName when displayName is empty.
    std::string assetName;
    bool LimitedBoughtCount = false;
    int32_t MaxBoughtCount = 0;
    // In authored order; the list must not change after Initialize (the item listens to
    // each pricing's events).
    std::vector<Pricing> Pricings;
    std::string Description;
    std::string Icon;

    // What the catalogue injects before Initialize.
    const Time::ITimeService* TimeService = nullptr;
    Engine::Prefs* Preferences = nullptr;
    void SetPricingResolver(std::shared_ptr<const IShopPricingResolver> resolver) {
        PricingResolver = std::move(resolver);
    }
    std::shared_ptr<const IShopPricingResolver> PricingResolver;

    virtual const std::string& Id() const { return id; }
    virtual void SetId(std::string value) { id = std::move(value); }
    const std::string& GroupId() const { return groupId; }
    const std::string& DisplayName() const { return displayName.empty() ? assetName : displayName; }

    // Lets a game's item take its own services from the container, after the catalogue's
    // injections above and before Initialize.
    virtual void Inject(Engine::Injector& injector) { (void)injector; }
    // Runs the pricing tick (every frame, through the catalogue).
    virtual void Tick();
    // Reads the stored pricing state (writing the asset's when there is none, or rebuilding it
    // when it does not read) and creates the stored bought count.
    virtual void Initialize();
    virtual void Dispose() {}

    std::optional<ResolvedPricing> ResolvePricing();
    // The resolved pricing: the item's own object when the resolution keeps its currency and
    // price, else a new snapshot of the resolution; null when nothing resolves.
    std::shared_ptr<Pricing> CurrentPricing();
    std::shared_ptr<const Currency> CurrentCurrency();
    // What a price label shows for the item: its current currency's text for it; empty when no
    // pricing resolves.
    std::string CurrentPriceText();
    // The first pricing that is not available, or null.
    Pricing* ReloadingPricing();
    bool Available() const;
    std::vector<std::shared_ptr<const Currency>> Currencies() const;
    bool AvailableFor(const Currency& currency) const;
    // The first pricing with exactly that currency asset, or null.
    Pricing* TryGetPricingFor(const Currency& currency);
    // The first pricing whose currency is a T (or derives from it), or null.
    template <typename T>
    Pricing* TryGetPricingFor() {
        for (Pricing& pricing : Pricings)
            if (dynamic_cast<const T*>(pricing.Currency.get())) return &pricing;
        return nullptr;
    }
    // The pricing at the index, or null outside the list.
    Pricing* TryGetPricingByIndex(int32_t index);

    // The stored count of completed purchases; the setter stores it at once.
    int32_t BoughtCount() const;
    void SetBoughtCount(int32_t value);
    bool BoughtAtLeastOnce() const { return BoughtCount() > 0; }
    bool BoughtLimitExhausted() const { return LimitedBoughtCount && BoughtCount() >= MaxBoughtCount; }
    void ResetBoughtCount() { SetBoughtCount(0); }

    // Books a completed purchase: the goods, the count, the stack, the event, the stored text.
    void OnItemBoughtSucceeded(Pricing* pricing) { OnItemBoughtSucceededInternal(pricing); }
    void OnItemBoughtFailed();

    // Where the goods of a completed purchase are kept. False: in the preferences, where they
    // reach the disk in the payment's write. True: in the save document, written a moment later,
    // so a purchase keeps a record until a start finds its goods in the loaded save.
    virtual bool GoodsLiveInSave() const { return false; }
    // Grants the goods of a purchase that was paid and booked but whose goods the loaded save
    // lacks (the game stopped before the save was written): what BoughtSucceeded grants, without
    // the count, the stacks or the events, which were booked with the payment.
    virtual void GrantRecoveredGoods() { BoughtSucceeded(); }

    Engine::Event<>& PricingsChanged() { return pricingsChanged_; }
    Engine::Event<>& ItemBoughtSucceeded() { return itemBoughtSucceeded_; }
    Engine::Event<>& ItemBoughtFailed() { return itemBoughtFailed_; }

    // The preference keys: the pricing text under the id itself, the count under
    // "local:" + id + "BoughtCount".
    std::string BoughtCountKey() const { return Id() + "BoughtCount"; }

    virtual void Visit(Engine::FieldVisitor& v);

protected:
    virtual void OnItemBoughtSucceededInternal(Pricing* pricing);
    // The derived item grants its goods here.
    virtual void BoughtSucceeded() = 0;
    // The derived item reacts to a refused or failed purchase.
    virtual void BoughtFailed() = 0;
    // Writes the stored pricing text under the id.
    virtual std::string Serialize(const std::vector<Pricing>& pricings);
    // Reads it (writing the asset's first when the key is missing); nothing when it does not
    // read, after an error line naming the item.
    virtual std::optional<std::vector<StoredPricingState>> Deserialize();

private:
    void CreateBoughtCount();

    std::unique_ptr<Utils::PlayerPrefsStoredValue<int32_t>> boughtCount_;
    std::vector<Engine::Connection> relays_;
    Engine::Event<> pricingsChanged_;
    Engine::Event<> itemBoughtSucceeded_;
    Engine::Event<> itemBoughtFailed_;
};

}  // namespace Thornvale::Shop
