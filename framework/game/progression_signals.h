#pragma once
// Signals of upgrades, heroes, gods, skins, start buffs and abilities.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "collection/contracts/skins/skin_enums.h"
#include "framework/game/signal_enums.h"
#include "framework/game/signal_payloads.h"

namespace Bowfolk::Signals {

// An army, castle, gear or gold-reward upgrade was bought, or given after an advertisement.
struct UpgradeArmy {
    std::string UpgradeType;
    Signals::CurrencyType CurrencyType = Signals::CurrencyType::Coins;
    int32_t Level = 0;
};

// A hero reached a new level.
struct HeroUpgraded {
    std::string Name;
    int32_t Level = 0;
};

// A hero was recruited from the hero shop.
struct RecruitedNewHero {
    std::string HeroName;
};

// A hero was bought after a rewarded advertisement.
struct HeroAdPurchase {
    std::string HeroName;
};

// A god statue was upgraded.
struct GodStatueUpgraded {
    std::string Name;
    int32_t Level = 0;
};

// The player's arrows got a better skin with a gear upgrade; the projectile pool reloads.
struct PlayerArrowSkinLeveledUp {};

// A skin was unlocked.
class SkinUnlocked {
public:
    explicit SkinUnlocked(std::shared_ptr<Skins::ISkin> skin) : skin_(std::move(skin)) {}
    const std::shared_ptr<Skins::ISkin>& Skin() const { return skin_; }

private:
    std::shared_ptr<Skins::ISkin> skin_;
};

// A skin was bought, and where.
class SkinBought {
public:
    SkinBought(std::shared_ptr<Skins::ISkin> skin, Skins::SkinBuySource source)
        : skin_(std::move(skin)), source_(source) {}
    const std::shared_ptr<Skins::ISkin>& Skin() const { return skin_; }
    Skins::SkinBuySource Source() const { return source_; }

private:
    std::shared_ptr<Skins::ISkin> skin_;
    Skins::SkinBuySource source_;
};

// The start-buffs screen closed: every buff with its active flag, and the hero of the last
// active buff that names one (empty when none does).
class StartBuffsActivated {
public:
    explicit StartBuffsActivated(std::span<const StartBuffEntry> buffs);
    const std::map<std::string, bool>& Buffs() const { return buffs_; }
    const std::string& HeroName() const { return heroName_; }

private:
    std::map<std::string, bool> buffs_;
    std::string heroName_;
};

// An ability was used from the battle's abilities panel.
struct EquipAbility {
    std::string AbilityName;
};

// The ability popup gave abilities for a watched advertisement.
struct GiveAbilityForAds {
    std::string AbilityName;
    int32_t Count = 0;
};

}  // namespace Bowfolk::Signals
