/*
 * Fills one reward entry from a currency, an amount and a bonus flag, looking up the icon in the
 * wallet's currency collection.
 */
#include "slingshot/screens/slingshot_ui_prize_reward_view.h"

#include "economy/contracts/currency_type.h"
#include "economy/wallet/currency_data_collection.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace SlingshotGame {

void SlingshotUIPrizeRewardView::Inject(Engine::Injector& injector) {
    Currencies_ = injector.TryGet<Thornvale::Wallet::CurrencyDataCollection>();
}

void SlingshotUIPrizeRewardView::Visit(Engine::FieldVisitor& v) {
    v.Field("icon", icon_);
    v.Field("amountText", amountText_);
    v.Field("bonusBadge", bonusBadge_);
}

void SlingshotUIPrizeRewardView::Setup(const Thornvale::Wallet::ICurrencyType& currency,
                                       Thornvale::Wallet::Amount amount, bool isBonus) {
    // The three parts are filled independently, so an entry without one of the references still
    // shows the others. If the collection is absent or has no data for the currency, the icon
    // keeps the sprite it had.
    if (Engine::Image* icon = icon_.Get()) {
        const auto* data = Currencies_ ? Currencies_->DataByType(currency) : nullptr;
        if (data) icon->SetSpriteName(data->Logo);
    }
    if (Engine::Text* text = amountText_.Get()) text->SetText(amount.ToStringFormattedUp());
    if (Engine::GameObject* badge = bonusBadge_.Get()) badge->SetActive(isBonus);
}

}  // namespace SlingshotGame
