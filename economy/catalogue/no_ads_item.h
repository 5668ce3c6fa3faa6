#pragma once
#include <cstdint>
#include <string>

#include "economy/catalogue/bowfolk_item.h"

namespace Bowfolk {

// Turns the advertisements off for good and adds bombs and gold; sold once.
class NoAdsItem final : public BowfolkItem {
public:
    int32_t bombsAmount = 100;
    int32_t coinsAmount = 100;

    std::string_view Type() const override { return "noads_items"; }
    bool CanBePurchased() override;
    // The flag and the bombs are in the save document; the gold goes with the payment.
    bool GoodsLiveInSave() const override { return true; }
    // The flag and the bombs, which the loaded save lacks, and the gold when the preferences show
    // it was never written (a run that stopped between the purchase's preferences writes).
    void GrantRecoveredGoods() override;
    void Visit(Engine::FieldVisitor& v) override;

    // The preferences mark written with the purchase's gold: "local:" + id + "CoinsPaid".
    std::string CoinsPaidKey() const { return "local:" + Id() + "CoinsPaid"; }

protected:
    void Grant() override;

private:
    // Whether the preferences already hold the purchase's gold.
    bool CoinsPaid() const;
    void PayCoins();
    void GrantSaved();
};

// The permanent no-ads switch shared by the no-ads item and the starter packs that include it.
void TurnAdsOffForGood(const BowfolkItemServices& services);

}  // namespace Bowfolk
