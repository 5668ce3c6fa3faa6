/*
 * Keeps an item's prices and purchase count in step with the preferences and answers which price
 * applies now. Initialize has to run before a count can be set: it lays the stored pricing state
 * over the authored pricings, relays their events into one, and creates the stored count. Price
 * queries build on each other, from ResolvePricing through CurrentPricing and CurrentCurrency to
 * CurrentPriceText. A completed purchase updates the goods, count and stack in memory first, then
 * writes the pricing text and saves the preferences.
 */
#include "economy/shop/shop_item.h"

#include <limits>

#include "economy/shop/currency.h"
#include "economy/shop/default_shop_pricing_resolver.h"
#include "engine/log/check.h"
#include "engine/log/log.h"
#include "framework/services/stored_value_text.h"

namespace Thornvale::Shop {

void ShopItem::Tick() {
    for (Pricing& pricing : Pricings) pricing.Tick();
}

// The text is returned even without preferences, so Initialize can parse the authored state
// straight from it. Nothing is flushed here; the purchase path calls Save itself afterwards.
std::string ShopItem::Serialize(const std::vector<Pricing>& pricings) {
    std::string text = PricingStateText::Write(pricings);
    if (Preferences) Preferences->SetString(Id(), text);
    return text;
}

std::optional<std::vector<StoredPricingState>> ShopItem::Deserialize() {
    ENGINE_CHECK(Preferences != nullptr, std::nullopt);
    // A missing key is seeded from the current pricings and the text just written is parsed like
    // any other, so both cases share one path.
    const std::string text = Preferences->HasKey(Id()) ? Preferences->GetString(Id()) : Serialize(Pricings);
    std::string error;
    auto states = PricingStateText::Read(text, error);
    if (!states)
        Engine::Log::Error(
            "[ShopItem] The stored pricings of item '{}' do not read ({}); they are rebuilt from the asset",
            Id(), error);
    return states;
}

void ShopItem::Initialize() {
    auto states = Deserialize();
    if (!states) {
        std::string ignored;
        // On a first Initialize the pricings still hold their asset values here, and Serialize
        // replaces the unreadable entry with them.
        states = PricingStateText::Read(Serialize(Pricings), ignored);
    }
    relays_.clear();
    for (size_t i = 0; i < Pricings.size(); ++i) {
        Pricing& pricing = Pricings[i];
        // States match pricings by position. With three pricings and two stored states, index 2
        // keeps its asset values; surplus states are ignored. The authored order is therefore part
        // of what is stored.
        if (states && i < states->size()) {
            const StoredPricingState& stored = (*states)[i];
            pricing.SetCurrentStack(stored.CurrentStack);
            pricing.LastBoughtTime = stored.LastBoughtTime;
            pricing.NextStackTime = stored.NextStackTime;
            pricing.SetAvailable(stored.Available);
        }
        // Subscribing after the stored values are set keeps the restore from reaching
        // pricingsChanged_ through these relays, while events raised by pricing.Initialize below
        // do pass. The lambdas hold this item's address, which fits with copying being deleted.
        relays_.push_back(pricing.AvailabilityChanged().Subscribe([this] { pricingsChanged_.Invoke(); }));
        relays_.push_back(pricing.CurrentStackChanged().Subscribe([this] { pricingsChanged_.Invoke(); }));
        if (pricing.LimitedQuantity && !pricing.Refills())
            Engine::Log::Warning(
                "[ShopItem] Pricing {} of item '{}' is limited but reloads in {} minutes; its stacks never "
                "come back",
                i, Id(), pricing.MinutesToReload);
        // Comes last so that the pricing starts from the restored stack and times, not the
        // authored ones.
        pricing.Initialize(TimeService);
    }
    CreateBoughtCount();
}

void ShopItem::CreateBoughtCount() {
    ENGINE_CHECK(Preferences != nullptr);
    using Stored = Utils::PlayerPrefsStoredValue<int32_t>;
    int32_t fallback = 0;
    // The direct lookup needs the prefix spelled out, whereas Stored is handed the bare key below.
    const std::string fullKey = std::string(Stored::kKeyPrefix) + BoughtCountKey();
    if (Preferences->HasKey(fullKey) && LimitedBoughtCount) {
        std::string error;
        if (!Utils::StoredValueText<int32_t>::Read(Preferences->GetString(fullKey), error)) {
            // Selling a one-time item twice is worse than withholding it once.
            Engine::Log::Error(
                "[ShopItem] The stored bought count of item '{}' does not read; the item counts as sold out",
                Id());
            // With a limit of 1 the fallback is 1, and BoughtLimitExhausted sees 1 >= 1. Items
            // without a limit skip this branch and fall back to 0.
            fallback = MaxBoughtCount;
        }
    }
    boughtCount_ = std::make_unique<Stored>(*Preferences, BoughtCountKey(), fallback);
}

// Reads 0 until Initialize has created the stored count, whereas the setter requires it to exist.
int32_t ShopItem::BoughtCount() const {
    return boughtCount_ ? boughtCount_->Value() : 0;
}

void ShopItem::SetBoughtCount(int32_t value) {
    ENGINE_CHECK(boughtCount_ != nullptr);
    boughtCount_->SetValue(value);
}

std::optional<ResolvedPricing> ShopItem::ResolvePricing() {
    if (PricingResolver) return PricingResolver->Resolve(*this);
    return DefaultShopPricingResolver().Resolve(*this);
}

std::shared_ptr<Pricing> ShopItem::CurrentPricing() {
    const auto resolved = ResolvePricing();
    if (!resolved) return nullptr;
    Pricing* own = resolved->OriginalPricing();
    // The aliasing constructor with an empty owner gives a non-owning pointer to the live pricing,
    // valid only while the item and its list stay in place. If a pricing of 100 resolves to 80,
    // the prices differ and the caller gets a separate snapshot instead.
    if (own && own->Currency == resolved->Currency() && own->Price == resolved->Price())
        return std::shared_ptr<Pricing>(std::shared_ptr<void>(), own);  // the item keeps it alive
    return resolved->CreatePricingSnapshot();
}

std::shared_ptr<const Currency> ShopItem::CurrentCurrency() {
    const auto pricing = CurrentPricing();
    return pricing ? pricing->Currency : nullptr;
}

std::string ShopItem::CurrentPriceText() {
    const auto currency = CurrentCurrency();
    return currency ? currency->GetPriceTextFor(*this) : std::string();
}

Pricing* ShopItem::ReloadingPricing() {
    for (Pricing& pricing : Pricings)
        if (!pricing.Available()) return &pricing;
    return nullptr;
}

bool ShopItem::Available() const {
    for (const Pricing& pricing : Pricings)
        if (pricing.Available()) return true;
    return false;
}

std::vector<std::shared_ptr<const Currency>> ShopItem::Currencies() const {
    std::vector<std::shared_ptr<const Currency>> currencies;
    for (const Pricing& pricing : Pricings) currencies.push_back(pricing.Currency);
    return currencies;
}

// Tells whether the item is priced in this very asset, compared by address; a pricing that is
// currently unavailable still counts.
bool ShopItem::AvailableFor(const Currency& currency) const {
    for (const Pricing& pricing : Pricings)
        if (pricing.Currency.get() == &currency) return true;
    return false;
}

Pricing* ShopItem::TryGetPricingFor(const Currency& currency) {
    for (Pricing& pricing : Pricings)
        if (pricing.Currency.get() == &currency) return &pricing;
    return nullptr;
}

Pricing* ShopItem::TryGetPricingByIndex(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Pricings.size()) return nullptr;
    return &Pricings[static_cast<size_t>(index)];
}

