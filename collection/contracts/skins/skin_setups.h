#pragma once
#include <memory>
#include <string>
#include <vector>

#include "collection/contracts/skins/skin_enums.h"
#include "collection/contracts/skins/skin_ids.h"
#include "engine/render/material.h"

namespace Bowfolk {
// The battle's unit data that an armament skin hands the player's archer units.
class UnitArchetype;
}  // namespace Bowfolk

namespace Bowfolk::Skins {

// The read-only view of one authored skin: what it is called, how it looks on cards, how it is
// paid for and what unlocks it.
class ISkinSetup {
public:
    virtual ~ISkinSetup() = default;
    virtual const std::string& ID() const = 0;
    // Sprite names.
    virtual const std::string& Icon() const = 0;
    virtual const std::string& PopUpIcon() const = 0;
    virtual bool DisablePopUp() const = 0;
    virtual bool Default() const = 0;
    virtual SkinPriceType PriceType() const = 0;
    virtual int Price() const = 0;
    // A wallet currency name; only read for currency prices.
    virtual const std::string& Currency() const = 0;
    virtual SkinUnlockTargetType UnlockTargetType() const = 0;
    // A 0-based level id, or a number of killed enemies.
    virtual int UnlockTarget() const = 0;
    virtual const std::string& DisplayName() const = 0;
};

// The fields every kind of skin setup shares, as authored in the skins settings.
class ASkinSetup : public ISkinSetup {
public:
    std::string id;
    std::string displayName;
    std::string icon;
    std::string popUpIcon;
    bool isDefault = false;
    bool disablePopUp = false;
    SkinPriceType priceType = SkinPriceType::Currency;
    std::string currency;
    int price = 0;
    SkinUnlockTargetType unlockTargetType = SkinUnlockTargetType::CompleteLevel;
    int unlockTarget = 0;

    const std::string& ID() const override { return id; }
    const std::string& Icon() const override { return icon; }
    const std::string& PopUpIcon() const override { return popUpIcon; }
    bool DisablePopUp() const override { return disablePopUp; }
    bool Default() const override { return isDefault; }
    SkinPriceType PriceType() const override { return priceType; }
    int Price() const override { return price; }
    const std::string& Currency() const override { return currency; }
    SkinUnlockTargetType UnlockTargetType() const override { return unlockTargetType; }
    int UnlockTarget() const override { return unlockTarget; }
    const std::string& DisplayName() const override { return displayName; }

    // Editor aids: the currency field only matters for a paid, non-default skin; the pick list
    // of identifiers of the setup's kind.
    bool IsCurrencyPriceAndNotDefault() const { return priceType == SkinPriceType::Currency && !isDefault; }
    virtual std::vector<std::string> GetIDs() const = 0;
};

// A skin that arms the player's archer units with another unit kind.
class ArmamentSkinSetup final : public ASkinSetup {
public:
    // The unit data's asset name ("Units/PlayerArcherRoman") and the data it names, resolved when
    // the settings load; null when it does not load.
    std::string archetypeName;
    std::shared_ptr<const UnitArchetype> archetype;

    std::vector<std::string> GetIDs() const override { return ArmamentSkinID::GetAll(); }
};

// A skin that recolours the player's archer units.
class ColorSkinSetup final : public ASkinSetup {
public:
    // The material's asset name ("Materials/Skins/Mint") and the material, resolved on load.
    std::string materialName;
    std::shared_ptr<const Engine::Material> material;

    std::vector<std::string> GetIDs() const override { return ColorSkinID::GetAll(); }
};

// A skin that draws another trail behind the player's projectiles.
class ProjectileTrailSkinSetup final : public ASkinSetup {
public:
    // The object template of the trail ("Templates/Trails/Emerald").
    std::string projectileTrailPrefab;

    std::vector<std::string> GetIDs() const override { return ProjectileTrailSkinID::GetAll(); }
};

}  // namespace Bowfolk::Skins
