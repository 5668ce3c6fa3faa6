/*
 * Sells one hero through a popup, either at a sale price with a time limit or at the full price.
 * Setup resolves the catalogue items and decides which purchase button is active, and the show
 * steps rely on that choice, so it has to run before the popup is shown. OnStartShow subscribes to
 * the items' purchase events, fills in the prices and opens the analytics contexts that the buy
 * methods later pass on. A successful purchase runs the caller's callback and then closes the
 * popup, and closing drops the purchase subscriptions and refreshes the menu.
 */
#include "screens/offers/ui_hero_offer_popup.h"

#include <cstdint>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/currency.h"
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
#include "framework/services/i_time_service.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "screens/offers/daily_timer.h"
#include "screens/offers/hero_popup_pop_in.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace Bowfolk {

namespace {
constexpr float kBlockTime = 0.5f;
}  // namespace

void UIHeroOfferPopup::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    time_ = injector.TryGet<Thornvale::Time::ITimeService>();
    analytics_ = injector.TryGet<IOfferAnalytics>();
}

Thornvale::UI::UIController* UIHeroOfferPopup::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// An empty id is a normal case, a hero without that item, and returns null without a log entry. An
// id that is missing from the catalogue, or belongs to another item type, is logged and returns
// null as well.
std::shared_ptr<BowfolkItem> UIHeroOfferPopup::ItemFor(const std::string& id) const {
    if (id.empty() || !items_) return nullptr;
    auto item = std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(id));
    if (!item) Engine::Log::Error("[UIHeroOfferPopup] The catalogue has no hero item '{}'", id);
    return item;
}

std::string UIHeroOfferPopup::IssuanceId(Engine::DateTime targetTime) {
    // The ticks must fit in the low 62 bits or they would run into the kind. Kind value 1 with 5
    // ticks gives 4611686018427387909; kind values 2 and 3 set the top bit, so the signed result
    // is negative.
    const uint64_t packed =
        (static_cast<uint64_t>(targetTime.Kind()) << 62) | static_cast<uint64_t>(targetTime.Ticks());
    return std::to_string(static_cast<int64_t>(packed));
}

void UIHeroOfferPopup::Setup(const Settings::HeroArchetype& hero, Engine::DateTime targetTime,
                             std::function<void()> callback) {
    defaultItem_ = ItemFor(hero.shopItem);
    saleItem_ = ItemFor(hero.shopItemSale);
    targetTime_ = targetTime;
    boughtSucceededCallback_ = std::move(callback);
    if (Engine::Image* image = heroImage_.Get()) image->SetSpriteName(hero.PopupSprite);
    if (Engine::Text* name = heroName_.Get()) name->SetText(hero.PreviewName);
    if (DailyTimer* timer = dailyTimer_.Get()) timer->StartTimer(targetTime);
    if (Engine::Text* first = firstDescription_.Get()) first->SetText(hero.FirstDescription);
    if (Engine::Text* second = seconrDescription_.Get()) second->SetText(hero.SecondDescription);
    // A hero without a sale item is sold at its full price only.
    const bool sale = saleItem_ != nullptr;
    if (Engine::Button* button = btnBuySale_.Get()) button->gameObject().SetActive(sale);
    // At most one purchase button is active: the sale one if a sale item was found, otherwise the
    // full-price one if that item exists. With neither item both stay hidden.
    if (Engine::Button* button = btnBuyOld_.Get()) button->gameObject().SetActive(!sale && defaultItem_);
}

void UIHeroOfferPopup::OnEnable() {
    clicks_.clear();
    if (Engine::Button* buy = buyButton_.Get())
        clicks_.push_back(buy->onClick().Subscribe([this] { Buy(); }));
    // If both fields hold the same button, its click goes to Buy alone, so one click cannot start
    // two purchases.
    if (Engine::Button* old = btnBuyOld_.Get(); old && old != buyButton_.Get())
        clicks_.push_back(old->onClick().Subscribe([this] { BuyFullPrise(); }));
    // The field holds the canvas group, which the show animation makes interactable at its end;
    // the clickable component is looked up on the same object.
    if (Engine::CanvasGroup* close = btnClose_.Get())
        if (auto* button = close->gameObject().GetComponent<Engine::Button>())
            clicks_.push_back(button->onClick().Subscribe([this] { OnCloseClicked(); }));
}