// The goods are granted before the count rises, so BoughtSucceeded still sees the number of
// earlier purchases. A null pricing skips the stack but is counted all the same.
void ShopItem::OnItemBoughtSucceededInternal(Pricing* pricing) {
    BoughtSucceeded();
    const int32_t count = BoughtCount();
    // The count stays at the int maximum instead of overflowing, which would be undefined for a
    // signed value.
    SetBoughtCount(count < std::numeric_limits<int32_t>::max() ? count + 1 : count);
    if (pricing) pricing->OnBought();
    itemBoughtSucceeded_.Invoke();
    // Runs after OnBought and the event, so the text holds the reduced stack and whatever
    // listeners changed in the pricings.
    Serialize(Pricings);
    // The count and the stacks reach the disk with the purchase, so a kill right after it
    // cannot sell a one-time item again.
    if (Preferences) Preferences->Save();
}

void ShopItem::OnItemBoughtFailed() {
    BoughtFailed();
    itemBoughtFailed_.Invoke();
}

void ShopItem::Visit(Engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("groupId", groupId);
    v.Field("displayName", displayName);
    v.Field("LimitedBoughtCount", LimitedBoughtCount);
    v.Field("MaxBoughtCount", MaxBoughtCount);
    v.Field("Pricings", Pricings);
    v.Field("Description", Description);
    v.Field("Icon", Icon);
}

}  // namespace Thornvale::Shop
