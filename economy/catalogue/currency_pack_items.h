#pragma once
// The plain packs: a number of one currency or of bombs, fixed or drawn per day.
#include <cstdint>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/contracts/currencies.h"

namespace Bowfolk {

// A count of one wallet currency, granted in the payment's preferences write.
template <typename TCurrency>
class CurrencyPackItem : public BowfolkItem {
public:
    int32_t amount = 100;
    int32_t GetRewardCount() const override { return IsDailyReward ? DailyCount() : amount; }
    bool CanBePurchased() override { return Available(); }

protected:
    void Grant() override;
};

// Gold for the castle's upgrades.
class GoldItem final : public CurrencyPackItem<Thornvale::Wallet::Gold> {
public:
    std::string_view Type() const override { return "gold"; }
    void Visit(Engine::FieldVisitor& v) override;
};

// Gems.
class TokensItem final : public CurrencyPackItem<Thornvale::Wallet::Gem> {
public:
    std::string_view Type() const override { return "tokens"; }
    void Visit(Engine::FieldVisitor& v) override;
};

// The skip currency.
class DavizerItem final : public CurrencyPackItem<Thornvale::Wallet::Davizer> {
public:
    std::string_view Type() const override { return "davizer"; }
    void Visit(Engine::FieldVisitor& v) override;
};

// Bomb charges, kept in the save document.
class BombsItem final : public BowfolkItem {
public:
    int32_t bombAmount = 3;
    std::string_view Type() const override { return "bombs"; }
    int32_t GetRewardCount() const override { return IsDailyReward ? DailyCount() : bombAmount; }
    bool CanBePurchased() override { return Available(); }
    bool GoodsLiveInSave() const override { return true; }
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Grant() override;
};

}  // namespace Bowfolk