void UIHeroOfferPopup::OnStartShow() {
    // A purchase event must reach OnHeroPurchased once, so subscriptions from an earlier show are
    // dropped before new ones are made.
    bought_.clear();
    for (BowfolkItem* item : {defaultItem_.get(), saleItem_.get()})
        if (item) bought_.push_back(item->ItemBoughtSucceeded().Subscribe([this] { OnHeroPurchased(); }));
    HeroPopInParts parts = popIn_.Parts();
    parts.line = line_.Get();
    parts.timer = timer_.Get();
    parts.newPrice = newPrice_.Get();
    parts.closeButton = btnClose_.Get();
    // The returned color is kept because PlayShowAnimation hands it to the sequence, so this step
    // has to come before that one.
    backgroundColor_ = HeroPopInSequence::Prepare(parts);
    // Both buttons are shrunk here since the parts given to Prepare carry no buy button;
    // PlayShowAnimation later adds the visible one for the sequence.
    for (Engine::Button* button : {btnBuySale_.Get(), btnBuyOld_.Get()})
        if (button) button->transform().SetLocalScale(Engine::Vector3::zero());
    if (Engine::Text* text = newPrice_.Get())
        text->SetText(saleItem_ ? saleItem_->CurrentPriceText() : std::string());
    for (Engine::Text* text : {oldPrice_.Get(), oldPrice2_.Get()})
        if (text) text->SetText(defaultItem_ ? defaultItem_->CurrentPriceText() : std::string());
    // Contexts from an earlier show must not be attached to this one. Without analytics both stay
    // null, and a purchase still goes through with a null context.
    saleContext_.reset();
    defaultContext_.reset();
    if (!analytics_) return;
    Engine::Button* sale = btnBuySale_.Get();
    // The active state was set by Setup, so only the offer the player can see is reported.
    if (sale && sale->gameObject().activeSelf() && saleItem_) {
        // The id depends on the target time alone, so reopening the popup during the same offer
        // yields the same issuance.
        const std::string issuance = IssuanceId(targetTime_);
        const int32_t number = analytics_->ResolveOfferNumber(saleItem_->Id(), issuance, true);
        saleContext_ = analytics_->Show(*saleItem_, "sequential", "main_window", "icon_click", "", true,
                                        number, GetRemainingSeconds());
    }
    Engine::Button* old = btnBuyOld_.Get();
    if (old && old->gameObject().activeSelf() && defaultItem_)
        defaultContext_ =
            analytics_->Show(*defaultItem_, "sequential", "main_window", "icon_click", "", false, 1, -1);
}

Engine::Sequence UIHeroOfferPopup::PlayShowAnimation() {
    Engine::Button* sale = btnBuySale_.Get();
    const bool saleShown = sale && sale->gameObject().activeSelf();
    // With no active sale button this falls back to the full-price one even if that is hidden too,
    // and it may be null.
    Engine::Button* shownButton = saleShown ? sale : btnBuyOld_.Get();
    HeroPopInParts parts = popIn_.Parts();
    parts.buyButton = shownButton ? &shownButton->transform() : nullptr;
    parts.line = line_.Get();
    parts.timer = timer_.Get();
    parts.newPrice = newPrice_.Get();
    parts.oldPrice = oldPrice_.Get();
    parts.closeButton = btnClose_.Get();
    const Engine::Owner owner(*this);
    // The callback holds a reference that it checks when it runs, so a button destroyed during the
    // animation is skipped.
    Engine::Ref<Engine::Button> shownRef(shownButton);
    return HeroPopInSequence::Build(world(), parts, backgroundColor_, saleShown, oldPriceColor_,
                                    closeButtonShowDelay_, owner.Bind([shownRef] {
                                        if (Engine::Button* button = shownRef.Get())
                                            button->SetInteractable(true);
                                    }),
                                    owner.Bind([this] {
                                        if (Engine::CanvasGroup* close = btnClose_.Get())
                                            close->SetInteractable(true);
                                    }));
}

