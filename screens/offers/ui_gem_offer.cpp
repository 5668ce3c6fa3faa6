/*
 * Runs a popup that offers free gems for a rewarded action beside a gem pack from the shop. Setup
 * resolves the pack, wires the buttons and decides whether the free part is visible; OnStartShow
 * then reports both offers and tries the nested Davizer offer. The pack goes through the shop and
 * closes the popup on its success event, while the free gems go through an awaited claim that
 * credits the wallet itself. Both paths end in CloseWindow, which refreshes the screens beneath
 * before closing.
 */
#include "screens/offers/ui_gem_offer.h"

#include <string>

#include "collection/gods/ui/ui_gods_screen.h"
#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/services/i_time_service.h"
#include "framework/services/time_service_extensions.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_screen_animation.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/free_reward_claim.h"
#include "screens/offers/ui_davizer_offer.h"
#include "screens/offers/ui_gold_offer.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace Gameplay::UI {

namespace {
constexpr float kBlockTime = 0.5f;
}

// Each service may be absent and is then null, so the methods test a pointer before relying on it
// or fall back to a default.
void UIGemOffer::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    proposals_ = injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>();
    time_ = injector.TryGet<Thornvale::Time::ITimeService>();
    rewards_ = injector.TryGet<::Bowfolk::Davizer::IRewardService>();
    analytics_ = injector.TryGet<::Bowfolk::IOfferAnalytics>();
}

Thornvale::UI::UIController* UIGemOffer::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// Prepares the popup's contents before it is shown. A missing pack is logged but does not stop the
// popup: the pack's labels are left alone, CollectBigItem does nothing, and the free reward still
// works.
void UIGemOffer::Setup() {
    currentFreeRewardValue_ = freeRewardValue_;
    currentInApp_ =
        items_ ? std::dynamic_pointer_cast<::Bowfolk::BowfolkItem>(items_->ItemFor(inAppId_)) : nullptr;
    if (!currentInApp_) Engine::Log::Error("[UIGemOffer] The catalogue has no gem pack '{}'", inAppId_);
    // Setup may run again on the same popup. Dropping the old connections first keeps one press
    // from being handled twice.
    listening_.clear();
    if (currentInApp_)
        listening_.push_back(currentInApp_->ItemBoughtSucceeded().Subscribe([this] { CloseWindow(); }));
    if (Engine::Button* big = inAppCollectButton_.Get())
        listening_.push_back(big->onClick().Subscribe([this] { CollectBigItem(); }));
    if (Engine::Button* small = freeCollectButton_.Get())
        listening_.push_back(small->onClick().Subscribe([this] { CollectSmallItem(); }));
    if (Engine::Button* close = closeButton_.Get())
        listening_.push_back(close->onClick().Subscribe([this] { CloseWindow(); }));
    SetupFreeReward();
    if (currentInApp_) {
        if (Engine::Text* reward = inAppRewardLabel_.Get())
            reward->SetText(std::to_string(currentInApp_->GetRewardCount()));
        if (Engine::Text* cost = inAppCostLabel_.Get()) cost->SetText(currentInApp_->CurrentPriceText());
    }
}

// Shows or hides the free part by comparing the saved target time with now. A target of 12:02
// hides it at 12:01 and shows it at 12:02, since only a strictly later target counts as cooling
// down. The test is made once per Setup; nothing here reveals the gems when the time runs out.
void UIGemOffer::SetupFreeReward() {
    Engine::GameObject* root = freeRewardRoot_.Get();
    const Engine::DateTime target = proposals_ ? proposals_->GoldOfferRewardTargetTime() : Engine::DateTime();
    const Engine::DateTime now =
        time_ ? Thornvale::Time::GetPreferredUtcTime(*time_) : Engine::DateTime::UtcNow(world().clock());
    // The gold offer's cooldown hides the free gems too.
    if (target > now) {
        if (root) root->SetActive(false);
        return;
    }
    if (root) root->SetActive(true);
    if (Engine::Text* label = freeRewardLabel_.Get()) label->SetText(std::to_string(currentFreeRewardValue_));
    ReportFreeShow();
}

// Reports the free offer once per showing. It is called from both SetupFreeReward and OnStartShow,
// and the tests on the first line let through only a call made while the popup is shown and not
// yet reported.
void UIGemOffer::ReportFreeShow() {
    if (!analyticsVisible_ || freeContext_ || !analytics_) return;
    Engine::GameObject* root = freeRewardRoot_.Get();
    if (!root || !root->activeSelf()) return;
    const Engine::DateTime target = proposals_ ? proposals_->GoldOfferRewardTargetTime() : Engine::DateTime();
    // The issuance id comes from the gold offer's target time, so the id stays the same until that
    // target changes.
    const int32_t number = analytics_->ResolveOfferNumber(std::string(kFreeOfferId),
                                                          ::UI::UIGoldOffer::IssuanceId(target), true);
    freeContext_ = analytics_->Show(std::string(kFreeOfferId), "standard", "gods_window",
                                    "not_enough_currency", "ad", "", true, 1.0f, number, -1);
}

