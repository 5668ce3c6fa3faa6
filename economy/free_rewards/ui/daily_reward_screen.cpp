/*
 * Builds the popup's tiles once, on the first show, and from then on derives their looks from the
 * saved tile index and claimed count. A press reaches OnClaim, which either pays at once or runs
 * the rewarded action first. Both ways end in Pay, which hands out the reward, moves the save on
 * and redraws the tiles from it. Inject has to run before the first show, because Build needs the
 * settings, the save and the factory and is not repeated.
 */
#include "economy/free_rewards/ui/daily_reward_screen.h"

#include <algorithm>

#include "economy/free_rewards/free_daily_reward_consumer.h"
#include "economy/free_rewards/free_reward_asset_factory.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/datetime/date_time.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"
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
}  // namespace

using RewardState = FreeRewardAsset::RewardState;

namespace {
// A tile holds its reward through the collection, so the reward lives as long as the tile.
std::shared_ptr<const Rewards::RewardType> Hold(const std::shared_ptr<ChainRewardsCollection>& owner,
                                                const std::unique_ptr<Rewards::RewardType>& reward) {
    if (!reward) return nullptr;
    // The aliasing constructor shares the collection's reference count while pointing at the
    // reward, so the unique_ptr inside the collection remains the one that deletes it.
    return std::shared_ptr<const Rewards::RewardType>(owner, reward.get());
}
}  // namespace

void DailyRewardScreen::Inject(Engine::Injector& injector) {
    Chains = injector.TryGet<Thornvale::Settings::ISettingsInstance<ChainRewardsCollection>>();
    SaveData = injector.TryGet<Thornvale::Bowfolk::Save::AdDailyRewardSave>();
    Factory = injector.TryGet<FreeRewardAssetFactory>();
    RewardService = injector.TryGet<::Bowfolk::Davizer::IRewardService>();
    Analytics = injector.TryGet<::Bowfolk::IPopupAnalytics>();
}

void DailyRewardScreen::SetupAnalytics(std::string showReason) {
    showReason_ = std::move(showReason);
}

std::vector<FreeRewardAsset*> DailyRewardScreen::tiles() const {
    std::vector<FreeRewardAsset*> out;
    for (const auto& tile : tiles_) out.push_back(tile.Get());
    return out;
}

void DailyRewardScreen::OnEnable() {
    if (Engine::Button* button = closeButton_.Get())
        closeClick_ = button->onClick().Subscribe([this] { Close(false); });
}

void DailyRewardScreen::OnDisable() {
    closeClick_.Reset();
    UIPopupScreen::OnDisable();
}

void DailyRewardScreen::OnStartShow() {
    if (!built_) Build();
    // The reason is handed over when the session opens, so SetupAnalytics has to come before the
    // first show to have an effect on it.
    if (Analytics && !analyticsSession_)
        analyticsSession_ = Analytics->Show(std::string(kPopupId), showReason_, std::string());
}

void DailyRewardScreen::OnStartClose() {
    if (analyticsSession_) analyticsSession_->Complete("close");
}

int32_t DailyRewardScreen::UnlockValue() const {
    // The floor of 1 keeps the main reward locked at zero claims and gives the clamp in
    // RefreshStates a valid upper bound.
    return collection_ ? std::max(collection_->MainRewardUnlockValue, 1) : 1;
}

int32_t DailyRewardScreen::TileIndex() const {
    // The index is fitted to the tiles that were built, not to the chain's reward list, since
    // OnClaim uses it to index tiles_.
    return SaveData ? WrapIndex(SaveData->DailyRewardIndex(), tiles_.size()) : 0;
}

void DailyRewardScreen::Build() {
    // Set before anything can fail, so a build without a chain or factory is not tried again on a
    // later show.
    built_ = true;
    // chain_ is a plain pointer obtained from the collection, so the popup keeps shared ownership
    // of the collection next to it.
    collection_ = Chains ? Chains->S() : nullptr;
    chain_ = collection_ && SaveData ? collection_->ChainAt(SaveData->DailyRewardChainIndex()) : nullptr;
    if (!chain_ || !Factory) {
        Engine::Log::Error("[DailyRewardScreen] No reward chain to show; the free reward is not offered");
        chainCompleted_ = true;
        return;
    }
    if (chain_->MainReward)
        mainTile_ = Factory->Create(mainRewardAssetPrefab_, mainRewardParent_.Get(),
                                    Hold(collection_, chain_->MainReward), RewardState::Inactive);
    // A reward whose tile cannot be made is left out, so tiles_ may be shorter than the chain and
    // the positions after it move down by one.
    for (const auto& reward : chain_->Rewards)
        if (FreeRewardAsset* tile = Factory->Create(rewardAssetPrefab_, rewardsParent_.Get(),
                                                    Hold(collection_, reward), RewardState::Inactive))
            tiles_.emplace_back(tile);
    if (FreeRewardAsset* main = mainTile_.Get()) {
        main->SetActiveArrow(false);
        main->SetAdIconActive(false);
        claims_.push_back(main->OnClaimReward().Subscribe([this](FreeRewardAsset* t) { OnClaim(t); }));
    }
    // With four tiles, 0 to 2 get an arrow, 3 gets the rays, and 1 to 3 show the ad icon because
    // only the first is free.
    for (size_t i = 0; i < tiles_.size(); ++i) {
        FreeRewardAsset* tile = tiles_[i].Get();
        const bool last = i + 1 == tiles_.size();
        tile->SetActiveRays(last);
        tile->SetActiveArrow(!last);
        tile->SetAdIconActive(i != 0);
        claims_.push_back(tile->OnClaimReward().Subscribe([this](FreeRewardAsset* t) { OnClaim(t); }));
    }
    RefreshStates();
}