// Rounds a started second up, so 2.3 seconds left gives 3 and a single tick gives 1. Zero is
// returned once the target is reached, or when there is no time service.
int32_t UIHeroOfferPopup::GetRemainingSeconds() const {
    if (!time_) return 0;
    // The target is a local wall-clock moment (whatever kind the save gives it): it is compared
    // with the local clock by its ticks alone.
    const int64_t ticks = targetTime_.Ticks() - time_->GetLocalTime().Ticks();
    if (ticks <= 0) return 0;
    const int64_t perSecond = Engine::TimeSpan::kTicksPerSecond;
    return static_cast<int32_t>((ticks + perSecond - 1) / perSecond);
}

void UIHeroOfferPopup::Buy() {
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    if (!saleItem_) return;
    // The time left was recorded when the popup opened, so it is brought up to the moment of the
    // click. The context is shared as const, hence a new object replaces it, and the click event
    // and the transaction then carry the same one.
    if (saleContext_)
        saleContext_ =
            std::make_shared<OfferAnalyticsContext>(saleContext_->WithTimeLeft(GetRemainingSeconds()));
    if (analytics_) analytics_->Click(saleItem_.get(), saleContext_);
    // This local copy keeps the item alive through the Buy call even if a callback replaces
    // saleItem_ meanwhile.
    const std::shared_ptr<BowfolkItem> item = saleItem_;
    if (shop_) shop_->Buy(item.get(), std::make_shared<BowfolkTransactionInfo>(source_, saleContext_));
}

// Works like Buy but leaves the context as it was at show time, because the full price has no
// countdown to update.
void UIHeroOfferPopup::BuyFullPrise() {
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    if (!defaultItem_) return;
    if (analytics_) analytics_->Click(defaultItem_.get(), defaultContext_);
    const std::shared_ptr<BowfolkItem> item = defaultItem_;
    if (shop_) shop_->Buy(item.get(), std::make_shared<BowfolkTransactionInfo>(source_, defaultContext_));
}

void UIHeroOfferPopup::OnCloseClicked() {
    // Further clicks while the popup is already closing do nothing.
    if (!IsClosing()) Close(false);
}

void UIHeroOfferPopup::OnHeroPurchased() {
    // The button's refresh may destroy nothing here: it only moves the menu's offer on.
    if (boughtSucceededCallback_) boughtSucceededCallback_();
    if (!IsClosing()) Close(false);
}

void UIHeroOfferPopup::OnStartClose() {
    // From here on a purchase event of either item no longer reaches OnHeroPurchased.
    bought_.clear();
    gameObject().SetActive(false);
    // The menu is refreshed after the popup object has been switched off.
    Thornvale::UI::UIMenuScreen::UpdateIfOpen(Controller());
}

void UIHeroOfferPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    // The strings are the names the fields are serialized under, so an odd spelling such as
    // seconrDescription has to stay the same as in the stored data.
    v.Field("heroName", heroName_);
    v.Field("firstDescription", firstDescription_);
    v.Field("seconrDescription", seconrDescription_);
    v.Field("buyButton", buyButton_);
    v.Field("heroImage", heroImage_);
    v.Field("dailyTimer", dailyTimer_);
    popIn_.Visit(v);
    v.Field("line", line_);
    v.Field("timer", timer_);
    v.Field("btnBuyOld", btnBuyOld_);
    v.Field("btnBuySale", btnBuySale_);
    v.Field("oldPrice", oldPrice_);
    v.Field("oldPrice2", oldPrice2_);
    v.Field("newPrice", newPrice_);
    v.Field("oldPriceColor", oldPriceColor_);
    v.Field("btnClose", btnClose_);
    v.Field("closeButtonShowDelay", closeButtonShowDelay_);
}

}  // namespace Bowfolk
