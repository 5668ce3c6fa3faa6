/*
 * Runs the gold popup, which offers free gold for a rewarded action beside a gold pack sized to
 * match. Setup derives the free amount from an upgrade price, picks the pack, wires the events and
 * shows either the free reward or its countdown. OnStartShow reports the offers and puts the parts
 * into their hidden start state, from which PlayShowAnimation brings them in. A pack purchase
 * closes the popup through the item's success event; a free claim adds the gold, may start a
 * cooldown and then closes it.
 */
#include "screens/offers/ui_gold_offer.h"

#include <string>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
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
#include "framework/services/i_time_service.h"
#include "framework/services/time_service_extensions.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/game_configs/proposal_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/free_reward_claim.h"
#include "screens/offers/ui_offer_timer.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace UI {

namespace {
constexpr float kBlockTime = 0.5f;

// Grows a part to full size, overshooting a little before it settles. The part is expected to
// start at scale zero, which OnStartShow sets.
Engine::Tween Pop(Engine::Transform& part, float duration) {
    return Engine::Tweens::Scale(part, Engine::Vector3::one(), duration)
        .SetEase(Engine::Ease::OutBack, 2.0f, 1.0f);
}
}  // namespace

void UIGoldOffer::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    proposals_ = injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>();
    time_ = injector.TryGet<Thornvale::Time::ITimeService>();
    rewards_ = injector.TryGet<::Bowfolk::Davizer::IRewardService>();
    proposalConfig_ = injector.TryGet<Thornvale::Bowfolk::ProposalConfig>();
    analytics_ = injector.TryGet<::Bowfolk::IOfferAnalytics>();
}

Thornvale::UI::UIController* UIGoldOffer::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// The same clock serves to test the cooldown and to set it, so the two times stay comparable.
Engine::DateTime UIGoldOffer::Now() const {
    return time_ ? Thornvale::Time::GetPreferredUtcTime(*time_) : Engine::DateTime::UtcNow(world().clock());
}

// Goes to the next multiple of the step strictly above the value, for values from zero up. With a
// step of 10, 43 gives 10 * (4 + 1) = 50, 40 also gives 50, and 0 gives 10, so the free reward
// does not come out as zero.
int32_t UIGoldOffer::GetRoundedValue(int32_t value) const {
    // A step below 1 has no multiples; it counts as 1.
    const int32_t step = roundValue_ < 1 ? 1 : roundValue_;
    return step * (value / step + 1);
}

// Packs the time and its kind into one number: ticks in the low 62 bits, kind in the top two.
// Equal targets give equal ids, and the gem popup uses the same function for its own free offer. A
// kind value of 2 or more sets the sign bit, so the text is then a negative number.
std::string UIGoldOffer::IssuanceId(Engine::DateTime targetTime) {
    const uint64_t packed =
        static_cast<uint64_t>(targetTime.Ticks()) | (static_cast<uint64_t>(targetTime.Kind()) << 62);
    return std::to_string(static_cast<int64_t>(packed));
}

