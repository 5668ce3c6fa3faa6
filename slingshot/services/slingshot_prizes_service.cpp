/*
 * Turns what an attempt earned into wallet money in three steps: the backpack gathers it, Capture
 * takes a snapshot when the level ends, and TryResolve applies the backpack. Level signals drive
 * the steps, and between capture and settling a caller holding the attempt's id may add a bonus or
 * settle early. rewardPending_ gates capturing, claiming and settling, so an attempt is captured
 * once and settled once.
 */
#include "slingshot/services/slingshot_prizes_service.h"

#include "economy/contracts/currencies.h"
#include "economy/contracts/money.h"
#include "economy/wallet/currency_factory.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "persistence/game_configs/slingshot_game_config.h"

namespace SlingshotGame {

using Thornvale::Wallet::Amount;
using Thornvale::Wallet::CurrencyInstance;
using Thornvale::Wallet::Money;
using Thornvale::Wallet::SlingshotCoin;

void SlingshotPrizesService::Inject(Engine::Injector& injector) {
    Services s;
    s.Backpack = injector.TryGet<Thornvale::Wallet::IBackpack>();
    s.Config = injector.TryGet<SlingshotGameConfig>();
    s.LevelProvider = injector.TryGet<ISlingshotLevelProvider>();
    s.SignalBus = &injector.container().signalBus();
    s.Currencies = injector.TryGet<Thornvale::Wallet::CurrencyFactory>();
    s_ = std::move(s);
}

// The callbacks capture this, so their connections are kept in subscriptions_ until Dispose drops
// them.
void SlingshotPrizesService::Initialize() {
    if (!s_.SignalBus) return;
    Engine::SignalBus& bus = *s_.SignalBus;
    subscriptions_.push_back(bus.Subscribe<SlingshotLevelStarted>([this] { OnLevelStarted(); }));
    subscriptions_.push_back(bus.Subscribe<SlingshotLevelCompleting>([this] { OnLevelCompleting(); }));
    subscriptions_.push_back(bus.Subscribe<SlingshotLevelFailing>([this] { OnLevelFailing(); }));
    subscriptions_.push_back(bus.Subscribe<SlingshotAttemptLeaving>([this] { OnAttemptLeaving(); }));
}

void SlingshotPrizesService::Dispose() {
    subscriptions_.clear();
}

// Reads the snapshot, not the live backpack, so a bonus added after Capture does not change the
// result.
Amount SlingshotPrizesService::CoinsReward() const {
    for (const Money& money : lastRewards_)
        if (money.Type().Name() == CurrencyInstance<SlingshotCoin>().Name()) return money.Amount();
    return Amount(0);
}

// The previous attempt is resolved first, while attemptId_ still matches it and the backpack still
// holds its rewards; the Clear below would drop them.
void SlingshotPrizesService::OnLevelStarted() {
    (void)TryResolve(attemptId_);
    rewardedClaimed_ = false;
    ++attemptId_;
    if (s_.Backpack) s_.Backpack->Clear();
    lastRewards_.clear();
    lastRewardEntries_.clear();
}

// A repeated signal must not add the level prize twice. The prize goes in before Capture, so the
// snapshot includes it.
void SlingshotPrizesService::OnLevelCompleting() {
    if (rewardPending_) return;
    AddLevelCompleteRewards();
    Capture(true);
}

// Ignored once a win is captured, so wasWin_ can not flip while the reward is pending.
void SlingshotPrizesService::OnLevelFailing() {
    if (rewardPending_) return;
    Capture(false);
}

void SlingshotPrizesService::OnAttemptLeaving() {
    (void)TryResolve(attemptId_);
}

void SlingshotPrizesService::AddLevelCompleteRewards() {
    if (!s_.Config || !s_.Backpack) return;
    const int levelNumber = s_.LevelProvider ? s_.LevelProvider->CurrentLevelNumber() : 1;
    const SlingshotLevelCompleteRewards* rewards = s_.Config->LevelCompleteRewards.GetReward(levelNumber);
    if (!rewards) return;
    for (const auto& setup : rewards->Currencies) {
        if (setup.Amount < 1 || setup.CurrencyType.empty()) continue;
        const Thornvale::Wallet::ICurrencyType* currency =
            s_.Currencies ? s_.Currencies->TryTypeOf(setup.CurrencyType) : nullptr;
        if (!currency) {
            // Remote data naming a currency the wallet does not hold: the rest still pays.
            Engine::Log::Error(
                "[SlingshotPrizesService] Level {} rewards name the unknown currency '{}'; it is skipped",
                levelNumber, setup.CurrencyType);
            continue;
        }
        s_.Backpack->Add(Money(*currency, Amount(setup.Amount)), SlingshotRewardSources::LevelPrize);
    }
}

// Even without a backpack the attempt becomes pending, so resolving it still raises the settled
// event.
void SlingshotPrizesService::Capture(bool won) {
    lastRewardEntries_ =
        s_.Backpack ? s_.Backpack->GetRewards() : std::vector<Thornvale::Wallet::BackpackReward>{};
    lastRewards_ = s_.Backpack ? s_.Backpack->GetContents() : std::vector<Money>{};
    wasWin_ = won;
    rewardPending_ = true;
}

// With 30 coins captured on a loss, a total of 90 adds 60 more, 30 adds nothing and 20 is refused.
bool SlingshotPrizesService::TryResolve(int attemptId, std::optional<int> totalCoins) {
    if (attemptId != attemptId_ || !rewardPending_) return false;
    if (totalCoins) {
        if (wasWin_) return false;
        const Amount coins = CoinsReward();
        // Refused before the pending flag is touched, so a later call can still settle the
        // attempt.
        if (Amount(*totalCoins) < coins) return false;
        rewardPending_ = false;
        const Amount extra = Amount(*totalCoins) - coins;
        if (extra > Amount(0) && s_.Backpack)
            s_.Backpack->Add(Money(CurrencyInstance<SlingshotCoin>(), extra));
    } else {
        rewardPending_ = false;
    }
    if (s_.Backpack && !s_.Backpack->ApplyContents()) {
        Engine::Log::Error("[SlingshotPrizesService] The wallet refused attempt {}'s rewards", attemptId);
        return true;
    }
    // Raised last, so a listener already finds nothing pending.
    settled_.Invoke();
    return true;
}

bool SlingshotPrizesService::TryClaimRewarded(int attemptId, const Money& reward) {
    if (attemptId != attemptId_ || !rewardPending_ || !wasWin_ || rewardedClaimed_) return false;
    // Checked before the claim is marked, so an empty reward does not use up the attempt's one
    // bonus.
    if (reward.Amount() <= Amount(0)) return false;
    rewardedClaimed_ = true;
    if (s_.Backpack) s_.Backpack->Add(reward);
    return true;
}

}  // namespace SlingshotGame
