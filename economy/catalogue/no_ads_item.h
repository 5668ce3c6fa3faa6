#pragma once
#include <cstdint>

#include "economy/catalogue/bowfolk_item.h"

namespace Bowfolk::Catalogue {

// Turns the advertisements off for good and adds bombs and gold; sold once.
class NoAdsItem final : public BowfolkItem {
public:
    int32_t bombsAmount = 100;
    int32_t coinsAmount = 100;

    std::string_view Type() const override { return "noads_items"; }
    bool CanBePurchased() override;
    // The flag and the bombs are in the save document; the gold goes with the payment.
    bool GoodsLiveInSave() const override { return true; }
    void GrantRecoveredGoods() override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Grant() override;

private:
    void GrantSaved();
};

// The permanent no-ads switch shared by the no-ads item and the starter packs that include it.
void TurnAdsOffForGood(const BowfolkItemServices& services);

}  // namespace Bowfolk::Catalogue