// Expects Setup to have run, because it reports the pack chosen there and looks at the free root's
// active state.
void UIGemOffer::OnStartShow() {
    analyticsVisible_ = true;
    // A context left from an earlier showing would make ReportFreeShow skip this one.
    freeContext_.reset();
    inAppContext_ = analytics_ && currentInApp_ ? analytics_->Show(*currentInApp_, "standard", "gods_window",
                                                                   "not_enough_currency", "", false, 1, -1)
                                                : nullptr;
    ReportFreeShow();
    // The nested offer decides for itself whether to appear; its answer is not needed here.
    if (::UI::ScreensElements::UIDavizerOffer* davizer = davizerOffer_.Get())
        davizer->TryShow(std::string(kPlacement));
}

// The template's own animation component takes precedence, and the base screen's animation is the
// fallback. PlayCloseAnimation follows the same rule.
Engine::Sequence UIGemOffer::PlayShowAnimation() {
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnShow();
    return UIScreen::PlayShowAnimation();
}

Engine::Sequence UIGemOffer::PlayCloseAnimation() {
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnHide();
    return UIScreen::PlayCloseAnimation();
}

void UIGemOffer::OnStartClose() {
    analyticsVisible_ = false;
}

// Starts the purchase but does not close the popup. Closing waits for the item's success event, so
// the popup stays open if the purchase fails.
void UIGemOffer::CollectBigItem() {
    if (IsClosing() || !currentInApp_) return;
    if (analytics_ && inAppContext_) analytics_->Click(currentInApp_.get(), inAppContext_);
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    if (shop_)
        shop_->Buy(currentInApp_.get(),
                   std::make_shared<::Bowfolk::BowfolkTransactionInfo>(source_, inAppContext_));
}

void UIGemOffer::CollectSmallItem() {
    // One rewarded action at a time: a second press while the first runs asks for nothing.
    if (IsClosing() || claiming_) return;
    ClaimFreeReward().Forget();
}

// Waits for the rewarded action, then reports the purchase, adds the gems and closes. The click is
// reported before the readiness test, so a press that leads to no reward is counted as well.
Engine::Owned<void> UIGemOffer::ClaimFreeReward() {
    if (analytics_ && freeContext_) analytics_->Click(freeContext_);
    const std::string placement(kPlacement);
    // rewards_ may be null here and is dereferenced below without a test of its own, so this step
    // must turn a null service down.
    if (!::Bowfolk::FreeRewardReady(Controller(), rewards_.get(), placement)) co_return;
    // Set just before the wait and cleared right after it, ahead of the early exit, so a refused
    // or failed action leaves the button usable.
    claiming_ = true;
    const ::Bowfolk::Davizer::Result result = co_await rewards_->TryGetReward(placement);
    claiming_ = false;
    if (!::Bowfolk::Davizer::ShouldReceiveReward(result)) co_return;
    // The stored context is const, so a claim paid with Davizer reports a new context derived from
    // it, while other results report the stored one.
    if (analytics_ && freeContext_)
        analytics_->Purchase(result == ::Bowfolk::Davizer::Result::UseDavizer
                                 ? std::make_shared<::Bowfolk::OfferAnalyticsContext>(
                                       freeContext_->WithPurchase(1.0f, "davizer"))
                                 : freeContext_);
    // No cooldown follows the free gems (kept as the game has it).
    if (wallet_)
        wallet_->Add(Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(),
                                              Thornvale::Wallet::Amount(currentFreeRewardValue_)));
    CloseWindow();
}

// Shared by the close button, the pack's success event and the free claim. The closing test makes
// a second call harmless when two of these fall together.
void UIGemOffer::CloseWindow() {
    if (IsClosing()) return;
    if (Thornvale::UI::UIController* ui = Controller()) {
        UIGodsScreen* gods = nullptr;
        // Runs after the wallet change when a claim leads here, so the gods screen refreshes
        // against the new gem balance. UpdateNodes runs whether or not that screen is open.
        if (ui->TryGetActiveScreen(gods)) gods->UpdateScreen(false);
        ui->UpdateNodes();
    }
    Close(false);
}

void UIGemOffer::OnDisable() {
    listening_.clear();
    UIScreen::OnDisable();
}

// Exposes the fields set up in the template under the given names, which may differ from the
// member, as "inApp" does. State made by Setup, such as the resolved pack, is left out.
void UIGemOffer::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("freeRewardValue", freeRewardValue_);
    v.Field("inApp", inAppId_);
    v.Field("freeRewardLabel", freeRewardLabel_);
    v.Field("freeCollectButton", freeCollectButton_);
    v.Field("freeRewardRoot", freeRewardRoot_);
    v.Field("inAppCostLabel", inAppCostLabel_);
    v.Field("inAppRewardLabel", inAppRewardLabel_);
    v.Field("inAppCollectButton", inAppCollectButton_);
    v.Field("closeButton", closeButton_);
    v.Field("davizerOffer", davizerOffer_);
    v.Field("animation", animation_);
}

}  // namespace Gameplay::UI
