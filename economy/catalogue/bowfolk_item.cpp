/*
 * Reads, checks and grants the goods of a catalogue item, leaving it to each subclass what those
 * goods are. Visit fills the fields and notes numbers the asset wrote out of range, subclasses add
 * their own counts through the Check helpers, and Initialize turns the notes into one exception
 * before the item is set up. On a purchase BoughtSucceeded runs the subclass's Grant, which
 * reaches the game through the bundle built by From. That bundle may lack services, so a pointer
 * in it has to be tested before use.
 */
#include "economy/catalogue/bowfolk_item.h"

#include "economy/daily_rewards/daily_reward_count.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <limits>

#include "battle/level/level_service.h"
#include "collection/contracts/i_god_cards_shop.h"
#include "economy/catalogue/price_currencies.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/chest_setup_loader.h"
#include "economy/contracts/i_wallet.h"
#include "economy/shop/i_shop.h"
#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "framework/services/i_time_service.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/heroes_save.h"
#include "platform/device/i_reachability.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"

namespace Bowfolk {

namespace {

constexpr const char* kCountRange = "a whole count from 0 to 2147483647";
constexpr const char* kPriceRange = "a price from 0 to 2147483647";

// The number the asset wrote under `name`, of any size; none when it wrote none.
std::optional<double> WrittenNumber(Engine::FieldVisitor& v, std::string_view name) {
    if (v.Peek(name) != Engine::FieldPresence::Present) return std::nullopt;
    // The NaN stands if the reader stores nothing, so a field it could not read as a number comes
    // back as none and not as a written 0.
    double written = std::numeric_limits<double>::quiet_NaN();
    v.Double(name, written, nullptr);
    if (std::isnan(written)) return std::nullopt;
    return written;
}

// The same number in each entry of the list `list`, by index.
std::vector<std::optional<double>> WrittenNumbers(Engine::FieldVisitor& v, std::string_view list,
                                                  std::string_view name) {
    std::vector<std::optional<double>> numbers;
    size_t count = 0;
    if (!v.BeginList(list, count)) return numbers;
    for (size_t i = 0; i < count; ++i) {
        if (!v.BeginObject({}, {})) {
            // An entry that is not an object still takes a place, so numbers[i] matches the
            // asset's entry i and the field paths built from i name the right one.
            numbers.emplace_back();
            continue;
        }
        numbers.push_back(WrittenNumber(v, name));
        v.EndObject();
    }
    v.EndList();
    return numbers;
}

bool IsCount(double written) {
    // An int32 value is exact in a double, so the bound compares without rounding: 2147483647
    // passes, 2147483648 and 2.5 fail.
    return written >= 0 && written <= std::numeric_limits<int32_t>::max() && written == std::trunc(written);
}

}  // namespace

int32_t DailyRewardCount(const DailyRewardSettings& settings, int dayOfYear) {
    return DrawDailyCount(settings.rewardRange.x, settings.rewardRange.y, settings.rewardMultiplicity,
                          dayOfYear);
}

std::shared_ptr<BowfolkItemServices> BowfolkItemServices::From(Engine::Injector& injector) {
    auto services = std::make_shared<BowfolkItemServices>();
    services->shop = injector.TryGet<Thornvale::Shop::IShop>();
    services->wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    services->economy = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    services->ads = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    services->starterPacks = injector.TryGet<Thornvale::Bowfolk::Save::StarterPackSave>();
    services->heroes = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    services->levels = injector.TryGet<LevelService>();
    services->signals = injector.TryGet<Engine::SignalBus>();
    services->adDisabler = injector.TryGet<IAdDisabler>();
    services->chests = injector.TryGet<Bowfolk::ChestOpeningCoordinator>();
    services->godCards = injector.TryGet<IGodCardsShop>();
    services->reachability = injector.TryGet<Platform::IReachability>();
    auto currencies = injector.TryGet<Thornvale::Wallet::CurrencyFactory>();
    Engine::World* world = injector.container().world();
    if (world && currencies) {
        Engine::AssetStore* store = &world->GetOrCreateSystem<Engine::AssetStore>();
        // The loader holds a bare pointer to the world's asset store, so it must not be called
        // once the world is gone. Without a world or a currency factory loadChest stays an empty
        // function, and calling that would throw.
        services->loadChest = [store, currencies](std::string_view name) {
            return Bowfolk::LoadChestSetup(*store, name, *currencies);
        };
    }
    // The world owns the generator; the empty deleter lets it sit in a shared_ptr without being
    // freed along with the bundle.
    if (world) services->random = std::shared_ptr<Engine::Random>(&world->random(), [](Engine::Random*) {});
    return services;
}

int32_t BowfolkItem::GetRewardCount() const {
    return DailyCount();
}

// The mutable flag lets this const method report a reversed range once per item, and the draw
// still goes ahead. The day is taken in UTC, so the count can change at UTC midnight, whatever the
// player's time zone.
int32_t BowfolkItem::DailyCount() const {
    if (dailyRewardSettings.rewardRange.x > dailyRewardSettings.rewardRange.y && !reportedRange_) {
        reportedRange_ = true;
        Engine::Log::Error(
            "[BowfolkItem] The daily item '{}' has a reversed range ({}, {}); it gives its lower bound", Id(),
            dailyRewardSettings.rewardRange.x, dailyRewardSettings.rewardRange.y);
    }
    if (!TimeService) {
        ReportMissing("time service");
        return 0;
    }
    return DailyRewardCount(dailyRewardSettings, TimeService->GetUtcTime().DayOfYear());
}

// GameBuyer::CompleteTaken undoes a purchase on ItemEffectFailed but takes any other
// std::exception for an error after the grant and only logs it. Converting here is what keeps a
// failed Grant from counting as a completed purchase.
void BowfolkItem::BoughtSucceeded() {
    try {
        Grant();
    } catch (const ItemEffectFailed&) {
        throw;
    } catch (const std::exception& error) {
        throw ItemEffectFailed(error.what());
    }
}

// Without services the caller gets a shared empty bundle, so it can hold the reference and need
// only test the pointer it uses.
const BowfolkItemServices& BowfolkItem::services() const {
    static const BowfolkItemServices kNone;
    if (!services_) {
        ReportMissing("services");
        return kNone;
    }
    return *services_;
}

void BowfolkItem::ReportMissing(std::string_view service) const {
    Engine::Log::Error("[BowfolkItem] The item '{}' has no {}; it grants nothing", Id(), service);
}

void BowfolkItem::Visit(Engine::FieldVisitor& v) {
    ShopItem::Visit(v);
    if (v.IsReading()) {
        // A second read starts without the notes of the first. Because of this clear, a subclass
        // must call this Visit before its own count checks, or their notes are lost.
        outOfRange_.clear();
        // A price no float holds is kept at 0 by the reader, which would sell the item for nothing.
        const std::vector<std::optional<double>> prices = WrittenNumbers(v, "Pricings", "Price");
        for (size_t i = 0; i < prices.size(); ++i)
            if (prices[i] && !(*prices[i] >= 0 && *prices[i] <= std::numeric_limits<int32_t>::max()))
                NoteOutOfRange(fmt::format("Pricings[{}].Price", i), *prices[i], kPriceRange);
    }
    v.Field("IsDailyReward", IsDailyReward);
    v.Field("DailyRewardSettings", dailyRewardSettings);
}

void BowfolkItem::CheckWrittenCount(Engine::FieldVisitor& v, std::string_view name) {
    if (!v.IsReading()) return;
    if (const std::optional<double> written = WrittenNumber(v, name); written && !IsCount(*written))
        NoteOutOfRange(std::string(name), *written, kCountRange);
}

void BowfolkItem::CheckWrittenCounts(Engine::FieldVisitor& v, std::string_view list, std::string_view name) {
    if (!v.IsReading()) return;
    const std::vector<std::optional<double>> counts = WrittenNumbers(v, list, name);
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i] && !IsCount(*counts[i]))
            NoteOutOfRange(fmt::format("{}[{}].{}", list, i, name), *counts[i], kCountRange);
}

