/*
 * Hands out a starter pack's rewards in list order and then records the pack's tier as bought. A
 * normal grant and a recovery send the same list through Apply, where a flag makes the recovery
 * leave out currencies and chests. Both variants of a tier set the same flag, so buying either one
 * closes both. Which variant is on sale depends on whether the no-ads purchase was made.
 */
#include "economy/catalogue/starter_pack_items.h"

#include <optional>
#include <string_view>

#include "economy/catalogue/no_ads_item.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/log/log.h"
#include "persistence/game_configs/ability_type.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {

// The ability whose charges a pack entry of this kind gives ("Bomb", "Army", ...), as the ability
// names are spelled in data; none for other kinds.
std::optional<Thornvale::Bowfolk::AbilityType> ChargeNamed(std::string_view kind) {
    // The entry with value 0 is passed over, so a reward that carries its name is treated as an
    // unknown kind.
    for (const Engine::EnumEntry& entry : Thornvale::Bowfolk::kAbilityTypeNames)
        if (entry.name == kind && entry.value != 0)
            return static_cast<Thornvale::Bowfolk::AbilityType>(entry.value);
    return std::nullopt;
}

using Thornvale::Wallet::CurrencyInstance;
using Thornvale::Wallet::Money;

template <typename TCurrency>
void Credit(const BowfolkItemServices& services, int32_t amount) {
    if (services.wallet) services.wallet->Add(Money(CurrencyInstance<TCurrency>(), amount));
}

}  // namespace

bool StarterPackBaseItem::RegularBought() const {
    const auto& packs = services().starterPacks;
    // A missing save counts as bought, which keeps a pack off sale when its purchase could not be
    // recorded.
    return !packs || packs->RegularBought();
}

bool StarterPackBaseItem::PremiumBought() const {
    const auto& packs = services().starterPacks;
    return !packs || packs->PremiumBought();
}

bool StarterPackBaseItem::NoAdsBought() const {
    const auto& ads = services().ads;
    // Without an ads save the answer is false, the opposite of the two tier checks above.
    return ads && ads->NoAdsBought();
}

void StarterPackBaseItem::Apply(const StarterPackRewardEntry& entry, bool savedOnly) {
    const BowfolkItemServices& own = services();
    auto& economy = own.economy;
    const std::string& kind = entry.Type;
    // An entry without a kind is allowed and gives nothing; unlike an unknown kind, it is not
    // logged.
    if (kind.empty()) return;
    if (kind == "Gold" || kind == "Davizer" || kind == "Gems") {
        // A recovery must not credit currencies, or the player would receive them a second time.
        if (savedOnly) return;
        if (kind == "Gold") Credit<Thornvale::Wallet::Gold>(own, entry.Amount);
        if (kind == "Davizer") Credit<Thornvale::Wallet::Davizer>(own, entry.Amount);
        if (kind == "Gems") Credit<Thornvale::Wallet::Gem>(own, entry.Amount);
    } else if (const std::optional<Thornvale::Bowfolk::AbilityType> charge = ChargeNamed(kind)) {
        if (!economy) throw ItemEffectFailed("no economy save for the pack '" + Id() + "'");
        economy->AddAbilityCount(*charge, entry.Amount);
    } else if (kind == "NoAds") {
        // This runs in a recovery too and can be repeated, as the bought flag is set only if it is
        // not set yet. It throws when there is no ads save.
        TurnAdsOffForGood(own);
    } else if (kind == "Chest") {
        // The chest's loot is credited to the wallet inside the opening call.
        if (savedOnly || entry.Chest.empty()) return;
        std::optional<Bowfolk::ChestSetup> chest = own.loadChest ? own.loadChest(entry.Chest) : std::nullopt;
        if (chest && own.chests) own.chests->StartOpen(*chest, ChestOpenSource::StarterPack);
    } else {
        Engine::Log::Error(
            "[StarterPackBaseItem] The pack '{}' has a reward of the unknown kind '{}'; it is skipped", Id(),
            kind);
    }
}

void StarterPackBaseItem::Grant() {
    // Checked before the first reward is given, because MarkAsBought uses this save without a test
    // of its own.
    if (!services().starterPacks) throw ItemEffectFailed("no starter pack save for '" + Id() + "'");
    for (const StarterPackRewardEntry& entry : rewards) Apply(entry, false);
    // Reached only if no reward threw, so a pack whose grant failed is not marked as bought.
    MarkAsBought();
}

void StarterPackBaseItem::GrantRecoveredGoods() {
    // A recovery without the save ends quietly where Grant throws; the test also protects the
    // MarkAsBought call below.
    if (!services().starterPacks) return;
    for (const StarterPackRewardEntry& entry : rewards) Apply(entry, true);
    MarkAsBought();
}

void StarterPackBaseItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("rewards", rewards);
    CheckWrittenCounts(v, "rewards", "Amount");
}

void StarterPackRegularNoAdsItem::MarkAsBought() {
    services().starterPacks->SetRegularBought(true);
}

void StarterPackRegularChestItem::MarkAsBought() {
    services().starterPacks->SetRegularBought(true);
}

void StarterPackPremiumNoAdsItem::MarkAsBought() {
    // The premium tier has a flag of its own, so it can be sold before, after or without the
    // regular one.
    services().starterPacks->SetPremiumBought(true);
}

void StarterPackPremiumChestItem::MarkAsBought() {
    services().starterPacks->SetPremiumBought(true);
}

}  // namespace Bowfolk
