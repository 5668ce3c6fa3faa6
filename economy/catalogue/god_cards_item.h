#pragma once
#include <string>

#include "collection/contracts/i_god_cards_shop.h"
#include "economy/catalogue/bowfolk_item.h"

namespace Bowfolk {

// A pack of one god's upgrade cards (tokens), its size the gods' current offer.
class GodCardsItem final : public BowfolkItem {
public:
    // The god token's name ("Zeus").
    std::string cardType;
    // What the last completed purchase granted (memory only).
    IGodCardsShop::Claim LastClaimResult;

    std::string_view Type() const override { return "gods"; }
    int32_t GetRewardCount() const override;
    // A god for the token with at least one card, and a price the shop can take now.
    bool CanBePurchased() override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Grant() override;

private:
    mutable bool reportedMissing_ = false;
};

}  // namespace Bowfolk
