/*
 * Drives one ticket pack in an offer popup, from looking up its catalogue item to handing the
 * purchase to the shop. Wallet, pricing and purchase events lead to UpdateView, which redraws the
 * whole pack, while Update runs UpdateTimer each frame for the countdown. A pack with trusted free
 * pricing takes a separate path through UpdateView, UpdateTimer and Buy, since its state depends
 * on whether the remaining time can be known. ShowOffer creates the analytics helper, and until
 * then no showing or click is reported.
 */
#include "slingshot/screens/slingshot_tickets_shop_item_view.h"

#include <fmt/format.h>

#include <cmath>

#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/price_currencies.h"
#include "economy/catalogue/slingshot_tickets_item.h"
#include "economy/contracts/i_wallet.h"
#include "economy/shop/currency.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/pricing.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/datetime/time_span.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"
#include "slingshot/screens/slingshot_ticket_offer_analytics.h"

namespace SlingshotGame {

// Rounds up before splitting into fields, so 0.4 seconds reads "00:01" and 3599.5 becomes 3600 and
// reads "01:00:00". Negative, infinite and NaN input all read "00:00"; the finite check has to
// come before the cast, which is undefined for such values.
std::string FormatOfferTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    const long long whole = static_cast<long long>(std::ceil(seconds));
    const long long hours = whole / 3600;
    const long long minutes = (whole / 60) % 60;
    const long long secs = whole % 60;
    if (hours > 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
    return fmt::format("{:02}:{:02}", minutes, secs);
}

// Constructor and destructor are defined here because analytics_ is a unique_ptr to a class the
// header only forward declares; destroying it needs the full type.
SlingshotTicketsShopItemView::SlingshotTicketsShopItemView() = default;
SlingshotTicketsShopItemView::~SlingshotTicketsShopItemView() = default;

// Each lookup may leave its pointer null, so every use of these services is guarded.
void SlingshotTicketsShopItemView::Inject(Engine::Injector& injector) {
    Wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    OfferAnalyticsTracker_ = injector.TryGet<Bowfolk::IOfferAnalytics>();
    Shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    Items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    UIController_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void SlingshotTicketsShopItemView::Visit(Engine::FieldVisitor& v) {
    v.Field("shopItem", shopItem_);
    v.Field("amountLabel", amountLabel_);
    v.Field("priceLabel", priceLabel_);
    v.Field("timerFrame", timerFrame_);
    v.Field("timerLabel", timerLabel_);
    v.Field("buyButton", buyButton_);
    v.Field("gemPriceIcon", gemPriceIcon_);
    v.Field("adPriceIcon", adPriceIcon_);
}

Thornvale::UI::UIController* SlingshotTicketsShopItemView::controller() const {
    return UIController_ ? UIController_->instance() : nullptr;
}

// Looks the item up once. The flag is set before the lookup, so a missing pack is logged and
// hidden a single time and not retried on later calls. The cast also yields null when the id
// belongs to another kind of item, which is treated as missing.
void SlingshotTicketsShopItemView::ResolveItem() {
    if (resolved_) return;
    resolved_ = true;
    if (Items_) item_ = std::dynamic_pointer_cast<Bowfolk::SlingshotTicketsItem>(Items_->ItemFor(shopItem_));
    if (!item_) {
        // A pack the catalogue lacks: the popup shows no pack rather than a dead button.
        Engine::Log::Error("[SlingshotTicketsShopItemView] The catalogue has no ticket pack '{}'", shopItem_);
        gameObject().SetActive(false);
    }
}

// ShowOffer or UpdateView may already have resolved the item by now; resolving again here is
// harmless and ensures item_ is settled before its events are subscribed.
void SlingshotTicketsShopItemView::Start() {
    started_ = true;
    ResolveItem();
    if (Engine::Button* button = buyButton_.Get())
        connections_.push_back(button->onClick().Subscribe([this] { Buy(); }));
    if (Wallet_) connections_.push_back(Wallet_->UpdatedEvent().Subscribe([this] { UpdateView(); }));
    if (item_) {
        connections_.push_back(item_->PricingsChanged().Subscribe([this] { UpdateView(); }));
        connections_.push_back(item_->ItemBoughtFailed().Subscribe([this] { UpdateView(); }));
        connections_.push_back(item_->ItemBoughtSucceeded().Subscribe([this] { OnItemBoughtSucceeded(); }));
    }
    UpdateView();
}

// An offer set up while the view was inactive has not reported its showing yet; becoming active is
// what lets it through.
void SlingshotTicketsShopItemView::OnEnable() {
    if (analytics_) analytics_->Refresh(isActiveAndEnabled());
}

// The subscribed handlers capture this, so the connections must not outlive the view.
void SlingshotTicketsShopItemView::OnDestroy() {
    connections_.clear();
}

void SlingshotTicketsShopItemView::Update() {
    if (item_) UpdateTimer();
}

// False as well when there is no item, no current pricing or no currency, since a dynamic_cast of
// null gives null.
bool SlingshotTicketsShopItemView::UsesGems() const {
    if (!item_) return false;
    const auto pricing = item_->CurrentPricing();
    return pricing && dynamic_cast<const Bowfolk::GemsCurrency*>(pricing->Currency.get()) != nullptr;
}

void SlingshotTicketsShopItemView::SetBuyInteractable(bool interactable) {
    if (Engine::Button* button = buyButton_.Get()) button->SetInteractable(interactable);
}

void SlingshotTicketsShopItemView::SetPriceText(const std::string& text) {
    if (Engine::Text* label = priceLabel_.Get()) label->SetText(text);
}

// Returns an empty string when the item, its free pricing or that pricing's currency is absent;
// callers then keep the ordinary price text.
std::string SlingshotTicketsShopItemView::TrustedFreePriceText() const {
    Thornvale::Shop::Pricing* free = item_ ? item_->TrustedFreePricing() : nullptr;
    return free && free->Currency ? free->Currency->GetPriceTextFor(*item_) : std::string();
}

void SlingshotTicketsShopItemView::UpdateView() {
    ResolveItem();
    if (!item_) return;
    if (Engine::Text* amount = amountLabel_.Get()) amount->SetText(fmt::format("x{}", item_->Amount));
    // Stays true for packs without trusted free pricing; for the others it tells whether the
    // refresh could determine the remaining time.
    bool available = true;
    if (item_->UsesTrustedFreePricing()) {
        Engine::TimeSpan remaining;
        available = item_->TryRefreshTrustedFreePricing(remaining);
    }
    // Read after the refresh above, so any pricing change it causes is already reflected in the
    // text and icons below.
    const std::shared_ptr<Thornvale::Shop::Pricing> pricing = item_->CurrentPricing();
    const std::string pricedText =
        pricing && pricing->Currency ? pricing->Currency->GetPriceTextFor(*item_) : std::string("\u2014");
    if (available) {
        SetBuyInteractable(pricing && item_->CanBePurchased());
        SetPriceText(pricedText);
    } else {
        // No network time: the press explains the network problem.
        SetBuyInteractable(true);
        const std::string free = TrustedFreePriceText();
        SetPriceText(free.empty() ? pricedText : free);
    }
    // With no pricing, or a currency that is neither gems nor an ad, both casts give null and both
    // icons are hidden.
    const Thornvale::Shop::Currency* currency = pricing ? pricing->Currency.get() : nullptr;
    if (Engine::GameObject* icon = gemPriceIcon_.Get())
        icon->SetActive(dynamic_cast<const Bowfolk::GemsCurrency*>(currency) != nullptr);
    if (Engine::GameObject* icon = adPriceIcon_.Get())
        icon->SetActive(dynamic_cast<const Bowfolk::AdCurrency*>(currency) != nullptr);
    // Runs after the button is set above because, for trusted free pricing, it has the last word:
    // during a countdown it turns the button off again.
    UpdateTimer();
    if (analytics_) analytics_->Refresh(isActiveAndEnabled());
}

void SlingshotTicketsShopItemView::UpdateTimer() {
    if (!item_) return;
    Engine::GameObject* frame = timerFrame_.Get();
    Engine::Text* label = timerLabel_.Get();
    // Trusted free pricing has three outcomes. With 0.4 seconds known to remain, the timer shows
    // "00:01" and the button is off; at zero the timer hides and the button follows CanBePurchased
    // in the same call; with the time unknown, the timer hides and the button stays pressable so
    // Buy can explain.
    if (item_->UsesTrustedFreePricing()) {
        Engine::TimeSpan remaining;
        const bool known = item_->TryRefreshTrustedFreePricing(remaining);
        const double seconds = remaining.TotalSeconds();
        const bool showTimer = known && seconds > 0.0;
        if (frame) frame->SetActive(showTimer);
        if (showTimer && label) label->SetText(FormatOfferTime(seconds));
        if (known) {
            SetBuyInteractable(!(seconds > 0.0) && item_->CanBePurchased());
        } else {
            const std::string free = TrustedFreePriceText();
            if (!free.empty()) SetPriceText(free);
            SetBuyInteractable(true);
        }
        return;
    }
    // For other packs only the timer is touched, and the button stays as UpdateView left it. The
    // countdown shows only while a limited pricing is unavailable and has a positive time to its
    // next stack.
    const Thornvale::Shop::Pricing* reloading = item_->ReloadingPricing();
    const bool showTimer = reloading && reloading->LimitedQuantity && !reloading->Available() &&
                           reloading->NextStackAvailableAt > 0.0f;
    if (frame) frame->SetActive(showTimer);
    if (showTimer && label) label->SetText(FormatOfferTime(reloading->NextStackAvailableAt));
}

// Checks every condition again instead of relying on the button's state, because the button is
// deliberately pressable when the time is unknown.
void SlingshotTicketsShopItemView::Buy() {
    ResolveItem();
    if (!item_ || !Shop_) return;
    if (item_->UsesTrustedFreePricing()) {
        Engine::TimeSpan remaining;
        if (!item_->TryRefreshTrustedFreePricing(remaining)) {
            // Nothing is granted without network time; say why instead.
            Thornvale::UI::UIController* ui = controller();
            if (ui && ui->CheckInternetConnection(true)) ui->ShowNetworkProblemPopup();
            return;
        }
        // While the free refill still counts down the pack is not for sale at another price.
        if (remaining.TotalSeconds() > 0.0) return;
    }
    if (!item_->CanBePurchased()) return;
    std::shared_ptr<const Bowfolk::OfferAnalyticsContext> context;
    if (analytics_) {
        // The showing must be reported before the click, so that the click has a context to build
        // on. Without analytics, or after EndOffer, the context stays null and the purchase still
        // goes ahead.
        analytics_->Refresh(isActiveAndEnabled());
        context = analytics_->Click();
    }
    Shop_->Buy(item_.get(), std::make_shared<Bowfolk::BowfolkTransactionInfo>(_itemSource, std::move(context)));
}

void SlingshotTicketsShopItemView::OnItemBoughtSucceeded() {
    // Listeners of this view hear of the purchase before the UI nodes are updated.
    itemBoughtSucceeded_.Invoke();
    if (Thornvale::UI::UIController* ui = controller()) ui->UpdateNodes();
}

void SlingshotTicketsShopItemView::ShowOffer(const std::string& placement, const std::string& reason) {
    ResolveItem();
    // Created once: a later call with another placement or reason keeps the first pair and only
    // refreshes. The helper also survives EndOffer, so its ended state persists.
    if (!analytics_ && item_)
        analytics_ = std::make_unique<SlingshotTicketOfferAnalytics>(OfferAnalyticsTracker_, item_, placement, reason);
    if (analytics_) analytics_->Refresh(isActiveAndEnabled());
}

void SlingshotTicketsShopItemView::EndOffer() {
    if (analytics_) analytics_->End();
}

}  // namespace SlingshotGame
