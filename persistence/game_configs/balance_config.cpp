/*
 * Computes upgrade, hero and god prices and the coins, gems or tokens given as rewards. Visit
 * exposes the tuning fields, and MarkApplied puts bad values back to usable ones before the config
 * counts as applied. Inject supplies the pack, the saved levels and the god collection; each
 * formula copes with a null service by using a neutral input. Castle, gear and kill-reward prices
 * pass through GrownPrice, Truncate and Rounding in that order, while the army price and the lose
 * coins stay in integers.
 */
#include "persistence/game_configs/balance_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/contracts/ilevel_progress.h"
#include "engine/di/injector.h"
#include "persistence/contracts/igod_levels.h"
#include "persistence/contracts/ihero_levels.h"
#include "persistence/contracts/iupgrade_levels.h"
#include "persistence/game_configs/config_range_check.h"
#include "persistence/game_configs/god_assets_collection.h"

namespace Thornvale::Bowfolk {

namespace {

// Clamps before narrowing, so a 64-bit product too large for int32_t sticks at the limit instead
// of wrapping to a negative price.
int32_t SaturateToInt32(int64_t n) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Uses TryGet, so a service that is not bound leaves its pointer null; the formulas test the
// pointer at each use.
void BalanceConfig::Inject(Engine::Injector& injector) {
    LevelService = injector.TryGet<ILevelProgress>();
    EconomySave = injector.TryGet<IUpgradeLevels>();
    HeroesSave = injector.TryGet<IHeroLevels>();
    GodsSave = injector.TryGet<IGodLevels>();
    GodsCollection = injector.TryGet<Settings::ISettingsInstance<GodAssetsCollection>>();
}

// Packs count from 0, so a missing service gives first-pack prices and a pack factor of 1.
int32_t BalanceConfig::Pack() const {
    return LevelService ? LevelService->CurrentPack() : 0;
}

int32_t BalanceConfig::Truncate(float x) {
    // NaN must be caught first: it fails both comparisons below, and casting it to an integer is
    // undefined. It can arise when a power overflows to infinity and is multiplied by a base price
    // of 0.
    if (std::isnan(x)) return 0;
    // 2^31 is exact in float; every float below it converts without overflow.
    if (x >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    // -2^31 is itself a valid int32_t, so including equality here changes nothing for that value.
    if (x <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

int32_t BalanceConfig::Rounding(int32_t n) {
    // In 64 bits so that n + 2 cannot overflow near the top of the range.
    return SaturateToInt32((static_cast<int64_t>(n) + 2) / 5 * 5);
}

// Pack 0 has its own base, and later packs scale the common one linearly. With the default castle
// values, pack 2 and level 1 give 175 * 3 = 525, then 525 * 1.17 = 614.25. The result may be
// infinite or NaN, so callers pass it through Truncate before using it as an integer.
float BalanceConfig::GrownPrice(float multiplier, int32_t level, int32_t firstPackBase,
                                int32_t laterBase) const {
    const int32_t pack = Pack();
    const int32_t base = pack == 0 ? firstPackBase : laterBase;
    // pack + 1 is widened first, so even the largest pack cannot overflow the sum or the product.
    const int32_t scaledBase = SaturateToInt32(static_cast<int64_t>(base) * (static_cast<int64_t>(pack) + 1));
    return std::pow(multiplier, static_cast<float>(level)) * static_cast<float>(scaledBase);
}

int32_t BalanceConfig::CastlePrice() const {
    const int32_t level = EconomySave ? EconomySave->CastleLevel() : 0;
    float x = GrownPrice(castlePriceMultiplier, level, firstCastlePrice, castlePrice);
    // Capping while still in float also brings an infinite price down to the maximum. At pack 0
    // and level 1 the defaults give 163.8, which truncates to 163 and rounds to 165.
    x = std::min(x, static_cast<float>(maxUpgradePrice));
    return Rounding(Truncate(x));
}

int32_t BalanceConfig::GearPrice() const {
    const int32_t level = EconomySave ? EconomySave->GearLevel() : 0;
    float x = GrownPrice(gearMultiplier, level, firstGearPrice, gearPrice);
    x = std::min(x, static_cast<float>(maxUpgradePrice));
    return Rounding(Truncate(x));
}

// With no cap, a price past the integer range is held at 2147483647 by Truncate, and Rounding then
// brings it to 2147483645.
int32_t BalanceConfig::KillRewardPrice() const {
    const int32_t level = EconomySave ? EconomySave->KillRewardLevel() : 0;
    return Rounding(
        Truncate(GrownPrice(killRewardPriceMultiplier, level, firstKillRewardPrice, killRewardPrice)));
}

int32_t BalanceConfig::ArmyPrice() const {
    const int64_t level = EconomySave ? EconomySave->ArmyLevel() : 0;
    const int32_t pack = Pack();
    const int64_t base = pack == 0 ? firstArmyPrice : armyPrice;
    // The level adds coins only in whole steps of 5: level 7 in pack 1 gives (50 + 7 - 2) * 2 =
    // 110, the same as level 5. The 64-bit operands keep the product exact until the cap is
    // applied. Rounding is not used, so a base that is not a multiple of 5 shows in the price.
    const int64_t price = (base + level - level % 5) * (static_cast<int64_t>(pack) + 1);
    return SaturateToInt32(std::min<int64_t>(price, maxUpgradePrice));
}

int32_t BalanceConfig::GetCoinsForLose() const {
    return SaturateToInt32(static_cast<int64_t>(CoinsForLose) * (static_cast<int64_t>(Pack()) + 1));
}

int32_t BalanceConfig::GetHeroUpgradePrice(int32_t heroLevel) const {
    // Level 1 pays the plain default price, and levels of 0 or below are treated the same way.
    const int32_t exponent = std::max(heroLevel - 1, 0);
    const float x =
        std::pow(heroPriceMultiplier, static_cast<float>(exponent)) * static_cast<float>(heroDefaultPrice);
    // Returns the cap as it is, without rounding, and covers an infinite power as well.
    if (x >= static_cast<float>(maxUpgradePrice)) return maxUpgradePrice;
    // Rounding can lift a price above a cap that is not a multiple of 5, hence the second limit.
    // With a cap of 144, level 3 gives 143.65, then 143, then 145, and finally 144.
    return std::min(Rounding(Truncate(x)), maxUpgradePrice);
}

int32_t BalanceConfig::MultipliedHero(const ::Bowfolk::Settings::HeroArchetype& hero) const {
    const std::optional<int32_t> level = HeroesSave ? HeroesSave->LevelOf(hero.SaveName()) : std::nullopt;
    return GetHeroUpgradePrice(level.value_or(1));
}

// Gold scales with the pack. Gems and god tokens ignore the pack and instead follow what the next
// upgrades cost, using defaultCount only when no such price is available.
float BalanceConfig::ModifyIslandReward(const RewardCurrency* currency, int32_t defaultCount) const {
    if (!currency) return static_cast<float>(defaultCount);
    switch (currency->kind) {
        case RewardCurrencyKind::Gold:
            return static_cast<float>(defaultCount) * static_cast<float>(static_cast<int64_t>(Pack()) + 1);
        case RewardCurrencyKind::Gem: {
            float result = static_cast<float>(defaultCount);
            float heroPart = 0.0f;
            const std::optional<int32_t> weakest =
                HeroesSave ? HeroesSave->LowestBoughtHeroLevel() : std::nullopt;
            // A hero price replaces defaultCount rather than adding to it. With the lowest bought
            // hero at level 3 (145 by default) and a god price of 20, the chest holds 165 gems.
            if (weakest) {
                heroPart = static_cast<float>(GetHeroUpgradePrice(*weakest));
                result = heroPart;
            }
            // heroPart is still 0 when no hero is bought, so the god's price then stands alone. If
            // neither price exists, result keeps defaultCount.
            if (const auto price = GetGodUpgradePrice(GetWeakestGod(), 0))
                result = heroPart + static_cast<float>(price->Currency);
            return result;
        }
        case RewardCurrencyKind::GodToken: {
            const GodAsset* god = GetGodByTokenType(currency->name);
            const auto p0 = GetGodUpgradePrice(god, 0);
            const auto p1 = GetGodUpgradePrice(god, 1);
            // Covers the god's current price tier and the one a level higher. Both must exist, as
            // a single price is not used alone; the sum is 64-bit to avoid overflow.
            if (p0 && p1) return static_cast<float>(static_cast<int64_t>(p0->Token) + p1->Token);
            return static_cast<float>(defaultCount);
        }
        case RewardCurrencyKind::Other:
            return static_cast<float>(defaultCount);
    }
    return static_cast<float>(defaultCount);
}

// The span does not own the gods, and the local shared_ptr ends with this call. Something else
// must keep the collection alive while the span, or a god pointer taken from it, is in use.
std::span<const GodAsset> BalanceConfig::GetGodAssets() const {
    if (!GodsCollection) return {};
    const std::shared_ptr<GodAssetsCollection> collection = GodsCollection->S();
    if (!collection) return {};
    return collection->GodAssets();
}

int32_t BalanceConfig::GetGodLevel(const GodAsset* god) const {
    if (!god || !GodsSave) return 0;
    // A god without a record counts as level 0, so it can be picked as the weakest.
    return GodsSave->LevelOf(god->Name).value_or(0);
}

const GodAsset* BalanceConfig::GetWeakestGod() const {
    const GodAsset* weakest = nullptr;
    int32_t weakestLevel = 0;
    for (const GodAsset& god : GetGodAssets()) {
        if (!god.PerkLevelingTable) continue;
        const int32_t level = GetGodLevel(&god);
        // Ties go to the smaller name, which keeps the choice independent of the collection's
        // order as long as names differ.
        if (!weakest || level < weakestLevel || (level == weakestLevel && god.Name < weakest->Name)) {
            weakest = &god;
            weakestLevel = level;
        }
    }
    return weakest;
}

std::optional<GodPerkPriceSetup> BalanceConfig::GetGodUpgradePrice(const GodAsset* god,
                                                                   int32_t levelOffset) const {
    if (!god || !god->PerkLevelingTable) return std::nullopt;
    // Added in 64 bits and then saturated, so an offset on an extreme saved level cannot wrap.
    const int64_t saved = static_cast<int64_t>(levelOffset) + GetGodLevel(god);
    const int32_t tier = GetTierForSavedLevel(SaturateToInt32(saved));
    return god->PerkLevelingTable->GetPriceForLevel(tier);
}

// The match is exact, letter case included, and gods lacking a table or a price set are skipped.
const GodAsset* BalanceConfig::GetGodByTokenType(std::string_view tokenType) const {
    for (const GodAsset& god : GetGodAssets())
        if (god.PerkLevelingTable && god.PerkLevelingTable->Prices &&
            god.PerkLevelingTable->Prices->TokenType == tokenType)
            return &god;
    return nullptr;
}

void BalanceConfig::MarkApplied() {
    // Must come before the base call, so that the config is not marked applied while it still
    // holds out-of-range values.
    CheckRanges();
    Config::MarkApplied();
}

void BalanceConfig::CheckRanges() {
    // A fresh instance supplies the fallbacks, so changing a default in the class changes its
    // fallback too.
    const BalanceConfig d;
    const Configs::ConfigRangeCheck check(kTypeName);
    check.NonNegative("InitialUnitsCountBoost", InitialUnitsCountBoost, d.InitialUnitsCountBoost);
    check.NonNegative("GemsForLevel", GemsForLevel, d.GemsForLevel);
    check.NonNegative("CoinsForLose", CoinsForLose, d.CoinsForLose);
    check.NonNegative("armyPrice", armyPrice, d.armyPrice);
    check.NonNegative("gearPrice", gearPrice, d.gearPrice);
    // Without a minimum only non-finite values are rejected; a multiplier of 0 or below passes.
    check.Float("gearMultiplier", gearMultiplier, d.gearMultiplier);
    check.NonNegative("killRewardPrice", killRewardPrice, d.killRewardPrice);
    check.Float("killRewardPriceMultiplier", killRewardPriceMultiplier, d.killRewardPriceMultiplier);
    check.NonNegative("killRewardPerUpgrade", killRewardPerUpgrade, d.killRewardPerUpgrade);
    check.NonNegative("castlePrice", castlePrice, d.castlePrice);
    check.Float("castlePriceMultiplier", castlePriceMultiplier, d.castlePriceMultiplier);
    check.Float("PlayerProjectileSpeed", PlayerProjectileSpeed, d.PlayerProjectileSpeed, 0.0f, true);
    check.NonNegative("firstArmyPrice", firstArmyPrice, d.firstArmyPrice);
    check.NonNegative("firstGearPrice", firstGearPrice, d.firstGearPrice);
    check.NonNegative("firstCastlePrice", firstCastlePrice, d.firstCastlePrice);
    check.NonNegative("firstKillRewardPrice", firstKillRewardPrice, d.firstKillRewardPrice);
    check.NonNegative("heroDefaultPrice", heroDefaultPrice, d.heroDefaultPrice);
    check.Float("heroPriceMultiplier", heroPriceMultiplier, d.heroPriceMultiplier);
    check.NonNegative("WinsUntilDifficultyUps", WinsUntilDifficultyUps, d.WinsUntilDifficultyUps);
    check.NonNegative("LevelUpsUntilDifficultyUps", LevelUpsUntilDifficultyUps, d.LevelUpsUntilDifficultyUps);
    check.Float("EnemyProjectileSpeed", EnemyProjectileSpeed, d.EnemyProjectileSpeed, 0.0f, true);
    check.Float("EnemyPowerModifier", EnemyPowerModifier, d.EnemyPowerModifier, 0.0f);
    check.NonNegative("maxUpgradePrice", maxUpgradePrice, d.maxUpgradePrice);
    check.NonNegative("MinLevelForAds", MinLevelForAds, d.MinLevelForAds);
    check.NonNegative("MaxAdsUpgradeForTime", MaxAdsUpgradeForTime, d.MaxAdsUpgradeForTime);
    // A list entry out of range falls back to 0, which the reward formulas read as no reward.
    for (size_t i = 0; i < GodsLevelRewardValues.size(); ++i)
        check.Float("GodsLevelRewardValues[" + std::to_string(i) + "]", GodsLevelRewardValues[i], 0.0f);
    check.NonNegative("GodsOfferGemsPrice", GodsOfferGemsPrice, d.GodsOfferGemsPrice);
    // Lists can have any length, so entries take a constant instead of a default by index. Here it
    // is 1, and only non-finite entries are replaced.
    for (size_t i = 0; i < GodsOfferValues.size(); ++i)
        check.Float("GodsOfferValues[" + std::to_string(i) + "]", GodsOfferValues[i], 1.0f);
    check.Float("ShootExtraPower", shootExtraPower_, d.shootExtraPower_, 0.0f);
}

// shootExtraPower_ is left out, so a visitor never fills it; SetShootExtraPower is its way in.
void BalanceConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("InitialUnitsCountBoost", InitialUnitsCountBoost);
    v.Field("GemsForLevel", GemsForLevel);
    v.Field("CoinsForLose", CoinsForLose);
    v.Field("armyPrice", armyPrice);
    v.Field("gearPrice", gearPrice);
    v.Field("gearMultiplier", gearMultiplier);
    v.Field("killRewardPrice", killRewardPrice);
    v.Field("killRewardPriceMultiplier", killRewardPriceMultiplier);
    v.Field("killRewardPerUpgrade", killRewardPerUpgrade);
    v.Field("castlePrice", castlePrice);
    v.Field("castlePriceMultiplier", castlePriceMultiplier);
    v.Field("PlayerProjectileSpeed", PlayerProjectileSpeed);
    v.Field("firstArmyPrice", firstArmyPrice);
    v.Field("firstGearPrice", firstGearPrice);
    v.Field("firstCastlePrice", firstCastlePrice);
    v.Field("firstKillRewardPrice", firstKillRewardPrice);
    v.Field("heroDefaultPrice", heroDefaultPrice);
    v.Field("heroPriceMultiplier", heroPriceMultiplier);
    v.Field("WinsUntilDifficultyUps", WinsUntilDifficultyUps);
    v.Field("LevelUpsUntilDifficultyUps", LevelUpsUntilDifficultyUps);
    v.Field("EnemyProjectileSpeed", EnemyProjectileSpeed);
    v.Field("EnemyPowerModifier", EnemyPowerModifier);
    v.Field("maxUpgradePrice", maxUpgradePrice);
    v.Field("MinLevelForAds", MinLevelForAds);
    v.Field("MaxAdsUpgradeForTime", MaxAdsUpgradeForTime);
    v.Field("GodsLevelRewardValues", GodsLevelRewardValues);
    v.Field("GodsOfferGemsPrice", GodsOfferGemsPrice);
    v.Field("GodsOfferValues", GodsOfferValues);
}

}  // namespace Thornvale::Bowfolk
