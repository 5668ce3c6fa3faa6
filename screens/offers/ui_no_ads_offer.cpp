/*
 * Sells no-ads in two forms that share a name but live in different namespaces: a popup with two
 * offers, and a small widget that sits inside another screen. Both find their items through
 * FindItem, report the showing to analytics, and keep the returned context for the later click and
 * transaction. Neither reacts to the result of the Buy call itself; they listen to the item's
 * ItemBoughtSucceeded, upon which the popup closes and the widget hides. In the popup, OnStartShow
 * sets the hidden starting state from which PlayShowAnimation brings the parts in.
 */
#include "screens/offers/ui_no_ads_offer.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/offer_reasons.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace {

// Length of the screen block that both classes ask for just before they call the shop.
constexpr float kBlockTime = 0.5f;

// Gives null, with an error logged, when there is no storage, the id is unknown, or the entry is
// not a BowfolkItem. The owner only labels the log line.
std::shared_ptr<Bowfolk::BowfolkItem> FindItem(const Thornvale::Shop::ShopItemsStorage* items,
                                               const std::string& id, std::string_view owner) {
    auto item = items ? std::dynamic_pointer_cast<Bowfolk::BowfolkItem>(items->ItemFor(id)) : nullptr;
    if (!item) Engine::Log::Error("[{}] The catalogue has no no-ads item '{}'", owner, id);
    return item;
}

}  // namespace

namespace Bowfolk {

namespace {

// Pops a part in: its scale to 1, overshooting as the offer popups do.
Engine::Tween Pop(Engine::Transform& part, float duration) {
    return Engine::Tweens::Scale(part, Engine::Vector3::one(), duration)
        .SetEase(Engine::Ease::OutBack, 2.0f, 1.0f);
}

}  // namespace

void UINoAdsOffer::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    analytics_ = injector.TryGet<IOfferAnalytics>();
}

// Asks the provider on each call instead of keeping the pointer. The result is null without a
// provider, so callers that use it directly check it first.
Thornvale::UI::UIController* UINoAdsOffer::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

std::shared_ptr<BowfolkItem> UINoAdsOffer::Item(const std::string& id) const {
    return FindItem(items_.get(), id, "UINoAdsOffer");
}

void UINoAdsOffer::OnStartShow() {
    // Either item may be null from here on. Its offer then has no price, no analytics context and
    // no purchase subscription, while the other offer works as usual.
    noAds_ = Item(noAdsProductId_);
    fullPack_ = Item(noAdsFullPackProductId_);
    listening_.clear();
    for (const auto& item : {noAds_, fullPack_})
        if (item)
            listening_.push_back(item->ItemBoughtSucceeded().Subscribe([this] {
                // Keeps a purchase reported while the popup is already closing from closing it a
                // second time.
                if (!IsClosing()) Close(false);
            }));
    if (Engine::Button* button = btnOffer1_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { NoAddClicked(); }));
    if (Engine::Button* button = btnOffer2_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { ChestClicked(); }));
    if (Engine::Button* button = closeButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { OnCloseClicked(); }));

    // Placement and reason derive from source_, so Setup or SetSource has to run before the show;
    // otherwise the default "popup" is what gets reported.
    const Offers::PopupPlacement where = Offers::PlacementOfSource(source_);
    // Each offer gets a context of its own, so a later click and transaction belong to the offer
    // that was tapped.
    noAdsContext_ = analytics_ && noAds_
                        ? analytics_->Show(*noAds_, "noads", where.placement, where.reason, "", false, 1, -1)
                        : nullptr;
    fullPackContext_ = analytics_ && fullPack_ ? analytics_->Show(*fullPack_, "noads", where.placement,
                                                                  where.reason, "", false, 1, -1)
                                               : nullptr;

    if (Engine::Image* background = background_.Get()) {
        // The full colour is remembered before the alpha is cleared, because the show animation
        // fades back to it. An alpha of 0.7 becomes 0 here and returns to 0.7 over the first 0.2
        // seconds.
        backgroundColor_ = background->color();
        Engine::Color clear = backgroundColor_;
        clear.a = 0.0f;
        background->SetColor(clear);
    }
    // Every part shrunk to zero here, and both buttons below, must also be popped in
    // PlayShowAnimation; a part added to only this list would stay invisible.
    for (const Engine::Ref<Engine::Transform>* part :
         {&header_, &textOr_, &offer1_, &offer2_, &btnOffer2VFX_})
        if (Engine::Transform* t = part->Get()) t->SetLocalScale(Engine::Vector3::zero());
    for (const Engine::Ref<Engine::Button>* button : {&btnOffer1_, &btnOffer2_})
        if (Engine::Button* b = button->Get()) b->transform().SetLocalScale(Engine::Vector3::zero());
    // The close button is transparent and takes no input until its fade has completed, although
    // its click handler is already subscribed.
    if (Engine::CanvasGroup* close = btnCloseCanvasGroup_.Get()) {
        close->SetAlpha(0.0f);
        close->SetInteractable(false);
        close->SetBlocksRaycasts(false);
    }
    // A missing item blanks the price, so no placeholder text is left standing as if it were one.
    if (Engine::Text* cost = noAdsCost_.Get())
        cost->SetText(noAds_ ? noAds_->CurrentPriceText() : std::string());
    if (Engine::Text* cost = noAdsFullPackCost_.Get())
        cost->SetText(fullPack_ ? fullPack_->CurrentPriceText() : std::string());
}

