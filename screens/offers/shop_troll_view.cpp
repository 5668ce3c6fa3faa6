/*
 * Offers a troll at a sale price while the TrollSale timer runs and at the full price otherwise.
 * Initialize needs Inject to have run; it resolves both catalogue items, hides the view if either
 * is missing or can't be purchased, then connects the button, the purchases and the timer.
 * saleRunning_ decides which item a press buys. TimeOver switches to the full price, both when the
 * timer ends and when no sale is running at set-up.
 */
#include "screens/offers/shop_troll_view.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/timer_ui.h"
#include "meta/game_timers/game_timer.h"
#include "meta/game_timers/game_timers_manager.h"

namespace Bowfolk {

void ShopTrollView::Inject(Engine::Injector& injector) {
    timers_ = injector.TryGet<GameTimersManager>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
}

// An empty id, an id the storage doesn't know and an item that is no BowfolkItem all end as null,
// which Initialize treats as missing.
std::shared_ptr<BowfolkItem> ShopTrollView::Resolve(const std::string& id) const {
    if (!items_ || id.empty()) return nullptr;
    return std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(id));
}

void ShopTrollView::Initialize() {
    // Drops the connections of an earlier set-up, so a repeated Initialize doesn't pile up
    // purchase handlers in bought_.
    OnDisable();
    fullItem_ = Resolve(fullPrice_);
    saleItem_ = Resolve(salePrice_);
    if (!fullItem_ || !saleItem_) {
        Engine::Log::Warning(
            "[ShopTrollView] The catalogue has no troll items '{}' and '{}'; the sale is not shown",
            fullPrice_, salePrice_);
        gameObject().SetActive(false);
        return;
    }
    // The two items are two prices for one offer, so when either can no longer be purchased the
    // whole view goes, and buying either one hides it too.
    if (!fullItem_->CanBePurchased() || !saleItem_->CanBePurchased()) {
        gameObject().SetActive(false);
        return;
    }
    // The timers manager is held weakly. If it is gone, timer_ is null and the view falls back to
    // the full price.
    const auto timers = timers_.lock();
    timer_ = timers ? timers->GetTimer(TimerId::TrollSale) : nullptr;
    for (BowfolkItem* item : {fullItem_.get(), saleItem_.get()})
        bought_.push_back(item->ItemBoughtSucceeded().Subscribe([this] { gameObject().SetActive(false); }));
    // saleRunning_ is read at the press, not here, so the same handler buys the sale item before
    // TimeOver and the full-price item after it.
    if (Engine::Button* button = gameObject().GetComponent<Engine::Button>())
        click_ = button->onClick().Subscribe([this] { saleRunning_ ? BuySalePrice() : BuyFullPrice(); });
    Thornvale::UI::TimerUI* timerUI = timerUI_.Get();
    if (timer_ && timer_->Active()) {
        saleRunning_ = true;
        if (timerUI) timerUI->gameObject().SetActive(true);
        timeOver_ = timer_->OnTimeOver().Subscribe([this] { TimeOver(); });
    } else {
        if (!timer_)
            Engine::Log::Warning("[ShopTrollView] No sale clock is set up; only the full price is offered");
        // With no active timer there will be no time-over event to wait for, so the full-price
        // state is set directly.
        TimeOver();
    }
    if (timerUI && timer_) timerUI->Setup(timer_);
    // An item with no current currency gets an empty price text.
    const auto priceText = [](BowfolkItem& item) {
        const auto currency = item.CurrentCurrency();
        return currency ? currency->GetPriceTextFor(item) : std::string();
    };
    if (Engine::Text* text = newPrice_.Get()) text->SetText(priceText(*saleItem_));
    for (Engine::Text* text : {oldPrice_.Get(), oldPrice2_.Get()})
        if (text) text->SetText(priceText(*fullItem_));
    // TimeOver has already set the colours on the path without a sale; the path with a running
    // sale gets them only here.
    SetPriceColors();
}

void ShopTrollView::TimeOver() {
    // Cleared first, so that a press from now on buys at the full price.
    saleRunning_ = false;
    if (Thornvale::UI::TimerUI* timerUI = timerUI_.Get()) timerUI->gameObject().SetActive(false);
    if (Engine::Transform* sale = btnBuySale_.Get()) sale->gameObject().SetActive(false);
    if (Engine::Transform* full = btnBuyFullPrice_.Get()) full->gameObject().SetActive(true);
    SetPriceColors();
}

// Without a shop the item counts as not buyable and gets the unavailable colour, even if it can
// still be purchased.
Engine::Color ShopTrollView::ColorFor(BowfolkItem& item) const {
    const bool buyable = item.CanBePurchased() && shop_ && shop_->CanBuy(&item);
    return buyable ? availablePriceColor_ : notAvailablePriceColor_;
}

void ShopTrollView::SetPriceColors() {
    // With changePriceText_ off the labels keep the template's own colours.
    if (!changePriceText_ || !fullItem_ || !saleItem_) return;
    if (Engine::Text* text = newPrice_.Get()) text->SetColor(ColorFor(*saleItem_));
    for (Engine::Text* text : {oldPrice_.Get(), oldPrice2_.Get()})
        if (text) text->SetColor(ColorFor(*fullItem_));
}

void ShopTrollView::Buy(BowfolkItem& item) {
    // The shop's own entry reports no offer analytics.
    if (shop_) shop_->Buy(&item, std::make_shared<BowfolkTransactionInfo>("shop"));
}

void ShopTrollView::BuySalePrice() {
    if (saleItem_) Buy(*saleItem_);
}

void ShopTrollView::BuyFullPrice() {
    if (fullItem_) Buy(*fullItem_);
}

// Initialize calls this too, so it has to work when nothing is connected yet.
void ShopTrollView::OnDisable() {
    click_.Disconnect();
    timeOver_.Disconnect();
    bought_.clear();
}

void ShopTrollView::Visit(Engine::FieldVisitor& v) {
    v.Field("fullPrice", fullPrice_);
    v.Field("salePrice", salePrice_);
    v.Field("changePriceText", changePriceText_);
    v.Field("availablePriceColor", availablePriceColor_);
    v.Field("notAvailablePriceColor", notAvailablePriceColor_);
    v.Field("timerUI", timerUI_);
    v.Field("btnBuySale", btnBuySale_);
    v.Field("btnBuyFullPrice", btnBuyFullPrice_);
    v.Field("newPrice", newPrice_);
    v.Field("oldPrice", oldPrice_);
    v.Field("oldPrice2", oldPrice2_);
}

}  // namespace Bowfolk
