// A chest's currency reaches the island reward rule as its kind and name.
#include "economy/chests/island_reward_currency.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/contracts/currencies.h"

namespace {

using Kind = Thornvale::Bowfolk::RewardCurrencyKind;

// One currency and the pair that the conversion must return for it.
struct Case {
    std::shared_ptr<const Thornvale::Wallet::ICurrencyType> currency;
    Kind kind;
    std::string name;
};

TEST(IslandRewardCurrency, EachCurrencyKeepsItsNameAndOnlyGoldGemsAndGodTokensHaveAKindOfTheirOwn) {
    // The name is the currency's own and not its C++ type: ZeusToken gives "Zeus". Both god tokens
    // share one kind, so the name is all that tells them apart. Currencies without a kind of their
    // own fall to Other but still keep their name, as Davizer does.
    const Case cases[] = {
        {std::make_shared<Thornvale::Wallet::Gold>(), Kind::Gold, "Gold"},
        {std::make_shared<Thornvale::Wallet::Gem>(), Kind::Gem, "Gem"},
        {std::make_shared<Thornvale::Wallet::ZeusToken>(), Kind::GodToken, "Zeus"},
        {std::make_shared<Thornvale::Wallet::YmirToken>(), Kind::GodToken, "Ymir"},
        {std::make_shared<Thornvale::Wallet::Davizer>(), Kind::Other, "Davizer"},
        {std::make_shared<Thornvale::Wallet::SlingshotCoin>(), Kind::Other, "SlingshotCoin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Thornvale::Bowfolk::RewardCurrency reward = Bowfolk::IslandRewardCurrency(*c.currency);
        EXPECT_EQ(reward.kind, c.kind);
        EXPECT_EQ(reward.name, c.name);
    }
}

}  // namespace
