/*
 * Exercises the Backpack, which collects rewards by currency and source and later pays them into a
 * wallet. Rewards go in through Add, can be taken back with TryRemove, and leave together through
 * ApplyContents, which empties the backpack only when the wallet accepts the payout. The checks
 * compare the listed rewards, the raw number of entries, the wallet balances and the number of
 * writes, because entries holding zero exist without being listed.
 */
#include "economy/wallet/backpack.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/wallet/money_extension.h"
#include "engine/log/log.h"
#include "tests/economy/wallet/wallet_test_support.h"

namespace {

using namespace Thornvale::Wallet;

class BackpackTest : public ::testing::Test {
protected:
    using Reward = std::tuple<std::string, int32_t, std::string>;

    // Flattens the rewards into tuples, so one comparison covers currency, amount, source and
    // order.
    std::vector<Reward> Rewards() const {
        std::vector<Reward> rewards;
        for (const BackpackReward& r : backpack.GetRewards())
            rewards.emplace_back(std::string(r.Currency().Name()), r.Amount().Value(), r.Source());
        return rewards;
    }

    WalletTesting::WalletFixture f;
    // Built from members of `f`, so it has to be declared after it.
    Backpack backpack{f.moneyFactory, f.currencies, f.wallet};
};

TEST_F(BackpackTest, HoldsRewardsBySourceAndTakesFromTheSourcelessEntryFirst) {
    backpack.Add(Of<Gold>(10), "slingshot_distance");
    backpack.Add(Of<Gold>(5));
    backpack.Add(Of<Gold>(1), "Slingshot_distance");
    EXPECT_EQ(backpack.GetAmountOf<Gold>(), Amount(16));
    EXPECT_EQ(Rewards(),
              (std::vector<Reward>{
                  {"Gold", 10, "slingshot_distance"}, {"Gold", 5, ""}, {"Gold", 1, "Slingshot_distance"}}))
        << "sources differ by letter case";

    // The sources hold 10 + 5 + 1 = 16 Gold, so 17 is refused as a whole and nothing is taken in
    // part.
    EXPECT_FALSE(backpack.TryRemove(Of<Gold>(17)));
    EXPECT_EQ(backpack.GetAmountOf<Gold>(), Amount(16)) << "a refused removal changes nothing";
    // The entry without a source gives its 5 first, and the remaining 2 come from the oldest entry
    // with a source, 10 - 2 = 8. The last entry is not touched.
    ASSERT_TRUE(backpack.TryRemove(Of<Gold>(7)));
    EXPECT_EQ(Rewards(),
              (std::vector<Reward>{{"Gold", 8, "slingshot_distance"}, {"Gold", 1, "Slingshot_distance"}}));
    EXPECT_EQ(backpack.entryCount(), 3u) << "the emptied entry stays";
}

TEST_F(BackpackTest, ReadingAnEmptyCurrencyLeavesAZeroEntryThatPaysNothing) {
    // This read has a side effect: it creates an entry of 0 Gem, which is counted below but not
    // listed as a reward.
    EXPECT_EQ(backpack.GetAmountOf<Gem>(), Amount(0));
    EXPECT_EQ(backpack.entryCount(), 1u);
    EXPECT_EQ(Rewards(), std::vector<Reward>{});
    ASSERT_TRUE(backpack.ApplyContents());
    EXPECT_EQ(f.wallet->GetAmountOf<Gem>(), Amount(20));
    // With nothing above zero to pay, the payout succeeds without a write, and Gem keeps its start
    // balance of 20.
    EXPECT_EQ(f.writes.Take(), 0);
}

TEST_F(BackpackTest, ApplyContentsPaysEveryTotalInOneWriteAndEmpties) {
    backpack.Add(Of<Gold>(12), "kills");
    backpack.Add(Of<Gem>(3));
    backpack.Add(Of<Gold>(8));
    ASSERT_TRUE(backpack.ApplyContents());
    // Both Gold entries join the start balance, 200 + 12 + 8 = 220, and Gem goes from 20 to 23.
    EXPECT_EQ(f.wallet->GetAmountOf<Gold>(), Amount(220));
    EXPECT_EQ(f.wallet->GetAmountOf<Gem>(), Amount(23));
    // One write for both currencies means that no state with just one of them paid reaches the
    // file.
    EXPECT_EQ(f.writes.Take(), 1);
    EXPECT_EQ(backpack.entryCount(), 0u);
}

TEST_F(BackpackTest, RefusesNegativeRewardsAndSaturatesSums) {
    Engine::LogCapture capture;
    backpack.Add(Of<Gold>(10));
    backpack.Add(Of<Gold>(-4), "bug");
    EXPECT_EQ(backpack.GetAmountOf<Gold>(), Amount(10));
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error,
                                         "[Backpack] Refused a negative reward of -4 Gold (source \"bug\")"));
    backpack.Add(Of<Gold>(std::numeric_limits<int32_t>::max()), "a");
    backpack.Add(Of<Gold>(std::numeric_limits<int32_t>::max()));
    // 10 plus twice the int32 maximum would overflow, so the sum stops at the maximum. The payout
    // onto the 200 already in the wallet stops there as well.
    EXPECT_EQ(backpack.GetAmountOf<Gold>().Value(), std::numeric_limits<int32_t>::max());
    ASSERT_TRUE(backpack.ApplyContents());
    EXPECT_EQ(f.wallet->GetAmountOf<Gold>().Value(), std::numeric_limits<int32_t>::max());
}

