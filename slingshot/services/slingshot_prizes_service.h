#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "economy/contracts/amount.h"
#include "economy/contracts/i_backpack.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/di/lifecycle_interfaces.h"
#include "slingshot/contracts/i_slingshot_attempt_rewards.h"

namespace Engine {
class Injector;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Wallet {
class CurrencyFactory;
class ICurrencyType;
class Money;
}  // namespace Thornvale::Wallet

namespace SlingshotGame {

class ISlingshotLevelProvider;
class SlingshotGameConfig;

// Reward sources of the mode's backpack entries.
struct SlingshotRewardSources {
    static constexpr const char* Distance = "slingshot_distance";
    static constexpr const char* LevelPrize = "slingshot_level_prize";
};

// What an attempt earned: the level-complete rewards join the backpack on a completed level, the
// result screens read a snapshot of it and may add their bonus once, and settling moves it all
// into the wallet. Whatever a screen leaves pending is settled by the next attempt's start or by
// leaving the attempt, so captured rewards always reach the wallet.
class SlingshotPrizesService final : public Engine::IInitializable,
                                     public Engine::IDisposable,
                                     public ISlingshotAttemptRewards {
public:
    struct Services {
        std::shared_ptr<Thornvale::Wallet::IBackpack> Backpack;
        std::shared_ptr<SlingshotGameConfig> Config;
        std::shared_ptr<ISlingshotLevelProvider> LevelProvider;
        Engine::SignalBus* SignalBus = nullptr;
        // Resolves the currency names of the level-complete rewards.
        std::shared_ptr<Thornvale::Wallet::CurrencyFactory> Currencies;
    };

    void Inject(Engine::Injector& injector);
    void Use(Services services) { s_ = std::move(services); }
    void Initialize() override;
    void Dispose() override;

    int AttemptId() const { return attemptId_; }
    bool RewardedClaimed() const { return rewardedClaimed_; }
    // Per-currency totals of the attempt, captured when it ended.
    const std::vector<Thornvale::Wallet::Money>& LastRewards() const { return lastRewards_; }
    const std::vector<Thornvale::Wallet::BackpackReward>& LastRewardEntries() const {
        return lastRewardEntries_;
    }
    Thornvale::Wallet::Amount CoinsReward() const;
    bool HasPendingReward() const { return rewardPending_; }
    // Raised after an attempt's rewards reached the wallet: what was picked up in the level is
    // collected for good only then.
    Engine::Event<>& SettledEvent() override { return settled_; }

    // Settles the attempt into the wallet; `totalCoins`, the lose screen's roulette result, tops
    // the coins up to it. False, changing nothing, for another attempt or nothing pending.
    bool TryResolve(int attemptId, std::optional<int> totalCoins = std::nullopt);
    // Adds the win screen's bonus once per won attempt; it reaches the wallet when settled.
    bool TryClaimRewarded(int attemptId, const Thornvale::Wallet::Money& reward);

    void OnLevelStarted();
    void OnLevelCompleting();
    void OnLevelFailing();
    void OnAttemptLeaving();

private:
    void Capture(bool won);
    void AddLevelCompleteRewards();

    Services s_;
    int attemptId_ = 0;
    std::vector<Thornvale::Wallet::Money> lastRewards_;
    std::vector<Thornvale::Wallet::BackpackReward> lastRewardEntries_;
    bool rewardedClaimed_ = false;
    bool rewardPending_ = false;
    bool wasWin_ = false;
    std::vector<Engine::Connection> subscriptions_;
    Engine::Event<> settled_;
};

}  // namespace SlingshotGame
