/*
 * Runs a chain of reward tiles claimed strictly in order, beside a main reward paid for by the
 * number of tiles claimed. Setup reads the saved chain, index and next proposal time, and builds
 * either the tiles or a countdown. A press goes through OnClaim, for later tiles through a
 * rewarded action, and on to FinishClaim, which pays, updates the save and redraws. Claiming the
 * last tile sets the next proposal time, moves the save to the next chain and starts the
 * countdown, whose end runs Setup again. The save data is the shared state that decides which tile
 * may pay.
 */
#include "screens/results/daily_reward_screen.h"

#include <algorithm>

#include "economy/free_rewards/free_daily_reward_consumer.h"
#include "economy/free_rewards/free_reward_asset_factory.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/commands/provider.h"
#include "framework/game/reward_signals.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_configs/free_reward_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"
#include "screens/offers/daily_timer.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"
#include "services/ads_analytics/contracts/popup_analytics_session.h"

namespace Bowfolk {

namespace {
using Meta::DailyReward::ChainRewardsCollection;
using Meta::DailyReward::FreeDailyRewardConsumer;
using Meta::DailyReward::FreeRewardAsset;
using Meta::DailyReward::FreeRewardAssetFactory;
using Meta::DailyReward::WrapIndex;
namespace Rewards = Meta::DailyReward::Rewards;
using RewardState = FreeRewardAsset::RewardState;

constexpr float kDefaultRefreshHours = 24.0f;

// A tile holds its reward through the collection, so the reward lives as long as the tile.
std::shared_ptr<const Rewards::RewardType> Hold(const std::shared_ptr<ChainRewardsCollection>& owner,
                                                const std::unique_ptr<Rewards::RewardType>& reward) {
    // Without this test a missing reward would give a pointer that reads as null yet still keeps
    // the collection alive.
    if (!reward) return nullptr;
    return std::shared_ptr<const Rewards::RewardType>(owner, reward.get());
}
}  // namespace

void DailyRewardScreen::Inject(Engine::Injector& injector) {
    Chains = injector.TryGet<Thornvale::Settings::ISettingsInstance<ChainRewardsCollection>>();
    SaveData = injector.TryGet<Thornvale::Bowfolk::Save::AdDailyRewardSave>();
    Factory = injector.TryGet<FreeRewardAssetFactory>();
    RewardService = injector.TryGet<::Bowfolk::Davizer::IRewardService>();
    Analytics = injector.TryGet<::Bowfolk::IPopupAnalytics>();
    Config = injector.TryGet<::Bowfolk::FreeRewardConfig>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    signals_ = injector.TryGet<Engine::SignalBus>();
}

void DailyRewardScreen::SetupAnalytics(std::string showReason) {
    showReason_ = std::move(showReason);
}

Thornvale::UI::UIController* DailyRewardScreen::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

std::vector<FreeRewardAsset*> DailyRewardScreen::tiles() const {
    std::vector<FreeRewardAsset*> out;
    for (const auto& tile : tiles_)
        if (tile.Get()) out.push_back(tile.Get());
    return out;
}

void DailyRewardScreen::OnEnable() {
    if (Engine::Button* button = closeButton_.Get())
        closeClick_ = button->onClick().Subscribe([this] { Close(false); });
}

void DailyRewardScreen::OnDisable() {
    closeClick_.Reset();
    countdownEnd_.Reset();
    UIPopupScreen::OnDisable();
}

Engine::DateTime DailyRewardScreen::Now() const {
    return Engine::DateTime::Now(world().clock());
}

// A time of MinValue, or no save data, reads as the present, so callers that compare the result
// with Now see no wait.
Engine::DateTime DailyRewardScreen::ProposalTime() const {
    const Engine::DateTime next = SaveData ? SaveData->NextDailyProposalTime() : Engine::DateTime::MinValue;
    return next.Ticks() == Engine::DateTime::MinValue.Ticks() ? Now() : next;
}

// At least 1, so a configured 0 or a negative number neither gives the progress bar an empty range
// nor lets the main reward be claimed for nothing.
int32_t DailyRewardScreen::UnlockValue() const {
    return collection_ ? std::max(collection_->MainRewardUnlockValue, 1) : 1;
}

void DailyRewardScreen::OnStartShow() {
    Setup();
    // Stands until FinishClaim pays something and changes it to "get"; OnScreenClosed reports
    // whichever is current.
    analyticsResult_ = "close";
    if (Analytics && !analyticsSession_)
        analyticsSession_ = Analytics->Show(std::string(kPopupId), showReason_, std::string(kTabId));
    if (Engine::Image* background = background_.Get()) {
        backgroundColor_ = background->color();
        background->SetColor(Engine::Color(backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, 0.0f));
    }
    if (Engine::Transform* panel = rewardPanel_.Get()) panel->SetLocalScale(Engine::Vector3::zero());
}

Engine::Sequence DailyRewardScreen::PlayShowAnimation() {
    Engine::Sequence show = Engine::Tweens::CreateSequence(world());
    if (Engine::Image* background = background_.Get())
        show.Append(Engine::Tweens::ToColor(*background, backgroundColor_, animateBackgroundTime_));
    // Inserted at 0, so the panel grows while the background fades in instead of waiting for it.
    if (Engine::Transform* panel = rewardPanel_.Get())
        show.Insert(0.0f, Engine::Tweens::Scale(*panel, 1.0f, showScaleTime_)
                              .SetEase(Engine::Ease::OutElastic, showAmplitude_, showPeriod_));
    return show;
}

Engine::Sequence DailyRewardScreen::PlayCloseAnimation() {
    Engine::Sequence close = Engine::Tweens::CreateSequence(world());
    if (Engine::Transform* panel = rewardPanel_.Get()) {
        // Stops a show tween that may still be running, which would otherwise go on scaling the
        // panel against the close.
        Engine::Tweens::Kill(world(), *panel);
        close.Append(Engine::Tweens::Scale(*panel, 0.0f, showScaleTime_).SetEase(Engine::Ease::InSine));
    }
    if (Engine::Image* background = background_.Get()) {
        Engine::Tweens::Kill(world(), *background);
        close.Insert(0.0f, Engine::Tweens::Fade(*background, 0.0f, animateBackgroundTime_));
    }
    return close;
}

void DailyRewardScreen::OnScreenClosed() {
    if (analyticsSession_) analyticsSession_->Complete(analyticsResult_);
    // Cleared so that the next showing opens a session of its own; OnStartShow keeps an existing
    // one.
    analyticsSession_.reset();
    DestroyTiles();
}

void DailyRewardScreen::Setup() {
    collection_ = Chains ? Chains->S() : nullptr;
    // A non-null chain_ implies that collection_ and SaveData exist, and the check below adds
    // Factory. BuildMainReward relies on this and uses all of them without testing.
    chain_ = collection_ && SaveData ? collection_->ChainAt(SaveData->DailyRewardChainIndex()) : nullptr;
    if (!chain_ || chain_->Rewards.empty() || !Factory) {
        // Nothing to divide the saved index by: the popup shows, without tiles.
        Engine::Log::Error("[DailyRewardScreen] No reward chain to show; the free reward is not offered");
        chain_ = nullptr;
        DestroyTiles();
        return;
    }
    // Built ahead of the countdown check, so the main reward can still be claimed while the next
    // chain is awaited.
    BuildMainReward();
    if (ProposalTime().Ticks() > Now().Ticks()) {
        StartDailyTimer();
        return;
    }
    DestroyTiles();
    for (const auto& reward : chain_->Rewards)
        if (FreeRewardAsset* tile = Factory->Create(freeRewardAsset_, rewardsContainer_.Get(),
                                                    Hold(collection_, reward), RewardState::Inactive)) {
            // Numbered from 1, so a replay presses each one by its name.
            tile->gameObject().SetName("FreeRewardTile_" + std::to_string(tiles_.size() + 1));
            // A tile the factory could not make is left out, so positions and the end of the chain
            // are counted by tiles_, not by the chain's reward list.
            tiles_.emplace_back(tile);
            claims_.push_back(tile->OnClaimReward().Subscribe([this](FreeRewardAsset* t) { OnClaim(t); }));
        }
    for (size_t i = 0; i < tiles_.size(); ++i) {
        FreeRewardAsset* tile = tiles_[i].Get();
        const bool last = i + 1 == tiles_.size();
        tile->SetActiveArrow(!last);
        tile->SetActiveRays(last);
        // Matches OnClaim, where the tile at index 0 is free and the later ones need a rewarded
        // action.
        tile->SetAdIconActive(i != 0);
    }
    UpdateRewards(true);
}

void DailyRewardScreen::BuildMainReward() {
    if (FreeRewardAsset* old = mainTile_.Get()) {
        // The old tile's claim handler goes before the tile does. This method also runs after a
        // main claim, to put a fresh tile in place of the paid one.
        mainClaim_.Disconnect();
        world().Destroy(&old->gameObject());
    }
    mainTile_.Reset();
    if (!chain_->MainReward) return;
    const int32_t claimed = SaveData->DailyRewardClaimedCount();
    FreeRewardAsset* main = Factory->Create(
        mainFreeRewardAsset_, mainRewardContainer_.Get(), Hold(collection_, chain_->MainReward),
        claimed > collection_->MainRewardUnlockValue ? RewardState::Active : RewardState::Inactive);
    if (!main) return;
    mainTile_ = main;
    main->SetActiveArrow(false);
    main->SetAdIconActive(false);
    if (Thornvale::UI::SimpleProgressbar* bar = mainRewardProgressbar_.Get()) {
        bar->transform().SetSiblingIndex(main->transform().GetSiblingIndex());
        // Clamped because the count may run past the goal: 7 claimed with an unlock value of 5
        // shows as 5 of 5.
        bar->Setup(std::clamp(claimed, 0, UnlockValue()), UnlockValue());
    }
    mainClaim_ = main->OnClaimReward().Subscribe([this](FreeRewardAsset* t) { OnClaim(t); });
    UpdateMainReward();
}

void DailyRewardScreen::UpdateMainReward() {
    FreeRewardAsset* main = mainTile_.Get();
    if (!main || !SaveData) return;
    // Reaching the value is enough, as in OnClaim: with an unlock value of 5, a count of 4 is
    // Inactive and 5 is Active.
    main->SetState(SaveData->DailyRewardClaimedCount() >= UnlockValue() ? RewardState::Active
                                                                        : RewardState::Inactive);
}

// Tiles before the current index show as claimed, the one at it as active and the rest as
// inactive. With five tiles and k at 2, tiles 0 and 1 are Claimed, 2 is Active, 3 and 4 are
// Inactive.
void DailyRewardScreen::UpdateRewards(bool isSetup) {
    if (!SaveData) return;
    const int32_t k = WrapIndex(SaveData->DailyRewardIndex(), tiles_.size());
    for (size_t i = 0; i < tiles_.size(); ++i) {
        FreeRewardAsset* tile = tiles_[i].Get();
        if (!tile) continue;
        const auto at = static_cast<int32_t>(i);
        tile->SetState(at < k ? RewardState::Claimed : at == k ? RewardState::Active : RewardState::Inactive);
    }
    UpdateMainReward();
    // On setup the wrapped index is saved, so OnClaim, which reads the raw value, accepts the very
    // tile shown as active. After a claim the raw value must stay as it is, because
    // CheckCompletion recognises a finished chain by an index equal to the tile count.
    if (isSetup)
        SaveData->SetDailyRewardIndex(k);
    else
        CheckCompletion();
}

void DailyRewardScreen::CheckCompletion() {
    if (tiles_.empty() || SaveData->DailyRewardIndex() != static_cast<int32_t>(tiles_.size())) return;
    if (ProposalTime().Ticks() > Now().Ticks()) return;
    // Every tile is claimed now: they all show so until the countdown hides them.
    for (const auto& tile : tiles_)
        if (FreeRewardAsset* claimed = tile.Get()) claimed->SetState(RewardState::Claimed);
    const double hours = Config ? Config->RefreshIntervalHours : kDefaultRefreshHours;
    // Has to be saved before StartDailyTimer, which counts down to ProposalTime. With an interval
    // of 24 hours, a chain finished at 15:00 opens the next one at 15:00 the following day.
    SaveData->SetNextDailyProposalTime(Now() + Engine::TimeSpan::FromHours(hours));
    SaveData->SetDailyRewardChainIndex(SaveData->DailyRewardChainIndex() + 1);
    // The next chain starts at its first tile. Left at the tile count until a countdown ends in an
    // open popup, the index would keep the entry chain from ever offering the next chain.
    SaveData->SetDailyRewardIndex(0);
    StartDailyTimer();
}

void DailyRewardScreen::StartDailyTimer() {
    // Hides the tiles even when there is no timer to bring them back, in which case they stay
    // hidden for this showing.
    if (Engine::Transform* container = rewardsContainer_.Get()) container->gameObject().SetActive(false);
    DailyTimer* timer = dailyTimer_.Get();
    if (!timer) {
        Engine::Log::Warning(
            "[DailyRewardScreen] No countdown on the popup; the next chain waits for a reopening");
        return;
    }
    // Subscribed before the countdown starts, so an end raised straight away is not missed.
    countdownEnd_ = timer->OnEndCountdown().Subscribe([this] { OnCountdownEnded(); });
    timer->gameObject().SetActive(true);
    timer->StartNextDayCountdown(ProposalTime());
}

void DailyRewardScreen::OnCountdownEnded() {
    // Dropped before Setup runs, since Setup may start another countdown and store a new
    // connection in the same member.
    countdownEnd_.Disconnect();
    if (DailyTimer* timer = dailyTimer_.Get()) timer->gameObject().SetActive(false);
    if (Engine::Transform* container = rewardsContainer_.Get()) container->gameObject().SetActive(true);
    if (SaveData) SaveData->SetDailyRewardIndex(0);
    Setup();
}

void DailyRewardScreen::DestroyTiles() {
    // The handlers go first, so no tile can call OnClaim while it is being destroyed.
    claims_.clear();
    for (const auto& tile : tiles_)
        if (FreeRewardAsset* made = tile.Get()) world().Destroy(&made->gameObject());
    tiles_.clear();
}

void DailyRewardScreen::OnClaim(FreeRewardAsset* tile) {
    // One claim in flight per popup: presses while a claim runs are ignored, so a tile is never
    // paid twice.
    if (!tile || rewardPending_ || !SaveData || !chain_ || IsClosing()) return;
    // Handled before the countdown check below, which applies to the chain's tiles alone.
    if (tile == mainTile_.Get()) {
        if (SaveData->DailyRewardClaimedCount() >= UnlockValue()) FinishClaim(*tile);
        return;
    }
    // While the countdown to the next chain runs, the claimed chain's tiles pay nothing more.
    if (tiles_.empty() || ProposalTime().Ticks() > Now().Ticks()) return;
    const int32_t index = SaveData->DailyRewardIndex();
    // Only the tile at the saved index pays; a press on an earlier or later one is ignored. The
    // range test comes first because it guards the lookup.
    if (index >= static_cast<int32_t>(tiles_.size()) || tiles_[static_cast<size_t>(index)].Get() != tile)
        return;
    if (index == 0) {
        FinishClaim(*tile);
        return;
    }
    const std::string placement(kRewardPlacement);
    if (RewardService && RewardService->IsRewardAvailable(placement)) {
        // Passed as a Ref, not a raw pointer, so the claim can tell after the wait whether the
        // tile still exists.
        ClaimWithRewardedAction(Engine::Ref<FreeRewardAsset>(tile)).Forget();
        return;
    }
    if (Thornvale::UI::UIController* ui = Controller(); ui && ui->CheckInternetConnection(true))
        ui->ShowNetworkProblemPopup();
}

Engine::Owned<void> DailyRewardScreen::ClaimWithRewardedAction(Engine::Ref<FreeRewardAsset> tile) {
    rewardPending_ = true;
    // Owned by the popup: a popup gone with the scene while the action ran ends the claim here.
    const ::Bowfolk::Davizer::Result result =
        co_await RewardService->TryGetReward(std::string(kRewardPlacement));
    // Cleared before the result is judged, so an action that earned nothing leaves the tile free
    // to be pressed again.
    rewardPending_ = false;
    if (!::Bowfolk::Davizer::ShouldReceiveReward(result) || !tile || IsClosing()) co_return;
    FinishClaim(*tile);
}

// Pays first and only then changes the save, so a popup without a consumer loses no progress.
// Callers have already checked that this tile may be claimed, and that SaveData and chain_ are
// there.
void DailyRewardScreen::FinishClaim(FreeRewardAsset& tile) {
    FreeDailyRewardConsumer* consumer = rewardConsumer_.Get();
    if (!consumer) {
        // Nothing could be paid, so the tile stays to be claimed.
        Engine::Log::Error("[DailyRewardScreen] No reward consumer on the popup; the tile stays unclaimed");
        return;
    }
    consumer->ConsumeReward(tile);
    analyticsResult_ = "get";
    const bool declared = signals_ && signals_->IsDeclared<Signals::FreeRewardClaimed>();
    if (&tile == mainTile_.Get()) {
        // Takes off the price of one main reward and keeps the surplus: a count of 7 with an
        // unlock value of 5 leaves 2 towards the next.
        SaveData->SetDailyRewardClaimedCount(SaveData->DailyRewardClaimedCount() - UnlockValue());
        if (Thornvale::UI::SimpleProgressbar* bar = mainRewardProgressbar_.Get())
            bar->Setup(std::clamp(SaveData->DailyRewardClaimedCount(), 0, UnlockValue()), UnlockValue());
        if (declared) signals_->Fire(Signals::FreeRewardClaimed{countRewardsAtOnce_, true});
        // Destroys the tile that the parameter refers to, so nothing after this call may use it.
        BuildMainReward();
        return;
    }
    SaveData->SetDailyRewardClaimedCount(SaveData->DailyRewardClaimedCount() + 1);
    SaveData->SetDailyRewardIndex(SaveData->DailyRewardIndex() + 1);
    // Counts the chain's tiles but not main rewards; a main claim sends the current count
    // unchanged, with true as its second value.
    ++countRewardsAtOnce_;
    if (Thornvale::UI::SimpleProgressbar* bar = mainRewardProgressbar_.Get())
        bar->Setup(std::clamp(SaveData->DailyRewardClaimedCount(), 0, UnlockValue()), UnlockValue());
    if (declared) signals_->Fire(Signals::FreeRewardClaimed{countRewardsAtOnce_, false});
    // Runs after the count and index are saved, because it redraws from them and may finish the
    // chain.
    UpdateRewards(false);
}

// The visitor knows the fields by these strings, so a member can be renamed freely but its string
// has to stay. Progress is not listed here; it lives in SaveData.
void DailyRewardScreen::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("mainFreeRewardAsset", mainFreeRewardAsset_);
    v.Field("freeRewardAsset", freeRewardAsset_);
    v.Field("mainRewardContainer", mainRewardContainer_);
    v.Field("rewardsContainer", rewardsContainer_);
    v.Field("rewardConsumer", rewardConsumer_);
    v.Field("mainRewardProgressbar", mainRewardProgressbar_);
    v.Field("dailyTimer", dailyTimer_);
    v.Field("rewardPanel", rewardPanel_);
    v.Field("background", background_);
    v.Field("closeButton", closeButton_);
    v.Field("animateBackgroundTime", animateBackgroundTime_);
    v.Field("showScaleTime", showScaleTime_);
    v.Field("showAmplitude", showAmplitude_);
    v.Field("showPeriod", showPeriod_);
}

}  // namespace Bowfolk