// Builds one sequence from appended steps, which run one after another, and inserted pops, which
// sit at absolute times. Changing an appended duration therefore does not move the inserted pops,
// and their times need adjusting by hand.
Engine::Sequence UINoAdsOffer::PlayShowAnimation() {
    Engine::World& w = world();
    Engine::Sequence s = Engine::Tweens::CreateSequence(w);
    // A missing part keeps the rhythm of the others.
    const auto appendPop = [&s](Engine::Transform* part, float duration) {
        if (part)
            s.Append(Pop(*part, duration));
        else
            s.AppendInterval(duration);
    };
    // An inserted pop does not hold a place in the chain, so a missing part needs no interval in
    // its stead.
    const auto insertPop = [&s](float at, Engine::Transform* part, float duration) {
        if (part) s.Insert(at, Pop(*part, duration));
    };
    Engine::Transform* button1 = btnOffer1_.Get() ? &btnOffer1_->transform() : nullptr;
    Engine::Transform* button2 = btnOffer2_.Get() ? &btnOffer2_->transform() : nullptr;

    if (Engine::Image* background = background_.Get())
        s.Append(Engine::Tweens::ToColor(*background, backgroundColor_, 0.2f));
    else
        s.AppendInterval(0.2f);
    appendPop(header_.Get(), 0.2f);
    s.AppendInterval(0.035f);
    appendPop(offer1_.Get(), 0.2f);
    // Overlaps the pop of offer1. That one starts at 0.2 + 0.2 + 0.035 = 0.435 and ends at 0.635,
    // so the button begins to grow 0.065 seconds after its block does.
    insertPop(0.5f, button1, 0.3f);
    s.AppendInterval(0.07f);
    appendPop(textOr_.Get(), 0.2f);
    s.AppendInterval(0.07f);
    appendPop(offer2_.Get(), 0.2f);
    // The button and its effect share one start time and duration and so grow together.
    insertPop(1.2f, button2, 0.3f);
    insertPop(1.2f, btnOffer2VFX_.Get(), 0.3f);
    s.AppendInterval(closeButtonShowDelay_);
    const Engine::Owner owner(*this);
    if (Engine::CanvasGroup* close = btnCloseCanvasGroup_.Get())
        s.Append(Engine::Tweens::Fade(*close, 1.0f, 0.35f)
                     .SetEase(Engine::Ease::InOutQuart)
                     .OnComplete(owner.Bind([this] {
                         // The reference is resolved again because the callback runs long after
                         // the sequence was built, when the group may be gone.
                         if (Engine::CanvasGroup* group = btnCloseCanvasGroup_.Get()) {
                             group->SetInteractable(true);
                             group->SetBlocksRaycasts(true);
                         }
                     })));
    s.AppendInterval(0.3f);
    // The pack's button pulses for as long as it lives.
    s.AppendCallback(owner.Bind([this] {
        Engine::Button* button = btnOffer2_.Get();
        if (!button) return;
        Engine::Transform& pulsing = button->transform();
        // The pulse is a sequence of its own because it loops without end; as a step of the show
        // animation it would keep that from finishing. One round takes 0.2 + 0.2 + 0.8 = 1.2
        // seconds, most of it rest.
        Engine::Sequence pulse = Engine::Tweens::CreateSequence(world());
        pulse.Append(Engine::Tweens::Scale(pulsing, 1.15f, 0.2f).SetEase(Engine::Ease::OutCubic));
        pulse.Append(Engine::Tweens::Scale(pulsing, 1.0f, 0.2f).SetEase(Engine::Ease::InCubic));
        pulse.AppendInterval(0.8f);
        pulse.SetLoops(-1);
        // The link to the button's object is what ends the endless loop.
        pulse.SetLink(button->gameObject());
    }));
    return s;
}

// Common path of both offer buttons. It does not close the popup: that is left to the
// ItemBoughtSucceeded handlers from OnStartShow, so a purchase that does not succeed changes
// nothing here.
void UINoAdsOffer::Buy(const std::shared_ptr<BowfolkItem>& item,
                       const std::shared_ptr<const OfferAnalyticsContext>& context) {
    if (IsClosing() || !item) return;
    if (analytics_ && context) analytics_->Click(item.get(), context);
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    if (shop_) shop_->Buy(item.get(), std::make_shared<BowfolkTransactionInfo>(source_, context));
}

