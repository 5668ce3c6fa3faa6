/*
 * Puts one reward's amount and logo into a text and an image, both optional references that Visit
 * ties to named scene fields.
 */
#include "meta/force_update/view/reward_item_view.h"

#include <string>

#include "engine/serialization/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Bowfolk::ForceUpdate::View {

void RewardItemView::Setup(int32_t amount,
                           const Thornvale::Wallet::CurrencyDataCollection::CurrencyData* currencyData) {
    if (Engine::Text* text = amountText_.Get()) text->SetText(std::to_string(amount));
    // Without display data or a logo name the image keeps the sprite it already has.
    if (Engine::Image* icon = iconImage_.Get(); icon && currencyData && !currencyData->Logo.empty())
        icon->SetSpriteName(currencyData->Logo);
}

void RewardItemView::Visit(Engine::FieldVisitor& v) {
    v.Field("amountText", amountText_);
    v.Field("iconImage", iconImage_);
}

}  // namespace Bowfolk::ForceUpdate::View
