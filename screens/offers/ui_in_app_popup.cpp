/*
 * Offers the troll at a sale price while the TrollSale timer runs and at the full price otherwise.
 * OnStartShow looks up both items, picks the state from the timer, prepares the pop-in, fills in
 * the prices and reports the showing. TimeOver switches to the full price, either during that
 * setup or later, when the timer's event fires. The buy handlers only start a purchase: the popup
 * closes when an item's success event reaches OnTrollPurchased. context_ ties clicks and purchases
 * to the latest reported showing.
 */
#include "screens/offers/ui_in_app_popup.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/timer_ui.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "meta/game_timers/game_timer.h"
#include "meta/game_timers/game_timers_manager.h"
#include "screens/offers/hero_popup_pop_in.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace Bowfolk {

namespace {
constexpr float kBlockTime = 0.5f;
}

void UIInAppPopup::Inject(Engine::Injector& injector) {
    timers_ = injector.TryGet<GameTimersManager>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    analytics_ = injector.TryGet<IOfferAnalytics>();
}

Thornvale::UI::UIController* UIInAppPopup::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// Call this before the popup shows, because OnStartShow reports with Placement and Reason, which
// read source_. A later change reaches only the transaction info and a showing reported by
// TimeOver.
void UIInAppPopup::Setup(std::string source) {
    source_ = std::move(source);
}

// Together with Reason, "menu" gives main_window and icon_click, "shop" gives shop_window and
// icon_click, and "popup", like other values, gives main_window and end_level.
std::string UIInAppPopup::Placement() const {
    return source_ == "shop" ? "shop_window" : "main_window";
}

std::string UIInAppPopup::Reason() const {
    return source_ == "menu" || source_ == "shop" ? "icon_click" : "end_level";
}

void UIInAppPopup::OnEnable() {
    clicks_.clear();
    if (Engine::Button* sale = btnBuySale_.Get())
        clicks_.push_back(sale->onClick().Subscribe([this] { Buy(); }));
    if (Engine::Button* old = btnBuyOld_.Get())
        clicks_.push_back(old->onClick().Subscribe([this] { BuyFullPrise(); }));
    if (Engine::CanvasGroup* close = btnClose_.Get())
        if (auto* button = close->gameObject().GetComponent<Engine::Button>())
            clicks_.push_back(button->onClick().Subscribe([this] { OnCloseClicked(); }));
}

std::shared_ptr<const OfferAnalyticsContext> UIInAppPopup::ReportShowing(BowfolkItem& item, float timeLeft) {
    // A null result leaves context_ empty: click reports are then skipped, but purchases still go
    // to the shop.
    if (!analytics_) return nullptr;
    // The cast drops the fraction, so 59.9 is sent as 59; the full price passes -1 because it has
    // no countdown.
    return analytics_->Show(item, "standard", Placement(), Reason(), "", false, 1,
                            static_cast<int32_t>(timeLeft));
}

void UIInAppPopup::OnStartShow() {
    context_.reset();
    if (items_) {
        troll_ = std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(trollId_));
        trollSale_ = std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(trollSaleId_));
    }
    // Only a warning: either item may be null from here on, so each use below tests it, and a
    // missing price becomes empty text.
    if (!troll_ || !trollSale_)
        Engine::Log::Warning("[UIInAppPopup] The catalogue has no troll items '{}' and '{}'", trollId_,
                             trollSaleId_);
    bought_.clear();
    for (BowfolkItem* item : {troll_.get(), trollSale_.get()})
        if (item) bought_.push_back(item->ItemBoughtSucceeded().Subscribe([this] { OnTrollPurchased(); }));
    const auto timers = timers_.lock();
    gameTimer_ = timers ? timers->GetTimer(TimerId::TrollSale) : nullptr;
    // This choice must precede Prepare, since PopInParts reads visibleBuyButton_. A missing timer
    // counts as an ended sale.
    if (gameTimer_ && gameTimer_->Active()) {
        visibleBuyButton_ = btnBuySale_.Get();
        timeOverListener_ = gameTimer_->OnTimeOver().Subscribe([this] { TimeOver(); });
        if (Thornvale::UI::TimerUI* timerUI = timerUI_.Get()) timerUI->Setup(gameTimer_);
    } else {
        TimeOver();
    }
    backgroundColor_ = HeroPopInSequence::Prepare(PopInParts());
    if (Engine::Text* text = newPrice_.Get())
        text->SetText(trollSale_ ? trollSale_->CurrentPriceText() : std::string());
    for (Engine::Text* text : {oldPrice_.Get(), oldPrice2_.Get()})
        if (text) text->SetText(troll_ ? troll_->CurrentPriceText() : std::string());
    // timeOver_ is false only if the timer branch above ran, so gameTimer_ is non-null here.
    // Without a sale item the full price is reported instead.
    if (!timeOver_ && trollSale_)
        context_ = ReportShowing(*trollSale_, static_cast<float>(gameTimer_->RemainingSeconds()));
    else if (troll_)
        context_ = ReportShowing(*troll_, -1.0f);
}