void UINoAdsOffer::NoAddClicked() {
    Buy(noAds_, noAdsContext_);
}

void UINoAdsOffer::ChestClicked() {
    Buy(fullPack_, fullPackContext_);
}

void UINoAdsOffer::OnCloseClicked() {
    if (!IsClosing()) Close(false);
}

void UINoAdsOffer::OnStartClose() {
    // A purchase that ends after the close is no business of this popup any more.
    listening_.clear();
    // Runs on every close, bought or declined, so the menu is brought up to date without this
    // popup tracking which it was.
    Thornvale::UI::UIMenuScreen::UpdateIfOpen(Controller());
}

void UINoAdsOffer::OnDisable() {
    // Covers a popup that is disabled without OnStartClose having run.
    listening_.clear();
    UIPopupScreen::OnDisable();
}

// The quoted names are the serialized keys and are independent of the members: "noAdsProduct"
// fills noAdsProductId_. A member can be renamed freely, a key only together with the stored data.
void UINoAdsOffer::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("noAdsProduct", noAdsProductId_);
    v.Field("noAdsFullPackProduct", noAdsFullPackProductId_);
    v.Field("background", background_);
    v.Field("header", header_);
    v.Field("textOr", textOr_);
    v.Field("offer1", offer1_);
    v.Field("offer2", offer2_);
    v.Field("btnOffer2VFX", btnOffer2VFX_);
    v.Field("btnOffer1", btnOffer1_);
    v.Field("btnOffer2", btnOffer2_);
    v.Field("closeButton", closeButton_);
    v.Field("noAdsCost", noAdsCost_);
    v.Field("noAdsFullPackCost", noAdsFullPackCost_);
    v.Field("btnCloseCanvasGroup", btnCloseCanvasGroup_);
    v.Field("closeButtonShowDelay", closeButtonShowDelay_);
}

}  // namespace Bowfolk

namespace UI::ScreensElements {

namespace {
// Goes into every transaction of the widget, whatever the placement; the placement itself reaches
// only analytics.
constexpr const char* kSource = "in_game_offer";
}

void UINoAdsOffer::Inject(Engine::Injector& injector) {
    adsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    itemsStorage_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    analytics_ = injector.TryGet<::Bowfolk::IOfferAnalytics>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

// Decides in order: owned no-ads hides the widget, then a missing item does, and only then is it
// switched on and wired up. The placement is stored even when the answer is false.
bool UINoAdsOffer::TryShow(const std::string& placement) {
    placement_ = placement;
    // Without a save the ownership is unknown and counts as not owned, so the offer can still
    // show.
    if (adsSave_ && adsSave_->NoAdsBought()) {
        gameObject().SetActive(false);
        return false;
    }
    item_ = FindItem(itemsStorage_.get(), noAdsItems_, "UINoAdsOffer");
    if (!item_) {
        gameObject().SetActive(false);
        return false;
    }
    gameObject().SetActive(true);
    // The host may call TryShow again without a disable in between; an old click handler left in
    // place would make one tap buy twice.
    subscriptions_.clear();
    if (Engine::Text* price = priceText_.Get()) price->SetText(item_->CurrentPriceText());
    if (Engine::Button* buy = buyButton_.Get())
        subscriptions_.push_back(buy->onClick().Subscribe([this] { BuyItem(); }));
    subscriptions_.push_back(
        item_->ItemBoughtSucceeded().Subscribe([this] { gameObject().SetActive(false); }));
    // Reported only after both refusals are past, so a widget that stays hidden counts no showing.
    context_ = analytics_
                   ? analytics_->Show(*item_, "noads", placement,
                                      ::Bowfolk::Offers::ReasonOfPlacement(placement), "", false, 1, -1)
                   : nullptr;
    return true;
}

void UINoAdsOffer::BuyItem() {
    // BuyItem is public and can be called while the widget or a parent is switched off; nothing is
    // sold then. The guard also precedes the click report, so a click is counted only when the
    // shop will be asked.
    if (!item_ || !shop_ || !gameObject().activeInHierarchy()) return;
    if (analytics_ && context_) analytics_->Click(item_.get(), context_);
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        ui->BlockScreen(kBlockTime);
    shop_->Buy(item_.get(), std::make_shared<::Bowfolk::BowfolkTransactionInfo>(kSource, context_));
}

void UINoAdsOffer::OnDisable() {
    // A purchase that ends after the widget went is no business of it any more.
    subscriptions_.clear();
}

void UINoAdsOffer::Visit(Engine::FieldVisitor& v) {
    v.Field("noAdsItems", noAdsItems_);
    v.Field("buyButton", buyButton_);
    v.Field("priceText", priceText_);
}

}  // namespace UI::ScreensElements