// Returns false when a listed pack is missing from the catalogue, in which case the previous pack
// and connections are left as they were. An empty pack list is not a failure: the popup then
// offers just the free reward.
bool UIGoldOffer::Setup(int32_t upgradePrice) {
    if (roundValue_ < 1) {
        Engine::Log::Error("[UIGoldOffer] roundValue {} is below 1; the free reward is rounded to steps of 1",
                           roundValue_);
        roundValue_ = 1;
    }
    // The fraction is cut off before rounding. With a multiplier of 0.25 and a price of 175, 43.75
    // becomes 43, which a step of 10 turns into 50.
    const int32_t value = static_cast<int32_t>(upgradePriceMultiplier_ * static_cast<float>(upgradePrice));
    freeRewardValue_ = GetRoundedValue(value);

    // All ids are resolved before pack_ is touched, so a missing one ends the call before a choice
    // is made.
    std::vector<std::shared_ptr<::Bowfolk::BowfolkItem>> packs;
    for (const std::string& id : inApps_) {
        auto item = items_ ? std::dynamic_pointer_cast<::Bowfolk::BowfolkItem>(items_->ItemFor(id)) : nullptr;
        if (!item) {
            Engine::Log::Error(
                "[UIGoldOffer] The catalogue has no gold pack '{}'; the gold offer does not open", id);
            return false;
        }
        packs.push_back(std::move(item));
    }
    // Takes the first pack in template order whose gold is strictly more than the free reward
    // times inAppMultiplier_. With a free reward of 50 and a multiplier of 2, packs of 80, 100 and
    // 250 lead to 250, because 100 is not above 100. The list should therefore run from small to
    // large.
    pack_.reset();
    for (const auto& item : packs)
        if (static_cast<float>(item->GetRewardCount()) >
            inAppMultiplier_ * static_cast<float>(freeRewardValue_)) {
            pack_ = item;
            break;
        }
    // No pack was large enough, so the last one listed is offered.
    if (!pack_ && !packs.empty()) pack_ = packs.back();
    if (!pack_)
        Engine::Log::Error("[UIGoldOffer] {} lists no gold packs; only the free reward is offered",
                           gameObject().name());
    if (Engine::GameObject* root = packRoot_.Get()) root->SetActive(pack_ != nullptr);

    listening_.clear();
    // Kept apart from listening_ because OnStartClose ends this connection alone, while the others
    // last until OnDisable or the next Setup.
    packBought_.Disconnect();
    if (pack_) packBought_ = pack_->ItemBoughtSucceeded().Subscribe([this] { CloseWindow(); });
    if (UIOfferTimer* timer = timer_.Get())
        listening_.push_back(timer->OnEndCountdown().Subscribe([this] { SetReadyState(); }));
    if (Engine::Button* buy = inAppCollectButton_.Get())
        listening_.push_back(buy->onClick().Subscribe([this] { BuyPack(); }));
    if (Engine::Button* free = freeCollectButton_.Get())
        listening_.push_back(free->onClick().Subscribe([this] { TakeFreeReward(); }));
    if (Engine::Button* close = closeButton_.Get())
        listening_.push_back(close->onClick().Subscribe([this] { CloseWindow(); }));

    // Without saved proposals the earliest possible time is used, so the free reward counts as
    // ready.
    const Engine::DateTime target =
        proposals_ ? proposals_->GoldOfferRewardTargetTime() : Engine::DateTime::MinValue;
    if (target > Now()) {
        if (Engine::GameObject* root = freeRewardRoot_.Get()) root->SetActive(false);
        // The timer's end event leads to SetReadyState, which brings the free reward back while
        // the popup is open. Without a timer it stays hidden until another Setup.
        if (UIOfferTimer* timer = timer_.Get()) {
            timer->gameObject().SetActive(true);
            timer->StartNewTimer(target);
        }
    } else {
        SetReadyState();
    }
    if (pack_) {
        if (Engine::Text* reward = inAppRewardLabel_.Get())
            reward->SetText(std::to_string(pack_->GetRewardCount()));
        if (Engine::Text* cost = inAppCostLabel_.Get()) cost->SetText(pack_->CurrentPriceText());
    }
    return true;
}

// Reached straight from Setup when no cooldown runs, or from the timer when one ends. It swaps the
// countdown for the free reward.
void UIGoldOffer::SetReadyState() {
    if (Engine::Text* label = freeRewardLabel_.Get()) label->SetText(std::to_string(freeRewardValue_));
    if (UIOfferTimer* timer = timer_.Get()) timer->gameObject().SetActive(false);
    if (Engine::GameObject* root = freeRewardRoot_.Get()) root->SetActive(true);
    ReportFreeOffer();
}

