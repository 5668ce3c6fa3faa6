#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/fwd.h"
#include "persistence/configs/config.h"
#include "persistence/contracts/god_asset.h"
#include "persistence/contracts/hero_archetype.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk {

class ILevelProgress;
class IUpgradeLevels;
class IHeroLevels;
class IGodLevels;
class GodAssetsCollection;

// What an island chest hands out, as far as its reward rule cares.
enum class RewardCurrencyKind { Gold, Gem, GodToken, Other };

// A chest's currency: its kind and, for god tokens, the token type's name.
struct RewardCurrency {
    RewardCurrencyKind kind = RewardCurrencyKind::Other;
    std::string name;
};

// The economy and enemy-difficulty tuning and the formulas that turn it, the current pack and
// the saved upgrade levels into prices and rewards. Prices are computed in single precision;
// a value beyond the integer range saturates at INT32_MAX.
class BalanceConfig final : public Configs::TypedConfig<BalanceConfig> {
public:
    static constexpr std::string_view kTypeName = "BalanceConfig";

    int32_t InitialUnitsCountBoost = 9;
    int32_t GemsForLevel = 5;
    int32_t CoinsForLose = 100;
    int32_t armyPrice = 50;
    int32_t gearPrice = 150;
    float gearMultiplier = 1.3f;
    int32_t killRewardPrice = 100;
    float killRewardPriceMultiplier = 1.3f;
    int32_t killRewardPerUpgrade = 1;
    int32_t castlePrice = 175;
    float castlePriceMultiplier = 1.17f;
    float PlayerProjectileSpeed = 2.0f;
    int32_t firstArmyPrice = 30;
    int32_t firstGearPrice = 110;
    int32_t firstCastlePrice = 140;
    int32_t firstKillRewardPrice = 75;
    int32_t heroDefaultPrice = 85;
    float heroPriceMultiplier = 1.3f;
    int32_t WinsUntilDifficultyUps = 3;
    int32_t LevelUpsUntilDifficultyUps = 4;
    float EnemyProjectileSpeed = 2.0f;
    float EnemyPowerModifier = 1.1f;
    int32_t maxUpgradePrice = 50000;
    int32_t MinLevelForAds = 3;
    int32_t MaxAdsUpgradeForTime = 2;
    std::vector<float> GodsLevelRewardValues;
    int32_t GodsOfferGemsPrice = 45;
    std::vector<float> GodsOfferValues{1.0f};

    // Extra launch power added when the player releases a shot; not tuned by assets.
    float ShootExtraPower() const { return shootExtraPower_; }
    void SetShootExtraPower(float value) { shootExtraPower_ = value; }

    // The services the formulas read; each may be missing (pack 0, level 0, no heroes or gods).
    void Inject(Engine::Injector& injector);
    std::shared_ptr<ILevelProgress> LevelService;
    std::shared_ptr<IUpgradeLevels> EconomySave;
    std::shared_ptr<IHeroLevels> HeroesSave;
    std::shared_ptr<IGodLevels> GodsSave;
    std::shared_ptr<Settings::ISettingsInstance<GodAssetsCollection>> GodsCollection;

    int32_t CastlePrice() const;
    int32_t ArmyPrice() const;
    int32_t GearPrice() const;
    // Not capped by maxUpgradePrice.
    int32_t KillRewardPrice() const;
    // n rounded to a multiple of 5, remainders 1 and 2 down, 3 and 4 up.
    static int32_t Rounding(int32_t n);
    int32_t GetCoinsForLose() const;
    // The hero's price at its saved level, or at level 1 without a record.
    int32_t MultipliedHero(const ::Bowfolk::Settings::HeroArchetype& hero) const;
    int32_t GetHeroUpgradePrice(int32_t heroLevel) const;
    // An island chest's amount of a currency; no currency keeps defaultCount.
    float ModifyIslandReward(const RewardCurrency* currency, int32_t defaultCount) const;

    // The god with a perk table at the lowest saved level (then the first name), or null.
    const GodAsset* GetWeakestGod() const;
    // The price of the tier levelOffset above the god's saved level; none without god or table.
    std::optional<GodPerkPriceSetup> GetGodUpgradePrice(const GodAsset* god, int32_t levelOffset) const;
    // The first god whose table is paid in this token type, or null.
    const GodAsset* GetGodByTokenType(std::string_view tokenType) const;
    // The collection's gods; empty without a collection.
    std::span<const GodAsset> GetGodAssets() const;
    // The god's saved level; 0 without a god, save or record.
    int32_t GetGodLevel(const GodAsset* god) const;

    // A float price converted toward zero, saturated at the integer range (NaN gives 0).
    static int32_t Truncate(float x);

    void Visit(Engine::FieldVisitor& v) override;
    // Puts every out-of-range value back to its default (one line each), then marks the config
    // applied: remote values cannot set non-finite floats, negative ints, projectile speeds of 0
    // or less, or a negative enemy power modifier or shoot extra power.
    void MarkApplied() override;
    void CheckRanges();

private:
    int32_t Pack() const;
    // multiplier ^ level × (base × (pack + 1)), in single precision.
    float GrownPrice(float multiplier, int32_t level, int32_t firstPackBase, int32_t laterBase) const;

    float shootExtraPower_ = 0.0f;
};

}  // namespace Thornvale::Bowfolk
