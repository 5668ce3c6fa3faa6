/*
 * Offers a single Davizer pack inside a screen and sends its purchase to the shop. TryShow picks
 * the pack from the saved sequence index, fills the labels, subscribes to the buy button and to
 * the item's success event, and reports the showing to analytics. A press runs BuyItem, which
 * passes the analytics context from TryShow on to the shop; the success event then runs
 * ItemBought. Hiding disables the object and OnDisable drops the subscriptions, so the offer needs
 * a new TryShow before it works again.
 */
#include "screens/offers/ui_davizer_offer.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/offer_reasons.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace UI::ScreensElements {

namespace {
constexpr float kBlockTime = 0.5f;
constexpr const char* kSource = "in_game_offer";
}  // namespace

void UIDavizerOffer::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    itemsStorage_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    analytics_ = injector.TryGet<::Bowfolk::IOfferAnalytics>();
    proposals_ = injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

bool UIDavizerOffer::TryShow(const std::string& placement) {
    // Stored ahead of the checks, so placement() names the latest request even when that request
    // was refused.
    placement_ = placement;
    if (!itemsStorage_ || !shop_) {
        // A scene without the shop (a tool, a test world) has nothing to sell.
        Engine::Log::Warning("[UIDavizerOffer] No shop here; {} offers nothing", gameObject().name());
        gameObject().SetActive(false);
        return false;
    }
    // Without a wallet the balance test is skipped and the offer may still appear.
    const auto& davizer = Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Davizer>();
    if (wallet_ && wallet_->GetAmountOf(davizer).Value() != 0) {
        gameObject().SetActive(false);
        return false;
    }
    // Has to come before the index arithmetic: on an empty list items_.size() - 1 would wrap round
    // to a huge number.
    if (items_.empty()) {
        Engine::Log::Error("[UIDavizerOffer] {} lists no Davizer packs; nothing is offered",
                           gameObject().name());
        gameObject().SetActive(false);
        return false;
    }
    // With three packs, a saved index of 1 gives the second pack, and 5 gives min(5, 2) = 2, the
    // last. The sign is tested before the cast because -1 as size_t is huge and would select the
    // last pack instead of the first.
    const int32_t index = proposals_ ? proposals_->DavizerOfferIndex() : 0;
    // Past the end of the sequence the last pack is offered again.
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), items_.size() - 1);
    item_ = itemsStorage_
                ? std::dynamic_pointer_cast<::Bowfolk::BowfolkItem>(itemsStorage_->ItemFor(items_[at]))
                : nullptr;
    if (!item_) {
        Engine::Log::Error("[UIDavizerOffer] The catalogue has no Davizer pack '{}'; nothing is offered",
                           items_[at]);
        gameObject().SetActive(false);
        return false;
    }
    gameObject().SetActive(true);
    // A repeated TryShow on a visible widget does not pass through OnDisable, so the old
    // subscriptions go here; otherwise one press would run BuyItem twice.
    subscriptions_.clear();
    if (Engine::Text* count = countText_.Get()) count->SetText(fmt::format("+{}", item_->GetRewardCount()));
    if (Engine::Text* price = priceText_.Get()) price->SetText(item_->CurrentPriceText());
    if (Engine::Image* icon = davizerIcon_.Get()) icon->SetSpriteName(item_->Icon);
    if (Engine::Button* buy = buyButton_.Get())
        subscriptions_.push_back(buy->onClick().Subscribe([this] { BuyItem(); }));
    subscriptions_.push_back(item_->ItemBoughtSucceeded().Subscribe([this] { ItemBought(); }));
    // Without analytics the context stays null, and BuyItem still sends the purchase with that
    // null context.
    context_ = analytics_
                   ? analytics_->Show(*item_, "sequential", placement,
                                      ::Bowfolk::Offers::ReasonOfPlacement(placement), "", false, 1, -1)
                   : nullptr;
    return true;
}

void UIDavizerOffer::Hide() {
    gameObject().SetActive(false);
}

void UIDavizerOffer::BuyItem() {
    if (!item_ || !shop_ || !gameObject().activeInHierarchy()) return;
    if (analytics_ && context_) analytics_->Click(item_.get(), context_);
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        ui->BlockScreen(kBlockTime);
    shop_->Buy(item_.get(), std::make_shared<::Bowfolk::BowfolkTransactionInfo>(kSource, context_));
}

// Hiding comes before the event, so a listener may call TryShow again at once without the new
// offer being hidden afterwards.
void UIDavizerOffer::ItemBought() {
    // The scene's BuyDavizerManager moves DavizerOfferIndex on for every Davizer pack bought,
    // wherever it was bought; counting here too would skip a pack.
    Hide();
    onItemBought_.Invoke();
}

void UIDavizerOffer::OnDisable() {
    // A purchase that ends after the widget went is no business of it any more.
    subscriptions_.clear();
}

void UIDavizerOffer::Visit(Engine::FieldVisitor& v) {
    v.Field("items", items_);
    v.Field("priceText", priceText_);
    v.Field("countText", countText_);
    v.Field("davizerIcon", davizerIcon_);
    v.Field("buyButton", buyButton_);
}

}  // namespace UI::ScreensElements