// A wallet that refuses every transaction, as a failed payout would.
class RefusingWallet final : public IWallet {
public:
    // Keeps a plain pointer, so the wrapped wallet has to outlive this one. Everything except
    // Apply is passed on to it.
    explicit RefusingWallet(IWallet& inner) : inner_(&inner) {}
    Engine::Event<>& UpdatedEvent() override { return inner_->UpdatedEvent(); }
    Engine::Event<const ICurrencyType&>& CurrencyUpdatedEvent() override {
        return inner_->CurrencyUpdatedEvent();
    }
    using IWallet::GetAmountOf;
    // Overriding this overload would hide the others of the same name in IWallet, and the using
    // line above keeps them callable.
    Amount GetAmountOf(const ICurrencyType& type) const override { return inner_->GetAmountOf(type); }
    using IWallet::GetAccountOf;
    Account& GetAccountOf(const ICurrencyType& type) override { return inner_->GetAccountOf(type); }
    void Add(const Money& money) override { inner_->Add(money); }
    bool TrySpend(const Money& money) override { return inner_->TrySpend(money); }
    bool CanSpent(const Money& money) const override { return inner_->CanSpent(money); }
    using IWallet::Reset;
    void Reset(const ICurrencyType& type) override { inner_->Reset(type); }
    bool Apply(const std::vector<WalletChange>&) override { return false; }

private:
    IWallet* inner_;
};

TEST_F(BackpackTest, AFailedPayoutLeavesWalletAndBackpackAsTheyWere) {
    auto refusing = std::make_shared<RefusingWallet>(*f.wallet);
    // A separate backpack is needed because the fixture's own one pays into the accepting wallet.
    Backpack held(f.moneyFactory, f.currencies, refusing);
    held.Add(Of<Gold>(12));
    held.Add(Of<Gem>(3), "win");
    EXPECT_FALSE(held.ApplyContents());
    // The rewards are still held after the refusal, so a later attempt could pay them.
    EXPECT_EQ(held.GetAmountOf<Gold>(), Amount(12));
    EXPECT_EQ(held.GetAmountOf<Gem>(), Amount(3));
    EXPECT_EQ(f.wallet->GetAmountOf<Gold>(), Amount(200));
    EXPECT_EQ(f.writes.Take(), 0);
}

}  // namespace