void DailyRewardScreen::RefreshStates() {
    const int32_t active = TileIndex();
    for (size_t i = 0; i < tiles_.size(); ++i) {
        FreeRewardAsset* tile = tiles_[i].Get();
        if (!tile) continue;
        const auto at = static_cast<int32_t>(i);
        // With a saved index of 2, tiles 0 and 1 are claimed, 2 is active and the rest inactive.
        // Finishing the chain resets the saved index to 0, so without chainCompleted_ the first
        // tile would look active again.
        tile->SetState(chainCompleted_ || at < active ? RewardState::Claimed
                       : at == active                 ? RewardState::Active
                                                      : RewardState::Inactive);
    }
    const int32_t claimed = SaveData ? SaveData->DailyRewardClaimedCount() : 0;
    if (FreeRewardAsset* main = mainTile_.Get())
        main->SetState(claimed >= UnlockValue() ? RewardState::Active : RewardState::Inactive);
    // Claims beyond the goal are cut for display only: 7 claims with an unlock value of 5 show as
    // 5 of 5.
    if (Thornvale::UI::SimpleProgressbar* bar = progressBar_.Get())
        bar->Setup(std::clamp(claimed, 0, UnlockValue()), UnlockValue());
}

// Tiles report presses in any state, so the decision whether one counts is made here, against the
// save and not against the tile's look.
void DailyRewardScreen::OnClaim(FreeRewardAsset* tile) {
    // One claim at a time: presses while the rewarded action runs are ignored.
    if (!tile || rewardPending_ || !SaveData || IsClosing()) return;
    if (tile == mainTile_.Get()) {
        if (SaveData->DailyRewardClaimedCount() >= UnlockValue()) Pay(*tile);
        return;
    }
    // Only the tile at the saved index can be claimed, which keeps the chain in order.
    if (chainCompleted_ || tiles_.empty() || tiles_[static_cast<size_t>(TileIndex())].Get() != tile) return;
    if (TileIndex() == 0) {
        Pay(*tile);
        return;
    }
    // The coroutine gets a weak reference, since the tile can be destroyed while the action runs.
    ClaimWithRewardedAction(Engine::Ref<FreeRewardAsset>(tile)).Forget();
}

Engine::Task<void> DailyRewardScreen::ClaimWithRewardedAction(Engine::Ref<FreeRewardAsset> tile) {
    if (!RewardService) {
        Engine::Log::Error("[DailyRewardScreen] No rewarded-action service; the tile stays unclaimed");
        co_return;
    }
    // Raised before the wait, so a second press cannot start another action or be paid in the
    // meantime.
    rewardPending_ = true;
    // Lives in the coroutine and not in the popup, so it can still be tested after the popup is
    // gone; no member may be touched before that test.
    const Engine::Ref<DailyRewardScreen> self(this);
    const ::Bowfolk::Davizer::Result result =
        co_await RewardService->TryGetReward(std::string(kRewardPlacement));
    // The popup or the tile may have gone with the scene while the action ran.
    if (!self) co_return;
    // Lowered before the result is judged, so a refused or failed action leaves the tile open for
    // another try.
    rewardPending_ = false;
    if (!::Bowfolk::Davizer::ShouldReceiveReward(result) || !tile || IsClosing()) co_return;
    Pay(*tile);
}

// Expects SaveData to be set, which OnClaim checks before either way leads here.
void DailyRewardScreen::Pay(FreeRewardAsset& tile) {
    FreeDailyRewardConsumer* consumer = consumer_.Get();
    if (!consumer) {
        // Nothing could be paid, so the tile stays to be claimed.
        Engine::Log::Error("[DailyRewardScreen] No reward consumer on the popup; the tile stays unclaimed");
        return;
    }
    consumer->ConsumeReward(tile);
    if (&tile == mainTile_.Get()) {
        // Subtracts the price instead of resetting to zero, so surplus claims count towards the
        // next main reward: 7 claims at a price of 5 leave 2.
        SaveData->SetDailyRewardClaimedCount(SaveData->DailyRewardClaimedCount() - UnlockValue());
    } else {
        SaveData->SetDailyRewardClaimedCount(SaveData->DailyRewardClaimedCount() + 1);
        // Read before the save is changed, as TileIndex depends on it. On the last of four tiles,
        // 3 + 1 = 4 reaches the tile count and ends the chain.
        const int32_t next = TileIndex() + 1;
        if (next >= static_cast<int32_t>(tiles_.size())) {
            // The chain is done: the next one is offered from the next local day on.
            chainCompleted_ = true;
            SaveData->SetDailyRewardIndex(0);
            SaveData->SetDailyRewardChainIndex(SaveData->DailyRewardChainIndex() + 1);
            // Date drops the time of day before the day is added, so a claim at 21:30 sets the
            // coming midnight, not 21:30 the next day.
            SaveData->SetNextDailyProposalTime(Engine::DateTime::Now(world().clock())
                                                   .Date()
                                                   .AddDays(1)
                                                   .WithKind(Engine::DateTimeKind::Local));
        } else {
            SaveData->SetDailyRewardIndex(next);
        }
    }
    if (analyticsSession_) analyticsSession_->Complete("claim");
    // Runs after the save has been updated, because the looks and the progress bar are computed
    // from it.
    RefreshStates();
}

void DailyRewardScreen::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("mainRewardParent", mainRewardParent_);
    v.Field("rewardsParent", rewardsParent_);
    v.Field("rewardAssetPrefab", rewardAssetPrefab_);
    v.Field("mainRewardAssetPrefab", mainRewardAssetPrefab_);
    v.Field("progressBar", progressBar_);
    v.Field("closeButton", closeButton_);
    v.Field("consumer", consumer_);
}

}  // namespace Bowfolk