// Reports the free offer at most once per showing. Called during Setup before the popup is shown,
// it does nothing, and OnStartShow calls it again; if the countdown ends later, SetReadyState
// makes the call that counts.
void UIGoldOffer::ReportFreeOffer() {
    if (!shown_ || freeContext_ || !analytics_) return;
    Engine::GameObject* root = freeRewardRoot_.Get();
    if (!root || !root->activeSelf()) return;
    const Engine::DateTime target =
        proposals_ ? proposals_->GoldOfferRewardTargetTime() : Engine::DateTime::MinValue;
    const int32_t number =
        analytics_->ResolveOfferNumber(std::string(kFreeOfferId), IssuanceId(target), true);
    freeContext_ = analytics_->Show(std::string(kFreeOfferId), "standard", "main_window", "icon_click", "ad",
                                    "", true, 1.0f, number, -1);
}

// Must follow Setup, which chooses the pack, and precede PlayShowAnimation, which starts from the
// state set here.
void UIGoldOffer::OnStartShow() {
    shown_ = true;
    freeContext_.reset();
    if (analytics_ && pack_)
        packContext_ = analytics_->Show(*pack_, "standard", "main_window", "icon_click", "", false, 1, -1);
    ReportFreeOffer();
    if (Engine::Image* background = background_.Get()) {
        // The template's colour is remembered before its alpha goes to zero, because the animation
        // fades back to it.
        backgroundColor_ = background->color();
        background->SetColor(Engine::Color(backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, 0.0f));
    }
    for (Engine::Transform* part : {header_.Get(), textOr_.Get(), smallItemRoot_.Get(), bigItemRoot_.Get()})
        if (part) part->SetLocalScale(Engine::Vector3::zero());
    // The close button ignores presses until its fade at the end of the animation has finished.
    if (Engine::CanvasGroup* close = btnCloseCanvasGroup_.Get()) {
        close->SetAlpha(0.0f);
        close->SetInteractable(false);
    }
}

// Fades the background while the header pops, then brings in the small item, the "or" text and the
// big item in turn. That takes 0.2 + 0.165 + 0.115 + 0.165 = 0.645 seconds, after which the close
// button fades in over 0.25.
Engine::Sequence UIGoldOffer::PlayShowAnimation() {
    Engine::Sequence s = Engine::Tweens::CreateSequence(world());
    if (Engine::Image* background = background_.Get())
        s.Append(Engine::Tweens::ToColor(*background, backgroundColor_, 0.2f));
    else
        s.AppendInterval(0.2f);
    if (Engine::Transform* header = header_.Get()) s.Join(Pop(*header, 0.2f));
    // A missing part is replaced by a pause of the same length, so the rest keep their timing.
    const auto pop = [&s](Engine::Transform* part, float duration) {
        s.AppendInterval(0.015f);
        if (part)
            s.Append(Pop(*part, duration));
        else
            s.AppendInterval(duration);
    };
    pop(smallItemRoot_.Get(), 0.15f);
    pop(textOr_.Get(), 0.1f);
    pop(bigItemRoot_.Get(), 0.15f);
    const Engine::Owner owner(*this);
    if (Engine::CanvasGroup* close = btnCloseCanvasGroup_.Get())
        s.Append(Engine::Tweens::Fade(*close, 1.0f, 0.25f)
                     .SetEase(Engine::Ease::InOutQuart)
                     .OnComplete(owner.Bind([this] {
                         // The group is looked up again because this runs later, when the pointer
                         // from the outer scope may no longer hold.
                         if (Engine::CanvasGroup* group = btnCloseCanvasGroup_.Get())
                             group->SetInteractable(true);
                     })));
    return s;
}

// Leaves the popup open; it closes when packBought_ reports success.
void UIGoldOffer::BuyPack() {
    if (IsClosing() || !pack_) return;
    if (analytics_ && packContext_) analytics_->Click(pack_.get(), packContext_);
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    if (shop_)
        shop_->Buy(pack_.get(), std::make_shared<::Bowfolk::BowfolkTransactionInfo>(source_, packContext_));
}

void UIGoldOffer::TakeFreeReward() {
    // One rewarded action at a time: a second press while the first runs asks for nothing.
    if (IsClosing() || claiming_) return;
    ClaimFreeReward().Forget();
}

