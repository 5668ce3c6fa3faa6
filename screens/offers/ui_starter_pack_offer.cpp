/*
 * Fixes one pack for the length of a showing and carries it from display to purchase. OnStartShow
 * picks the pack by the no-ads state, opens an analytics context, fills in rewards and price, and
 * subscribes to the buttons and to the pack's own bought signal; PlayShowAnimation then reveals
 * what was hidden there. Buy sends that same pack and context to the shop, and the bought signal
 * closes the popup. The source should be set before the show, because the analytics placement is
 * worked out from it at that point.
 */
#include "screens/offers/ui_starter_pack_offer.h"

#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/starter_pack_items.h"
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
#include "screens/offers/starter_pack_rewards_display.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace Bowfolk {

namespace {
constexpr float kBlockTime = 0.5f;
}

void UIStarterPackOffer::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    adsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    analytics_ = injector.TryGet<IOfferAnalytics>();
}

Thornvale::UI::UIController* UIStarterPackOffer::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// Gives null, with an error logged, when the storage is absent, the id is unknown or the item is
// not a starter pack. Callers have to cope with null: the popup then shows an empty price and Buy
// does nothing.
std::shared_ptr<StarterPackBaseItem> UIStarterPackOffer::Item(const std::string& id) const {
    auto item = items_ ? std::dynamic_pointer_cast<StarterPackBaseItem>(items_->ItemFor(id)) : nullptr;
    if (!item) Engine::Log::Error("[UIStarterPackOffer] The catalogue has no starter pack '{}'", id);
    return item;
}

StarterPackBaseItem* UIStarterPackOffer::ActiveItem() const {
    const bool noAds = adsSave_ && adsSave_->NoAdsBought();
    return Item(noAds ? chestItem_ : noAdsItem_).get();
}

void UIStarterPackOffer::OnStartShow() {
    const bool noAds = adsSave_ && adsSave_->NoAdsBought();
    // Kept for the whole showing, unlike ActiveItem, which looks at the save again on each call.
    // If no-ads becomes owned while the popup is open, Buy still charges for the pack whose price
    // is on display.
    activeItem_ = Item(noAds ? chestItem_ : noAdsItem_);
    const Offers::PopupPlacement where = Offers::PlacementOfSource(source_);
    context_ = analytics_ && activeItem_
                   ? analytics_->Show(*activeItem_, "base", where.placement, where.reason, "", false, 1, -1)
                   : nullptr;
    if (StarterPackRewardsDisplay* display = rewardsDisplay_.Get()) display->Refresh(activeItem_.get());
    if (Engine::Text* price = priceText_.Get())
        price->SetText(activeItem_ ? activeItem_->CurrentPriceText() : std::string());
    // Dropped before subscribing again, otherwise a second showing would add to the first one's
    // handlers and one press would buy twice.
    listening_.clear();
    if (Engine::Button* buy = buyButton_.Get())
        listening_.push_back(buy->onClick().Subscribe([this] { Buy(); }));
    if (Engine::Button* close = closeButton_.Get())
        listening_.push_back(close->onClick().Subscribe([this] {
            if (!IsClosing()) Close(false);
        }));
    // Listens to the item rather than to the result of Buy, so the popup closes on the item's
    // bought signal whichever call led to it. The IsClosing test keeps this and a close press from
    // closing twice.
    if (activeItem_)
        listening_.push_back(activeItem_->ItemBoughtSucceeded().Subscribe([this] {
            if (!IsClosing()) Close(false);
        }));
    // From here on the starting values for PlayShowAnimation are set: clear background, content at
    // zero scale, and a close button that is neither visible nor pressable.
    if (Engine::Image* background = background_.Get())
        background->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    if (Engine::Transform* content = content_.Get()) content->SetLocalScale(Engine::Vector3::zero());
    if (Engine::CanvasGroup* close = btnCloseCanvasGroup_.Get()) {
        close->SetAlpha(0.0f);
        close->SetInteractable(false);
        close->SetBlocksRaycasts(false);
    }
}

// With the default delay of 2.0 the background ends at 0.2, the content at 0.5, the close button
// starts to fade in at 2.5 and can be pressed from 2.85. A missing background or content still
// takes up its time, so the later steps keep their places.
Engine::Sequence UIStarterPackOffer::PlayShowAnimation() {
    Engine::Sequence s = Engine::Tweens::CreateSequence(world());
    if (Engine::Image* background = background_.Get())
        s.Append(Engine::Tweens::ToColor(*background, Engine::Color(0.0f, 0.0f, 0.0f, 0.95f), 0.2f));
    else
        s.AppendInterval(0.2f);
    if (Engine::Transform* content = content_.Get())
        s.Append(Engine::Tweens::Scale(*content, Engine::Vector3::one(), 0.3f)
                     .SetEase(Engine::Ease::OutBack, 2.0f, 1.0f));
    else
        s.AppendInterval(0.3f);
    if (Engine::CanvasGroup* close = btnCloseCanvasGroup_.Get()) {
        s.AppendInterval(closeButtonShowDelay_);
        const Engine::Owner owner(*this);
        s.Append(Engine::Tweens::Fade(*close, 1.0f, 0.35f).OnComplete(owner.Bind([this] {
            // Looked up again when the fade ends, since the group may be gone by then.
            if (Engine::CanvasGroup* group = btnCloseCanvasGroup_.Get()) {
                group->SetInteractable(true);
                group->SetBlocksRaycasts(true);
            }
        })));
    }
    return s;
}

void UIStarterPackOffer::Buy() {
    if (IsClosing() || !activeItem_) return;
    if (analytics_ && context_) analytics_->Click(activeItem_.get(), context_);
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    // The context is null when analytics are absent; the purchase goes ahead all the same.
    if (shop_) shop_->Buy(activeItem_.get(), std::make_shared<BowfolkTransactionInfo>(source_, context_));
}

void UIStarterPackOffer::OnStartClose() {
    // A purchase that ends after the close is no business of this popup any more.
    listening_.clear();
    Thornvale::UI::UIMenuScreen::UpdateIfOpen(Controller());
}

// Covers a popup that is disabled without going through OnStartClose.
void UIStarterPackOffer::OnDisable() {
    listening_.clear();
    UIPopupScreen::OnDisable();
}

void UIStarterPackOffer::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("noAdsItem", noAdsItem_);
    v.Field("chestItem", chestItem_);
    v.Field("rewardsDisplay", rewardsDisplay_);
    v.Field("priceText", priceText_);
    v.Field("buyButton", buyButton_);
    v.Field("closeButton", closeButton_);
    v.Field("background", background_);
    v.Field("content", content_);
    v.Field("btnCloseCanvasGroup", btnCloseCanvasGroup_);
    v.Field("closeButtonShowDelay", closeButtonShowDelay_);
}

}  // namespace Bowfolk