HeroPopInParts UIInAppPopup::PopInParts() const {
    HeroPopInParts parts = popIn_.Parts();
    parts.buyButton = visibleBuyButton_ ? &visibleBuyButton_->transform() : nullptr;
    parts.newPrice = newPrice_.Get();
    parts.line = line_.Get();
    parts.lable = lable_.Get();
    parts.timer = timer_.Get();
    parts.oldPrice = oldPrice_.Get();
    parts.closeButton = btnClose_.Get();
    return parts;
}

// When OnStartShow calls this, context_ is still null, so the last line reports nothing and
// OnStartShow sends the one report itself. When the timer's event calls it, context_ holds the
// sale item's id, which differs from troll_'s, and a second showing is reported. A context that
// already belongs to troll_ is left alone.
void UIInAppPopup::TimeOver() {
    if (Thornvale::UI::TimerUI* timerUI = timerUI_.Get()) timerUI->gameObject().SetActive(false);
    timeOver_ = true;
    visibleBuyButton_ = btnBuyOld_.Get();
    if (visibleBuyButton_) visibleBuyButton_->gameObject().SetActive(true);
    if (Engine::Button* sale = btnBuySale_.Get()) sale->gameObject().SetActive(false);
    if (Engine::Transform* label = lable_.Get()) label->gameObject().SetActive(false);
    // A sale that ends in view: the full price is a new showing.
    if (context_ && troll_ && context_->OfferId != troll_->Id()) context_ = ReportShowing(*troll_, -1.0f);
}

Engine::Sequence UIInAppPopup::PlayShowAnimation() {
    const HeroPopInParts parts = PopInParts();
    const Engine::Owner owner(*this);
    return HeroPopInSequence::Build(world(), parts, backgroundColor_, !timeOver_, oldPriceColor_,
                                    closeButtonShowDelay_, owner.Bind([this] {
                                        // visibleBuyButton_ is read when the callback runs, so a
                                        // sale that ended during the animation enables the
                                        // full-price button.
                                        if (visibleBuyButton_) visibleBuyButton_->SetInteractable(true);
                                    }),
                                    owner.Bind([this] {
                                        if (Engine::CanvasGroup* close = btnClose_.Get())
                                            close->SetInteractable(true);
                                    }));
}

void UIInAppPopup::Buy() {
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    if (!trollSale_) return;
    // The context is shared and const, so a new one is made with the time left at the press: shown
    // at 90 seconds and pressed at 72, it carries 72. This comes before Click and the shop call so
    // that both send the same value.
    if (context_ && gameTimer_) {
        context_ = std::make_shared<OfferAnalyticsContext>(
            context_->WithTimeLeft(static_cast<int32_t>(gameTimer_->RemainingSeconds())));
    }
    if (analytics_ && context_) analytics_->Click(context_);
    if (shop_) shop_->Buy(trollSale_.get(), std::make_shared<BowfolkTransactionInfo>(source_, context_));
}

void UIInAppPopup::BuyFullPrise() {
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    if (!troll_) return;
    // Unlike in Buy, the context goes out unchanged: a full-price showing carries -1, with no time
    // to refresh.
    if (analytics_ && context_) analytics_->Click(context_);
    if (shop_) shop_->Buy(troll_.get(), std::make_shared<BowfolkTransactionInfo>(source_, context_));
}

void UIInAppPopup::OnCloseClicked() {
    Close(false);
}

void UIInAppPopup::OnTrollPurchased() {
    onBought_.Invoke();
    Close(false);
}

void UIInAppPopup::OnStartClose() {
    // Without this, a timer ending after the close would run TimeOver on a hidden popup and could
    // report a showing nobody saw.
    timeOverListener_.Disconnect();
    bought_.clear();
    gameObject().SetActive(false);
    Thornvale::UI::UIMenuScreen::UpdateIfOpen(Controller());
}

void UIInAppPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    // These keys, odd spellings such as "lable" included, are the names the fields are stored
    // under; changing one would part the field from its stored value.
    v.Field("troll", trollId_);
    v.Field("troll_sale", trollSaleId_);
    popIn_.Visit(v);
    v.Field("btnBuyOld", btnBuyOld_);
    v.Field("btnBuySale", btnBuySale_);
    v.Field("oldPrice", oldPrice_);
    v.Field("oldPrice2", oldPrice2_);
    v.Field("newPrice", newPrice_);
    v.Field("line", line_);
    v.Field("lable", lable_);
    v.Field("timer", timer_);
    v.Field("btnClose", btnClose_);
    v.Field("oldPriceColor", oldPriceColor_);
    v.Field("timerUI", timerUI_);
    v.Field("closeButtonShowDelay", closeButtonShowDelay_);
}

}  // namespace Bowfolk
