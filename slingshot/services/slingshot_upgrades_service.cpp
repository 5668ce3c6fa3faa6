/*
 * Keeps the stored level of each levelled upgrade, sells the next level for slingshot coins and
 * answers what levels cost and give. Prices and values come from the settings, levels from
 * upgradesData_, which Serialize and Deserialize exchange with the save. A paid level-up changes
 * the level, schedules the save and opens a purchase record inside the wallet's write;
 * RecoverLevel later reads that record back and raises a level the save missed. Jetpack has no
 * level of its own: it is unlocked by the Aerodynamics level and is kept out of prices, purchases
 * and saves.
 */
#include "slingshot/services/slingshot_upgrades_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/money.h"
#include "economy/contracts/wallet_transaction.h"
#include "economy/shop/purchase_record_book.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings/settings_type_registry.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/services/slingshot_upgrades_settings.h"

namespace SlingshotGame {

namespace {

// Exact to well past the int32 range times the largest scale used below.
__extension__ typedef __int128 Int128;

// These names go into the purchase records and are looked up again by TypeNamed, so a spelling
// that differs from kSlingshotUpgradeTypeNames would make a paid level unrecoverable.
constexpr std::string_view NameOf(SlingshotUpgradeType type) {
    switch (type) {
        case SlingshotUpgradeType::LaunchForce:
            return "LaunchForce";
        case SlingshotUpgradeType::Aerodynamics:
            return "Aerodynamics";
        case SlingshotUpgradeType::Income:
            return "Income";
        case SlingshotUpgradeType::Jetpack:
            return "Jetpack";
    }
    return "?";
}

std::optional<SlingshotUpgradeType> TypeNamed(std::string_view name) {
    for (const Engine::EnumEntry& entry : kSlingshotUpgradeTypeNames)
        if (entry.name == name) return static_cast<SlingshotUpgradeType>(entry.value);
    return std::nullopt;
}

// Callers pass at most 24, well inside the 128-bit range, which ends near 1.7 × 10^38.
Int128 PowerOfTen(int exponent) {
    Int128 value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

// A count as an exact decimal: units × 10^-scale, after rounding to 7 significant digits, so a
// count of 0.1 is exactly a tenth. Huge counts are held at 10^27 units, which already prices past
// the int32 range whenever a price is above 0.
struct DecimalCount {
    Int128 units = 0;
    int scale = 0;               // digits after the point
    // Set for counts under 10^-18: even the highest int32 price times such a count stays below one
    // coin.
    bool belowAnyPrice = false;  // so small that any positive price rounds up to 1 coin
};

// Prints the count with 7 significant digits and reads them back as an integer. 2.5 prints as
// 2.500000e+00, which gives the mantissa 2500000 and, after the shift by 6, a scale of 6. Expects
// a finite count above 0, which its caller checks; the sign is not read.
DecimalCount ToDecimal(float count) {
    const std::string text = fmt::format("{:.6e}", static_cast<double>(count));  // d.dddddde±XX
    const size_t e = text.find('e');
    int64_t mantissa = 0;
    for (size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') mantissa = mantissa * 10 + (text[i] - '0');
    int exponent = 0;
    const char* begin = text.data() + e + 1;
    // from_chars does not accept a leading plus sign.
    if (*begin == '+') ++begin;
    std::from_chars(begin, text.data() + text.size(), exponent);
    // The mantissa took in the six digits after the point, so the exponent drops by six.
    exponent -= 6;
    DecimalCount decimal;
    if (exponent >= 0) {
        // The cap of 20 keeps a mantissa of up to 7 digits below 10^27, so multiplying by an int32
        // price still fits in 128 bits.
        decimal.units = Int128(mantissa) * PowerOfTen(std::min(exponent, 20));
    } else if (-exponent > 24) {
        decimal.belowAnyPrice = true;
    } else {
        decimal.units = mantissa;
        decimal.scale = -exponent;
    }
    return decimal;
}

constexpr int32_t kMaxCoins = std::numeric_limits<int32_t>::max();

}  // namespace

void SlingshotUpgradesService::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    Services s;
    s.Settings = injector.TryGet<Thornvale::Settings::ISettingsInstance<SlingshotUpgradesSettings>>();
    s.Wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    s.SignalBus = &injector.container().signalBus();
    s.Records = injector.TryGet<Thornvale::Shop::PurchaseRecordBook>();
    s_ = std::move(s);
}

void SlingshotUpgradesService::Use(Services services) {
    s_ = std::move(services);
}

void SlingshotUpgradesService::Initialize() {
    SaveableComponent::Initialize();
    // The handler captures this, so the service must outlive the record book's use of it. Without
    // a record book, level-ups still work but leave no record to recover from.
    if (s_.Records)
        s_.Records->SetOutsideShopRecovery(std::string(kRecordKind),
                                           [this](std::string_view goods) { return RecoverLevel(goods); });
}

const SlingshotUpgradesSettings* SlingshotUpgradesService::Settings() const {
    return s_.Settings ? s_.Settings->S().get() : nullptr;
}

int SlingshotUpgradesService::MilestoneStep() const {
    const SlingshotUpgradesSettings* settings = Settings();
    return settings ? settings->MilestoneStep : 5;
}

// Returns a setup only when it has at least one level, so callers may look up a level row without
// checking for an empty list. reported_ limits the error to one line per upgrade, however often
// the price or state is asked for.
const SlingshotUpgradeSetup* SlingshotUpgradesService::LevelledSetup(SlingshotUpgradeType type) const {
    const SlingshotUpgradesSettings* settings = Settings();
    const SlingshotUpgradeSetup* setup = settings ? settings->SetupFor(type) : nullptr;
    if (setup && !setup->Levels.empty()) return setup;
    if (reported_.insert(type).second)
        Engine::Log::Error("[SlingshotUpgradesService] Upgrade '{}' has {}; it can not level up",
                           NameOf(type),
                           setup ? "a setup without levels" : "no setup in SlingshotUpgradesSettings");
    return nullptr;
}

// Adds a level 0 row when there is none, and schedules a save for it. The reference lasts only
// until another row is added or the list is cleared, since either may move or destroy the rows.
SlingshotUpgradeData& SlingshotUpgradesService::Entry(SlingshotUpgradeType type) {
    for (SlingshotUpgradeData& entry : upgradesData_)
        if (entry.Type == type) return entry;
    upgradesData_.push_back({type, 0});
    ScheduleSave();
    return upgradesData_.back();
}

// Reads the level without adding a row, so the const queries do not alter the save data.
int SlingshotUpgradesService::StoredLevel(SlingshotUpgradeType type) const {
    for (const SlingshotUpgradeData& entry : upgradesData_)
        if (entry.Type == type) return entry.Level;
    return 0;
}

bool SlingshotUpgradesService::IsUnlocked(SlingshotUpgradeType type) const {
    if (type != SlingshotUpgradeType::Jetpack) return true;
    const SlingshotUpgradesSettings* settings = Settings();
    if (!settings) return false;
    // The stored level counts from 0 and the unlock from 1: an unlock at level 3 opens at stored
    // level 2. The sum is 64-bit, so the highest stored level can not overflow.
    const int64_t reached = int64_t{StoredLevel(SlingshotUpgradeType::Aerodynamics)} + 1;
    return reached >= settings->Jetpack.UnlockAtAerodynamicsLevel;
}

std::optional<int> SlingshotUpgradesService::NextPrice(SlingshotUpgradeType type) {
    if (type == SlingshotUpgradeType::Jetpack || !IsUnlocked(type)) return std::nullopt;
    const SlingshotUpgradeSetup* setup = LevelledSetup(type);
    if (!setup) return std::nullopt;
    // The stored level doubles as the index of the next row to buy: at stored level 2 the price is
    // that of row 2, the third one.
    return setup->SetupFor(Entry(type).Level)->Price;
}

// NextPrice turns away the jetpack, locked upgrades and those without levels. It has also created
// the row, so the reference taken here stays valid through the payment.
bool SlingshotUpgradesService::TryLevelUp(SlingshotUpgradeType type) {
    const std::optional<int> price = NextPrice(type);
    if (!price || !s_.Wallet) return false;
    SlingshotUpgradeData& entry = Entry(type);
    // Checked before paying, because the increment would overflow.
    if (entry.Level == std::numeric_limits<int32_t>::max()) return false;
    using namespace Thornvale::Wallet;
    WalletTransaction payment(*s_.Wallet);
    payment.Spend(Money(CurrencyInstance<SlingshotCoin>(), Amount(*price)));
    // The level rises inside the wallet's write, and its record goes with the payment, so a kill
    // before the next save still finds the paid level at the next start.
    const bool paid = s_.Wallet->ApplyWith(payment.changes(), [&] {
        ++entry.Level;
        ScheduleSave();
        // The record names the level reached, not the step taken: a third Income level is written
        // as Income:3, so recovering it twice can not raise the level twice.
        if (s_.Records)
            s_.Records->OpenOutsideShop(kRecordKind, fmt::format("{}:{}", NameOf(type), entry.Level));
    });
    if (!paid) return false;
    // Announced after the wallet's write has succeeded, so listeners see both the payment and the
    // new level.
    Announce(type, entry.Level);
    return true;
}

// Needs no wallet and ignores the price, but keeps the same unlock, setup and overflow limits as a
// purchase. It opens no purchase record, so the level rests on the scheduled save alone.
bool SlingshotUpgradesService::TryLevelUpForReward(SlingshotUpgradeType type) {
    if (type == SlingshotUpgradeType::Jetpack || !IsUnlocked(type) || !LevelledSetup(type)) return false;
    SlingshotUpgradeData& entry = Entry(type);
    if (entry.Level == std::numeric_limits<int32_t>::max()) return false;
    ++entry.Level;
    ScheduleSave();
    Announce(type, entry.Level);
    return true;
}

void SlingshotUpgradesService::Announce(SlingshotUpgradeType type, int level) {
    // The signal carries the level counted from 1, while the stored one counts from 0: the first
    // purchase stores 1 and is announced as level 2.
    if (s_.SignalBus) s_.SignalBus->TryFire(SlingshotUpgradePurchased(type, level + 1));
    levelUp_.Invoke(type);
}

bool SlingshotUpgradesService::CanLevelUp(SlingshotUpgradeType type) {
    const std::optional<int> price = NextPrice(type);
    using namespace Thornvale::Wallet;
    return price && s_.Wallet &&
           s_.Wallet->CanSpent(Money(CurrencyInstance<SlingshotCoin>(), Amount(*price)));
}

bool SlingshotUpgradesService::IsPurchased(SlingshotUpgradeType type) {
    if (type == SlingshotUpgradeType::Jetpack) return false;
    return Entry(type).Level > 0;
}

// Describes the next purchase: the value, price and icon come from the row at the stored level.
// For the jetpack or an upgrade without levels, only the type is filled in.
UpgradeState SlingshotUpgradesService::UpgradeFor(SlingshotUpgradeType type) const {
    UpgradeState state;
    state.Type = type;
    if (type == SlingshotUpgradeType::Jetpack) return state;
    const SlingshotUpgradeSetup* setup = LevelledSetup(type);
    if (!setup) return state;
    state.Level = StoredLevel(type);
    const SlingshotUpgradeLevelSetup* level = setup->SetupFor(state.Level);
    state.Value = level->Value;
    state.Price = level->Price;
    state.Icon = level->Icon;
    return state;
}

float SlingshotUpgradesService::DistanceBonusFor(SlingshotUpgradeType type) const {
    if (type == SlingshotUpgradeType::Jetpack) return 0.0f;
    const int level = StoredLevel(type);
    if (level <= 0) return 0.0f;
    const SlingshotUpgradesSettings* settings = Settings();
    const SlingshotUpgradeSetup* setup = settings ? settings->SetupFor(type) : nullptr;
    if (!setup || setup->Levels.empty()) return 0.0f;
    // The bonus comes from the last bought row, one below the row UpgradeFor shows: at stored
    // level 2 this is row 1, while row 2 is still for sale.
    return setup->SetupFor(level - 1)->Value;
}

// Simulates buying count levels, always the cheapest next one, on copies of the stored levels, so
// nothing is bought or saved. A fractional count pays that share of its last level: with one track
// priced 10, 20 and 30, a count of 2.5 costs 10 + 20 + 15 = 45. Throws for a count that is not
// finite and positive, or when no levelled upgrade is configured.
int SlingshotUpgradesService::GetCheapestUpgradesCost(float count) const {
    if (!std::isfinite(count) || !(count > 0.0f)) throw std::out_of_range("count");
    struct Track {
        const SlingshotUpgradeSetup* setup;
        int level;
    };
    std::vector<Track> tracks;
    if (const SlingshotUpgradesSettings* settings = Settings())
        for (const SlingshotUpgradeSetup& setup : settings->Setups) {
            if (setup.Type == SlingshotUpgradeType::Jetpack) continue;
            if (setup.Levels.empty()) {
                (void)LevelledSetup(setup.Type);  // its one error line
                continue;
            }
            tracks.push_back({&setup, StoredLevel(setup.Type)});
        }
    if (tracks.empty()) throw std::logic_error("No slingshot upgrades are configured.");

    // A negative price in the data buys for nothing rather than paying the player.
    const auto priceOf = [](const Track& t) { return std::max(0, t.setup->SetupFor(t.level)->Price); };
    // The strict comparison lets the track listed first in the settings win a tie.
    const auto cheapest = [&]() -> Track& {
        Track* best = &tracks.front();
        for (Track& t : tracks)
            if (priceOf(t) < priceOf(*best)) best = &t;
        return *best;
    };
    const DecimalCount decimal = ToDecimal(count);
    if (decimal.belowAnyPrice) return priceOf(cheapest()) > 0 ? 1 : 0;

    // The units that make up one whole level. The total is kept in coins times this number, so
    // fractions stay exact until the final division.
    const Int128 one = PowerOfTen(decimal.scale);
    Int128 remaining = decimal.units;
    Int128 total = 0;  // coins × one
    while (remaining > 0) {
        const bool allOnLast = std::all_of(tracks.begin(), tracks.end(), [](const Track& t) {
            return t.level >= static_cast<int>(t.setup->Levels.size()) - 1;
        });
        Track& picked = cheapest();
        if (allOnLast) {
            // Every price repeats from here on: the rest at the cheapest, in one multiplication.
            total += Int128(priceOf(picked)) * remaining;
            break;
        }
        // A whole level, or the fraction left at the end: for 2.5 the steps are 1000000, 1000000
        // and 500000 units.
        const Int128 step = std::min(one, remaining);
        total += Int128(priceOf(picked)) * step;
        remaining -= step;
        // A track on its last row stays there and can be picked again at the same price.
        if (picked.level < static_cast<int>(picked.setup->Levels.size()) - 1) ++picked.level;
    }
    // Rounds up to whole coins: a tenth of a level priced 3 is 0.3 coins and costs 1.
    const Int128 coins = (total + one - 1) / one;
    return coins > kMaxCoins ? kMaxCoins : static_cast<int>(coins);
}

// Raises neither the signal nor the level-up event.
void SlingshotUpgradesService::Reset() {
    upgradesData_.clear();
    ScheduleSave();
}

std::shared_ptr<SlingshotUpgradesSave> SlingshotUpgradesService::Serialize() {
    auto save = std::make_shared<SlingshotUpgradesSave>();
    for (const SlingshotUpgradeData& entry : upgradesData_)
        if (entry.Type != SlingshotUpgradeType::Jetpack) save->Upgrades.push_back(entry);
    return save;
}

// Replaces all levels, so a null save leaves every upgrade at 0. Negative levels load as 0. If a
// type appears twice, the first row counts, because lookups stop at the first match.
void SlingshotUpgradesService::Deserialize(std::shared_ptr<SlingshotUpgradesSave> save, Engine::DateTime) {
    upgradesData_.clear();
    if (!save) return;
    for (const SlingshotUpgradeData& entry : save->Upgrades)
        if (entry.Type != SlingshotUpgradeType::Jetpack)
            upgradesData_.push_back({entry.Type, std::max(0, entry.Level)});
}

// Takes the text TryLevelUp wrote, such as Income:3, and returns false for anything it can not
// read as a levelled upgrade and a level of at least 1. Unlocks and prices are not checked again,
// since the level is already paid.
bool SlingshotUpgradesService::RecoverLevel(std::string_view goods) {
    const size_t colon = goods.find(':');
    if (colon == std::string_view::npos) return false;
    const std::optional<SlingshotUpgradeType> type = TypeNamed(goods.substr(0, colon));
    int32_t level = 0;
    const std::string_view number = goods.substr(colon + 1);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
    // The end check refuses trailing text such as 3x, and the error check refuses a missing or
    // overflowing number.
    if (!type || *type == SlingshotUpgradeType::Jetpack || error != std::errc() ||
        end != number.data() + number.size() || level < 1)
        return false;
    SlingshotUpgradeData& entry = Entry(*type);
    // Levels only rise here: with 5 stored, a record for 3 changes nothing and still counts as
    // recovered, so records may arrive in any order.
    if (entry.Level >= level) return true;
    Engine::Log::Info(
        "[SlingshotUpgradesService] '{}' is raised again to its paid level {}: the loaded save had {}",
        NameOf(*type), level, entry.Level);
    entry.Level = level;
    ScheduleSave();
    return true;
}

// Registers the settings and save classes next to the service. The service is a single instance
// under all its interfaces, so the save system and the game work on the same levels.
void BindSlingshotUpgrades(Engine::DiContainer& container) {
    auto settings = std::make_shared<Thornvale::Settings::SettingsTypeRegistry>();
    settings->Register<SlingshotUpgradesSettings>();
    container.Bind<Thornvale::Settings::SettingsTypeRegistry>().FromInstance(settings);
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<SlingshotUpgradesSave>());
    container
        .Bind<SlingshotUpgradesService, Engine::IInitializable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<SlingshotUpgradesSave>, ISlingshotUpgradesService>()
        .To<SlingshotUpgradesService>()
        .AsSingle();
    Thornvale::Settings::BindSettingsInstance<SlingshotUpgradesSettings>(container);
}

}  // namespace SlingshotGame
