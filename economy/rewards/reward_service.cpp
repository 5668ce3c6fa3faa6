/*
 * Decides how a rewarded action is paid for: with one Davizer, with a watched advertisement, or
 * not at all. TryGetReward starts a coroutine that tries the wallet first, then may offer a popup,
 * then shows the advertisement. One flag, shared between calls, keeps the popup from being
 * repeated until a Davizer is spent. Wallet and advertiser changes are merged into a single update
 * event for listeners.
 */
#include "economy/rewards/reward_service.h"

#include "economy/contracts/currencies.h"
#include "engine/di/injector.h"

namespace Bowfolk::Davizer {

using Thornvale::Wallet::CurrencyInstance;

RewardService::RewardService(std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
                             std::shared_ptr<IAdvertiser> advertiser, std::shared_ptr<IAdCapping> capping,
                             std::shared_ptr<IAdsInfoProvider> adsInfo,
                             std::shared_ptr<IRewardScreens> screens)
    : wallet_(std::move(wallet)),
      advertiser_(std::move(advertiser)),
      capping_(std::move(capping)),
      adsInfo_(std::move(adsInfo)),
      screens_(std::move(screens)) {
    Subscribe();
}

// The wallet and advertiser are requested with Get and the other three with TryGet, so those three
// may be null.
RewardService::RewardService(Engine::Injector& injector)
    : RewardService(injector.Get<Thornvale::Wallet::IWallet>(), injector.Get<IAdvertiser>(),
                    injector.TryGet<IAdCapping>(), injector.TryGet<IAdsInfoProvider>(),
                    injector.TryGet<IRewardScreens>()) {}

void RewardService::Subscribe() {
    if (wallet_)
        walletUpdated_ =
            wallet_->CurrencyUpdatedEvent().Subscribe([this](const Thornvale::Wallet::ICurrencyType& type) {
                // Compares addresses, not types, so it relies on the wallet reporting the shared
                // Davizer instance.
                if (&type == &CurrencyInstance<Thornvale::Wallet::Davizer>()) updated_.Invoke();
            });
    if (advertiser_)
        availabilityChanged_ =
            advertiser_->RewardedAdAvailabilityChanged().Subscribe([this](bool) { updated_.Invoke(); });
}

bool RewardService::HoldsDavizer() const {
    return wallet_ && wallet_->GetAmountOf<Thornvale::Wallet::Davizer>() > 0;
}

// Ignores the placement, so this can be true while the placement is capped; IsRewardCapped answers
// that separately.
bool RewardService::IsRewardAvailable(const std::string&) const {
    return HoldsDavizer() || (advertiser_ && advertiser_->HasRewardedVideos());
}

bool RewardService::IsRewardCapped(const std::string& adUnitId) const {
    return capping_ && capping_->IsCapped(adUnitId);
}

bool RewardService::IsRewardAvailableFor(Thornvale::UI::RewardSource source) const {
    switch (source) {
        case Thornvale::UI::RewardSource::Advertiser:
            return advertiser_ && advertiser_->HasRewardedVideos();
        case Thornvale::UI::RewardSource::Davizer:
            return HoldsDavizer();
    }
    return false;
}

bool RewardService::PopupWanted() const {
    if (!screens_ || !screens_->HasController() || skippitsPopupIsShown_) return false;
    // The new-skin popup blocks only the menu case; an open hero or shop screen still qualifies.
    return (screens_->IsScreenOpen(RewardScreenKeys::Menu) &&
            !screens_->IsScreenOpen(RewardScreenKeys::NewSkinPopup)) ||
           screens_->IsScreenOpen(RewardScreenKeys::Hero) || screens_->IsScreenOpen(RewardScreenKeys::Shop);
}

Engine::Task<Result> RewardService::TryGetReward(std::string adUnitId) {
    auto self = weak_from_this().lock();
    // Without an owner to keep it alive the service runs on its own lifetime (tests, stack use).
    if (!self) self = std::shared_ptr<RewardService>(this, [](RewardService*) {});
    return Run(std::move(self), std::move(adUnitId));
}

// Static with by-value parameters, so the coroutine's own frame holds the service and the
// placement across each suspension.
Engine::Task<Result> RewardService::Run(std::shared_ptr<RewardService> self, std::string placement) {
    if (self->wallet_ && self->wallet_->TrySpend(
                             Thornvale::Wallet::Money(CurrencyInstance<Thornvale::Wallet::Davizer>(), 1))) {
        // Capping counts the Davizer payment as a watch of the placement.
        if (self->adsInfo_)
            self->adsInfo_->RegisterAdWatch(placement, AdWatchResult::Disabled, AdFormat::Rewarded);
        if (self->screens_ && self->screens_->HasController()) self->screens_->UpdateNodes();
        // Spending a Davizer re-arms the popup for the next time the player has none.
        self->skippitsPopupIsShown_ = false;
        co_return Result::UseDavizer;
    }
    if (self->PopupWanted()) {
        Engine::Task<GetDavizerAnswer> popup = self->screens_->ShowGetDavizerPopup();
        const GetDavizerAnswer answer = co_await popup;
        // A popup that closed itself does not count as shown and may be offered again. If the
        // player dismissed it, this call goes on to the advertisement and later calls skip the
        // popup. Choosing to get Davizer ends the action unpaid.
        self->skippitsPopupIsShown_ = !answer.closedImmediately;
        if (answer.getDavizer) co_return Result::Closed;
    }
    // Asked only after the popup has closed, since availability may change while it is open.
    if (!self->advertiser_ || !self->advertiser_->HasRewardedVideoAndNotCapped(placement))
        co_return Result::Closed;
    Engine::Task<AdWatchResult> watching = self->advertiser_->ShowRewardedAd(placement);
    const AdWatchResult watched = co_await watching;
    co_return ShouldReceivedReward(watched) ? Result::Watched : Result::Closed;
}

}  // namespace Bowfolk::Davizer