// The click is reported first, even if no reward can be had. After the wait there is no closing
// test, so a claim that resumes while the popup closes still adds the gold, and CloseWindow then
// returns at once.
Engine::Owned<void> UIGoldOffer::ClaimFreeReward() {
    if (analytics_ && freeContext_) analytics_->Click(freeContext_);
    const std::string placement(kPlacement);
    // rewards_ may still be null at this point and the next use dereferences it, so a null service
    // has to be refused here.
    if (!::Bowfolk::FreeRewardReady(Controller(), rewards_.get(), placement)) co_return;
    claiming_ = true;
    const ::Bowfolk::Davizer::Result result = co_await rewards_->TryGetReward(placement);
    // Cleared before the result is examined, so a failed action can be tried again.
    claiming_ = false;
    if (!::Bowfolk::Davizer::ShouldReceiveReward(result)) co_return;
    const bool davizer = result == ::Bowfolk::Davizer::Result::UseDavizer;
    // A claim paid with Davizer is reported through a new context, since the stored one is const.
    if (analytics_ && freeContext_)
        analytics_->Purchase(davizer ? std::make_shared<::Bowfolk::OfferAnalyticsContext>(
                                           freeContext_->WithPurchase(1.0f, "davizer"))
                                     : freeContext_);
    if (wallet_)
        wallet_->Add(Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(),
                                              Thornvale::Wallet::Amount(freeRewardValue_)));
    // A reward paid with Davizer starts no cooldown (kept as the game has it).
    if (!davizer && proposals_) {
        // Without a config the cooldown is 2 minutes: a claim at 12:00 sets the target to 12:02.
        // The gem popup reads the same target, so its free gems are hidden for that time too.
        const float minutes = proposalConfig_ ? proposalConfig_->GoldOfferIntervalInMinutes : 2.0f;
        proposals_->SetGoldOfferRewardTargetTime(Now().AddMinutes(minutes));
    }
    // Comes last, so the menu refresh inside it sees the new gold and the new target time.
    CloseWindow();
}

void UIGoldOffer::CloseWindow() {
    if (IsClosing()) return;
    Thornvale::UI::UIMenuScreen::UpdateIfOpen(Controller());
    Close(false);
}

// Returns true when this call started the close, and false when the popup was already closing. It
// does not look at the close button's state.
bool UIGoldOffer::TryCloseFromBackButton() {
    if (IsClosing()) return false;
    CloseWindow();
    return true;
}

void UIGoldOffer::OnStartClose() {
    // Keeps a countdown that ends during the close from reporting the free offer as shown.
    shown_ = false;
    // A purchase that ends after the close is no business of this popup any more.
    packBought_.Disconnect();
}

// Covers a popup that is disabled without a regular close, so packBought_ is dropped here as well.
void UIGoldOffer::OnDisable() {
    listening_.clear();
    packBought_.Disconnect();
    UIPopupScreen::OnDisable();
}

// The base class visits its own fields first. The values worked out by Setup, such as the free
// amount and the chosen pack, are not exposed.
void UIGoldOffer::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("upgradePriceMultiplier", upgradePriceMultiplier_);
    v.Field("inAppMultiplier", inAppMultiplier_);
    v.Field("inApps", inApps_);
    v.Field("roundValue", roundValue_);
    v.Field("freeRewardLabel", freeRewardLabel_);
    v.Field("freeCollectButton", freeCollectButton_);
    v.Field("freeRewardRoot", freeRewardRoot_);
    v.Field("timer", timer_);
    v.Field("packRoot", packRoot_);
    v.Field("inAppCostLabel", inAppCostLabel_);
    v.Field("inAppRewardLabel", inAppRewardLabel_);
    v.Field("inAppCollectButton", inAppCollectButton_);
    v.Field("closeButton", closeButton_);
    v.Field("background", background_);
    v.Field("header", header_);
    v.Field("smallItemRoot", smallItemRoot_);
    v.Field("bigItemRoot", bigItemRoot_);
    v.Field("textOr", textOr_);
    v.Field("btnCloseCanvasGroup", btnCloseCanvasGroup_);
}

}  // namespace UI
