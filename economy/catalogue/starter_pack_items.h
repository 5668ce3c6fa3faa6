#pragma once
// The starter packs: bundles bought once per tier, in a no-ads variant while the advertisements
// are on and a chest variant after the no-ads purchase.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/catalogue/bowfolk_item.h"

namespace Bowfolk {

// One reward of a starter pack. `Type` names the kind: Gold, Davizer, Gems, Bomb, Army,
// DoublingArrows, Pig, Meteor, NoAds or Chest (empty: nothing).
struct StarterPackRewardEntry {
    std::string Type;
    int32_t Amount = 0;
    std::string Icon;
    std::string Prefix;
    // The chest asset of a Chest reward.
    std::string Chest;
    std::string DisplayName;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Type", Type);
        v.Field("Amount", Amount);
        v.Field("Icon", Icon);
        v.Field("Prefix", Prefix);
        v.Field("Chest", Chest);
        v.Field("DisplayName", DisplayName);
    }
};

// Base of the four packs: grants its rewards in order, then marks its tier bought.
class StarterPackBaseItem : public BowfolkItem {
public:
    std::string_view Type() const override { return "starter_pack"; }
    // The tier both variants of a pack belong to ("regular" or "premium"): one offer, sold as
    // whichever variant can be bought now.
    virtual std::string_view Tier() const = 0;
    const std::vector<StarterPackRewardEntry>& Rewards() const { return rewards; }
    bool GoodsLiveInSave() const override { return true; }
    // Grants again what the save document holds; currencies went with the payment.
    void GrantRecoveredGoods() override;
    void Visit(Engine::FieldVisitor& v) override;

    std::vector<StarterPackRewardEntry> rewards;

protected:
    void Grant() override;
    virtual void MarkAsBought() = 0;
    bool RegularBought() const;
    bool PremiumBought() const;
    bool NoAdsBought() const;

private:
    void Apply(const StarterPackRewardEntry& entry, bool savedOnly);
};

// The first tier while advertisements are on.
class StarterPackRegularNoAdsItem final : public StarterPackBaseItem {
public:
    std::string_view Tier() const override { return "regular"; }
    bool CanBePurchased() override { return !RegularBought() && !NoAdsBought(); }

protected:
    void MarkAsBought() override;
};

// The first tier after the no-ads purchase.
class StarterPackRegularChestItem final : public StarterPackBaseItem {
public:
    std::string_view Tier() const override { return "regular"; }
    bool CanBePurchased() override { return !RegularBought() && NoAdsBought(); }

protected:
    void MarkAsBought() override;
};

// The second tier while advertisements are on.
class StarterPackPremiumNoAdsItem final : public StarterPackBaseItem {
public:
    std::string_view Tier() const override { return "premium"; }
    bool CanBePurchased() override { return !PremiumBought() && !NoAdsBought(); }

protected:
    void MarkAsBought() override;
};

// The second tier after the no-ads purchase.
class StarterPackPremiumChestItem final : public StarterPackBaseItem {
public:
    std::string_view Tier() const override { return "premium"; }
    bool CanBePurchased() override { return !PremiumBought() && NoAdsBought(); }

protected:
    void MarkAsBought() override;
};

}  // namespace Bowfolk
