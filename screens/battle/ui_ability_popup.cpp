/*
 * Offers one ability in return for a rewarded action and reports how the showing ended. Setup has
 * to run before the show: it stores the ability's name, which later forms the analytics name and
 * the reward placement, and it decides showsOffer_, which OnStartShow reads. A tap on the claim
 * button goes through WatchAd into the Watch coroutine, which on a granted reward sets
 * popupResult_ to "get", claims and closes. OnStartClose hands popupResult_ to the analytics
 * session.
 */
#include "screens/battle/ui_ability_popup.h"

#include "battle/level/level.h"
#include "battle/units/player_ability.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/game/progression_signals.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/i_in_screen_offer.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"

namespace Bowfolk {

// Each dependency is optional and tested where it is used. Without the reward service a tap starts
// no request; without the save the count is reported as 0; without analytics no session opens.
void UIAbilityPopup::Inject(Engine::Injector& injector) {
    UIRewardScreenPopup::Inject(injector);
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    adsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    rewardService_ = injector.TryGet<Davizer::IRewardService>();
    features_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    level_ = injector.TryGet<Level>().get();
    analytics_ = injector.TryGet<IPopupAnalytics>();
}

void UIAbilityPopup::Visit(Engine::FieldVisitor& v) {
    UIRewardScreenPopup::Visit(v);
    v.Field("content", content_);
    v.Field("scaleTime", scaleTime_);
    v.Field("iconImage", iconImage_);
    v.Field("davizerOffer", davizerOffer_);
    v.Field("claimAds", claimAds_);
    v.Field("closeButton", closeButton_);
}

void UIAbilityPopup::Awake() {
    if (Engine::GameObject* claim = claimAds_.Get())
        if (Engine::Button* button = claim->GetComponent<Engine::Button>())
            connections_.Add(button->onClick().Subscribe([this] { WatchAd(); }));
    if (Engine::GameObject* close = closeButton_.Get())
        if (Engine::Button* button = close->GetComponent<Engine::Button>())
            connections_.Add(button->onClick().Subscribe([this] { ButtonClose(); }));
}

// An ability with an empty icon name leaves the sprite that is already on the image.
void UIAbilityPopup::Setup(const PlayerAbility& ability) {
    if (Engine::Image* icon = iconImage_.Get(); icon && !ability.Icon().empty())
        icon->SetSpriteName(ability.Icon());
    abilityName_ = ability.AbilityName();
    if (Engine::GameObject* claim = claimAds_.Get()) claim->SetActive(true);
    // The Davizer offer shows from its level on to a player who holds no Davizer; while it shows,
    // the popup opens no analytics session of its own.
    showsOffer_ = false;
    // Three cases: a widget at or past the unlock level is asked to show and may decline, a widget
    // below that level (or with no level known) is hidden, and a slot without a widget is switched
    // off. Without the config the threshold is 4, so level id 3 hides the offer and 4 asks for it.
    Engine::Transform* slot = davizerOffer_.Get();
    IInScreenOffer* offer = slot ? slot->gameObject().GetComponent<IInScreenOffer>() : nullptr;
    const int32_t from = features_ ? features_->AbilityDavizerUnlockAtLevel : 4;
    if (offer && level_ && level_->LevelId() >= from)
        showsOffer_ = offer->TryShow("ability_popup");
    else if (offer)
        offer->Hide();
    else if (slot)
        slot->gameObject().SetActive(false);
}

void UIAbilityPopup::OnStartShow() {
    // Reset ahead of the early return, so an earlier "get" cannot leak into this showing. For an
    // ability named "freeze" the session is called "freeze_ads_popup".
    popupResult_ = "close";
    if (showsOffer_ || !analytics_) return;
    popupAnalyticsSession_ = analytics_->Show(abilityName_ + "_ads_popup", "ability_icon_click", "game");
}

// Both parts are set to zero scale up front, then grow one after the other: with the default
// scaleTime_ of 0.3 the whole takes 0.6 seconds.
Engine::Sequence UIAbilityPopup::PlayShowAnimation() {
    // No ease is named: the tweens take the library's default (OutQuad).
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::Transform* content = content_.Get()) {
        content->SetLocalScale(Engine::Vector3::zero());
        sequence.Append(Engine::Tweens::Scale(*content, 1.0f, scaleTime_));
    }
    if (Engine::Transform* offer = davizerOffer_.Get()) {
        offer->SetLocalScale(Engine::Vector3::zero());
        sequence.Append(Engine::Tweens::Scale(*offer, 1.0f, scaleTime_));
    }
    return sequence;
}

// Joined rather than appended, so both parts shrink together and closing takes a single
// scaleTime_.
Engine::Sequence UIAbilityPopup::PlayCloseAnimation() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::Transform* content = content_.Get())
        sequence.Join(Engine::Tweens::Scale(*content, 0.0f, scaleTime_));
    if (Engine::Transform* offer = davizerOffer_.Get())
        sequence.Join(Engine::Tweens::Scale(*offer, 0.0f, scaleTime_));
    return sequence;
}

void UIAbilityPopup::OnStartClose() {
    if (popupAnalyticsSession_) popupAnalyticsSession_->Complete(popupResult_);
    // Dropping the session makes a second call do nothing, so one showing is completed once.
    popupAnalyticsSession_.reset();
}

void UIAbilityPopup::ButtonClose() {
    Close(false);
}

void UIAbilityPopup::Remove() {
    Close(false);
}

void UIAbilityPopup::WatchAd() {
    // One request at a time: further taps are ignored, and not counted, until Watch clears the
    // flag.
    if (isWaitAds_) return;
    // Every tap that gets this far counts, a reward or not.
    if (adsSave_) adsSave_->SetCountAdAbility(adsSave_->CountAdAbility() + 1);
    const std::string placement = abilityName_ + "_popup_claim";
    if (!rewardService_ || !rewardService_->IsRewardAvailable(placement)) return;
    // Raised before the signal and the request go out, so a tap arriving during either returns at
    // the top. The signal carries the count already raised: a saved 2 becomes 3 and 3 is sent.
    isWaitAds_ = true;
    if (signalBus_)
        signalBus_->Fire(Signals::GiveAbilityForAds{abilityName_, adsSave_ ? adsSave_->CountAdAbility() : 0});
    watching_ = Watch(Engine::Ref<UIAbilityPopup>(this), rewardService_, placement);
    watching_.Forget();
}

// Static and with parameters by value, so the coroutine frame owns what it needs across the wait
// and reaches the popup only through a reference that can turn up empty.
Engine::Task<void> UIAbilityPopup::Watch(Engine::Ref<UIAbilityPopup> self,
                                         std::shared_ptr<Davizer::IRewardService> rewards,
                                         std::string placement) {
    const Davizer::Result result = co_await rewards->TryGetReward(std::move(placement));
    UIAbilityPopup* popup = self.Get();
    // The popup went while the advertisement ran: nobody is left to claim.
    if (!popup) co_return;
    // Cleared before the result is judged: a refused reward leaves the popup open with its claim
    // button working again.
    popup->isWaitAds_ = false;
    if (!Davizer::ShouldReceiveReward(result)) co_return;
    // Set before Close, because OnStartClose reports whatever popupResult_ holds at that moment.
    popup->popupResult_ = "get";
    popup->Claim();
    popup->Close(false);
}

}  // namespace Bowfolk