void BowfolkItem::NoteOutOfRange(std::string field, double written, const char* range) {
    // The first note for a field wins: Initialize looks at the prices again after Visit, and one
    // price would otherwise be listed twice, the second time with its float value.
    for (const OutOfRange& noted : outOfRange_)
        if (noted.field == field) return;
    outOfRange_.push_back({std::move(field), fmt::format("{}", written), range});
}

void BowfolkItem::Initialize() {
    // Prices set outside an asset, and those a float holds but an int does not.
    for (size_t i = 0; i < Pricings.size(); ++i)
        if (!WholePrice(Pricings[i].Price))
            NoteOutOfRange(fmt::format("Pricings[{}].Price", i), Pricings[i].Price, kPriceRange);
    if (!outOfRange_.empty()) {
        // One line for the lot: the shop logs it with the item's id as it leaves the item out.
        std::string fields;
        // Each note reads like "goldAmount 2.5, not a whole count from 0 to 2147483647", and "; "
        // separates it from the one before.
        for (const OutOfRange& bad : outOfRange_)
            fields +=
                fmt::format("{}{} {}, not {}", fields.empty() ? "" : "; ", bad.field, bad.written, bad.range);
        throw std::invalid_argument(
            fmt::format("the asset '{}' holds {}", assetName.empty() ? Id() : assetName, fields));
    }
    ShopItem::Initialize();
}

}  // namespace Bowfolk
