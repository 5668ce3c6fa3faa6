#pragma once
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Shop {

class ShopItem;

// A price currency of the shop (gems, a rewarded advertisement, a free claim): a settings asset
// per kind, which its buyer accepts. The concrete kinds and their buyers come with the shop.
class Currency {
public:
    virtual ~Currency() = default;

    // The price label of the item in this currency: Name followed by the price of the item's
    // current pricing ("G250"), or Name alone when nothing resolves.
    virtual std::string GetPriceTextFor(ShopItem& item) const;

    virtual void Visit(Engine::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Icon", Icon);
        v.Field("Description", Description);
    }

    std::string Name;
    // A sprite name.
    std::string Icon;
    std::string Description;
};

}  // namespace Thornvale::Shop
