#pragma once
#include <string>

#include "economy/catalogue/bowfolk_item.h"

namespace Bowfolk {

// Recruits one hero, by the hero's save key; sold while the hero is not yet recruited.
class HeroItem final : public BowfolkItem {
public:
    std::string HeroId;

    std::string_view Type() const override { return "hero"; }
    // False also when no hero record has the key or nothing prices the item now.
    bool CanBePurchased() override;
    bool GoodsLiveInSave() const override { return true; }
    void GrantRecoveredGoods() override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Grant() override;

private:
    void Recruit();
    mutable bool reportedMissing_ = false;
};

}  // namespace Bowfolk
