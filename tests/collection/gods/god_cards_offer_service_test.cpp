/*
 * Checks how many cards an offer holds, what it costs, and what claiming or buying it changes in
 * the wallet and the claim index. Each test builds its own rig, tunes the balance values, then
 * goes through the offer service and reads the results back from the rig. The claim index ties the
 * calls together: it picks the multiplier for the next offer, and a successful claim or purchase
 * moves it on by one. Refused calls must leave both the index and the balances as they were.
 */
#include "collection/gods/god_cards_offer_service.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/collection/gods/gods_test_support.h"

namespace {

using namespace Bowfolk;

// The count is the token price times the multiplier at the claim index, rounded half to even and
// then raised to at least 1. For example, 4 * 0.1 = 0.4 rounds to 0 and becomes 1, and 4 * -2 = -8
// also becomes 1.
TEST(GodCardsOfferService, TheBatchFollowsTheMultiplierAtTheClaimIndex) {
    struct Case {
        std::vector<float> multipliers;
        int32_t claimIndex;
        int32_t priceTokens;
        int32_t cards;
    };
    const std::vector<Case> cases = {
        {{1.0f, 1.5f, 2.0f}, 0, 7, 7},
        {{1.0f, 1.5f, 2.0f}, 1, 7, 10},  // 10.5 rounds to the even 10
        {{1.0f, 1.5f, 2.0f}, 2, 7, 14},
        {{1.0f, 1.5f, 2.0f}, 9, 7, 14},  // the last value repeats
        {{0.5f}, 0, 5, 2},               // 2.5 rounds to 2
        {{0.5f}, 0, 7, 4},               // 3.5 rounds to 4
        {{0.1f}, 0, 4, 1},               // never below one card
        {{-2.0f}, 0, 4, 1},
    };
    for (const Case& c : cases) {
        GodsTesting::GodsRig rig;
        rig.gods->collection->SetGodAssets({GodsTesting::God("Zeus", "Zeus", {c.priceTokens})});
        rig.balance->GodsOfferValues = c.multipliers;
        rig.proposals->SetGodCardsOfferClaimIndex(c.claimIndex);
        EXPECT_EQ(rig.offers.GetOffer(rig.god(0)).CardsCount, c.cards)
            << "index " << c.claimIndex << ", price " << c.priceTokens;
        // The lookup by token name must agree with the offer built from the god itself.
        EXPECT_EQ(rig.offers.GetCardsCount("Zeus"), c.cards);
    }
}

TEST(GodCardsOfferService, OffersWithoutAPriceOrTuningFallBack) {
    GodsTesting::GodsRig rig;
    auto gods = rig.gods->collection->GodAssets();
    // Without prices the minimum of one card does not apply: the count is 0 and the claim is
    // refused. The negative gems price set below reads as 0.
    gods[2].PerkLevelingTable->Prices->Prices->clear();
    rig.gods->collection->SetGodAssets(gods);
    rig.balance->GodsOfferGemsPrice = -5;
    EXPECT_EQ(rig.offers.GetOffer(rig.god(2)).CardsCount, 0);
    EXPECT_EQ(rig.offers.GetOffer(rig.god(2)).GemsPrice, 0);
    GodCardsOfferResult result;
    EXPECT_FALSE(rig.offers.ClaimSelected("Ymir", result));
    EXPECT_FALSE(result.IsSuccess());

    Engine::LogCapture log;
    rig.balance->GodsOfferValues.clear();
    EXPECT_EQ(rig.offers.GetCurrentMultiplier(), 1.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[GodCardsOfferService] GodsOfferValues must contain at least one value."));
    // No god in the rig has this token, so the claim fails with a logged error, even though the
    // multiplier has already fallen back to 1.
    EXPECT_FALSE(rig.offers.ClaimSelected("Feather"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[GodCardsOfferService] Could not find a god for token type 'Feather'."));
    // Neither refused claim moved the index.
    EXPECT_EQ(rig.proposals->GodCardsOfferClaimIndex(), 0);
}

TEST(GodCardsOfferService, BuyingPaysGemsForTheHeldOfferAndAdvancesOnce) {
    GodsTesting::GodsRig rig;
    rig.balance->GodsOfferValues = {1.0f, 2.0f};
    rig.Set("Gem", 100);
    int advanced = 0;
    auto connection = rig.offers.OfferAdvanced().Subscribe([&] { ++advanced; });
    // This is a copy, so it keeps its 10 cards for 45 gems while the service moves on to later
    // offers.
    const GodCardsOffer offer = rig.offers.GetOffer(rig.god(0));
    ASSERT_EQ(offer.CardsCount, 10);
    ASSERT_EQ(offer.GemsPrice, 45);

    GodCardsOfferResult result;
    ASSERT_TRUE(rig.offers.TryBuySelected(rig.god(0), offer, result));
    EXPECT_EQ(result.GetCardsCount("Zeus"), 10);
    EXPECT_EQ(rig.Balance(rig.Currency("Gem")), 55);
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 10);
    EXPECT_EQ(rig.proposals->GodCardsOfferClaimIndex(), 1);
    EXPECT_EQ(advanced, 1);
    // The next offer doubles; the offer held from before still buys its own count.
    EXPECT_EQ(rig.offers.GetOffer(rig.god(0)).CardsCount, 20);
    // The second purchase pays for the held offer again: 55 - 45 leaves 10 gems, and Zeus goes
    // from 10 to 20 cards. That leaves the third attempt 35 gems short.
    ASSERT_TRUE(rig.offers.TryBuySelected(rig.god(0), offer, result));
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 20);

    // Too few gems: nothing granted, nothing advanced.
    EXPECT_FALSE(rig.offers.TryBuySelected(rig.god(0), offer, result));
    // The same result object held a success from the purchase before, so the failed call must
    // overwrite it.
    EXPECT_FALSE(result.IsSuccess());
    EXPECT_EQ(rig.Balance(rig.Currency("Gem")), 10);
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 20);
    EXPECT_EQ(rig.proposals->GodCardsOfferClaimIndex(), 2);
}

TEST(GodCardsOfferService, RandomCardsSpreadOverTheGodsFavouringTheSelectedOne) {
    GodsTesting::GodsRig rig;
    // A missing god or an offer of zero cards is refused before anything is drawn.
    EXPECT_FALSE(rig.offers.CanClaimRandom(nullptr, {5, 0}));
    EXPECT_FALSE(rig.offers.CanClaimRandom(rig.god(1), {0, 0}));
    GodCardsOfferResult result;
    EXPECT_FALSE(rig.offers.ClaimRandom(rig.god(1), {0, 0}, result));

    ASSERT_TRUE(rig.offers.CanClaimRandom(rig.god(1), {3000, 0}));
    ASSERT_TRUE(rig.offers.ClaimRandom(rig.god(1), {3000, 0}, result));
    // An index of 1 shows that only the successful claim counted, not the refused one above.
    EXPECT_EQ(rig.proposals->GodCardsOfferClaimIndex(), 1);
    int32_t total = 0;
    for (const auto& [token, count] : result.Cards) {
        total += count;
        // The result must list exactly what the wallet received, token by token.
        EXPECT_EQ(rig.Balance(rig.Currency(token)), count) << token;
    }
    EXPECT_EQ(total, 3000);
    // Two in three to Ares, one in six to each other god (generous bounds for 3000 draws).
    EXPECT_NEAR(result.GetCardsCount("Ares"), 2000, 150);
    // With a chance of 1/6 the standard deviation over 3000 draws is about 20, so a margin of 100
    // is nearly five deviations. For Ares it is about 26 against a margin of 150.
    EXPECT_NEAR(result.GetCardsCount("Zeus"), 500, 100);
    EXPECT_NEAR(result.GetCardsCount("Ymir"), 500, 100);

    // With the selected god alone every card is its own.
    rig.gods->collection->SetGodAssets({GodsTesting::God("Ymir", "Ymir", {4})});
    // The result still holds the 3000 cards from before; the exact map comparison below shows that
    // a new claim replaces them and does not add to them.
    ASSERT_TRUE(rig.offers.ClaimRandom(rig.god(0), {5, 0}, result));
    EXPECT_EQ(result.Cards, (std::map<std::string, int32_t>{{"Ymir", 5}}));
}

}  // namespace
