/*
 * Maps any saved index, however large or negative, onto an existing chain.
 */
#include "economy/free_rewards/chain_rewards_collection.h"

namespace Meta::DailyReward {

int32_t WrapIndex(int32_t index, size_t count) {
    if (count == 0) return 0;
    const auto n = static_cast<int64_t>(count);
    // The remainder of a negative index is negative in C++, hence the added n: for -1 of 3, -1 % 3
    // = -1, -1 + 3 = 2, 2 % 3 = 2. The 64-bit type keeps the sum from overflowing.
    return static_cast<int32_t>(((static_cast<int64_t>(index) % n) + n) % n);
}

const ChainRewards* ChainRewardsCollection::ChainAt(int32_t chainIndex) const {
    if (ChainsRewards.empty()) return nullptr;
    return &ChainsRewards[static_cast<size_t>(WrapIndex(chainIndex, ChainsRewards.size()))];
}

}  // namespace Meta::DailyReward
