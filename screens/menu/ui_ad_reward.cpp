/*
 * Drives a shop card for one hero item: it writes the progress or price, colours it, enables the
 * button while the shop would sell the item, and passes a press on to the shop. Setup finds the
 * item and connects the button and the item's events; those events lead back to UpdateUI, which
 * reads the save and the item afresh. The subscriptions last from Setup until OnDisable, so a card
 * enabled again needs another Setup before it reacts.
 */
#include "screens/menu/ui_ad_reward.h"

#include <fmt/format.h>

#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/hero_item.h"
#include "economy/catalogue/price_currencies.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "persistence/game_saves/heroes_save.h"

namespace Bowfolk {

void UIAdReward::Inject(Engine::Injector& injector) {
    // Any of the three may be null, and the uses below test for it: no shop leaves the button
    // disabled, no save counts as zero views.
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
}

void UIAdReward::Visit(Engine::FieldVisitor& v) {
    v.Field("heroItem", heroItemId_);
    v.Field("countText", countText_);
    v.Field("rewardButton", rewardButton_);
    v.Field("changePriceText", changePriceText_);
    v.Field("availablePriceColor", availablePriceColor_);
    v.Field("notAvailablePriceColor", notAvailablePriceColor_);
}

void UIAdReward::Setup() {
    // Setup may run more than once; without this clear, one press would call Buy once for each
    // earlier Setup.
    subscriptions_.Clear();
    // An item already set wins over the id. A catalogue entry of another type casts to null, and
    // UpdateUI then leaves the card as it is.
    if (!heroItem_ && items_ && !heroItemId_.empty())
        heroItem_ = std::dynamic_pointer_cast<HeroItem>(items_->ItemFor(heroItemId_));
    if (Engine::Button* button = rewardButton_.Get())
        subscriptions_.Add(button->onClick().Subscribe([this] { Buy(); }));
    UpdateUI();
    if (!heroItem_) return;
    subscriptions_.Add(heroItem_->OnItemStateChanged().Subscribe([this] { UpdateUI(); }));
    subscriptions_.Add(heroItem_->ItemBoughtSucceeded().Subscribe([this] { UpdateUI(); }));
}

void UIAdReward::OnDisable() {
    subscriptions_.Clear();
}

void UIAdReward::UpdateUI() {
    if (!heroItem_) return;
    const auto hero = heroesSave_ ? heroesSave_->Of(heroItem_->HeroId) : nullptr;
    const int32_t views = hero ? hero->AdViewsCount() : 0;
    const auto pricing = heroItem_->CurrentPricing();
    const float price = pricing ? pricing->Price : 0.0f;
    const auto currency = heroItem_->CurrentCurrency();
    std::string text;
    // Only a gem price brings its own text. Any other currency, or none, shows views against
    // price: 3 views at a price of 2.5 read "3/2.5".
    if (currency && dynamic_cast<const GemsCurrency*>(currency.get()))
        text = currency->GetPriceTextFor(*heroItem_);
    else
        text = fmt::format("{}/{}", views, price);
    const bool purchasable = heroItem_->CanBePurchased();
    const bool buyable = purchasable && shop_ && shop_->CanBuy(heroItem_.get());
    if (Engine::Text* count = countText_.Get()) {
        count->SetText(text);
        if (changePriceText_) count->SetColor(buyable ? availablePriceColor_ : notAvailablePriceColor_);
    }
    if (Engine::Button* button = rewardButton_.Get()) button->SetInteractable(buyable);
    gameObject().SetActive(purchasable);
}

void UIAdReward::Buy() {
    if (!heroItem_ || !shop_) return;
    // Nothing is redrawn here: the card changes when the item raises one of the events connected
    // in Setup.
    shop_->Buy(heroItem_.get(), std::make_shared<BowfolkTransactionInfo>("popup"));
}

}  // namespace Bowfolk
