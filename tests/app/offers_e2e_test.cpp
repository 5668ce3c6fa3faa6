// The offers through the built game. The gold offer (tests/scripts/gold_offer.json on a copy of
// tests/fixtures/gold_offer/): the free gold is paid by one watched rewarded advertisement and
// starts its cooldown in the save; the pack is bought for gems with no advertisement. The gem offer
// (tests/scripts/gem_offer.json on a copy of tests/fixtures/gem_offer/): the god upgrade short of
// its gold opens it by its key, with its gem pack, free gems and Davizer pack.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// The rewarded shows of the ads trace, by placement, in order.
std::string RewardedShows(const std::string& trace) {
    std::string shows;
    size_t at = 0;
    for (size_t end; (end = trace.find('\n', at)) != std::string::npos; at = end + 1) {
        const nlohmann::json line = nlohmann::json::parse(trace.substr(at, end - at), nullptr, false);
        if (line.is_object() && line.value("call", "") == "Show" && line.value("format", "") == "rewarded")
            shows += line.value("placement", "?") + ";";
    }
    return shows;
}

TEST(OffersEndToEnd, TheGoldOfferPaysItsFreeGoldForOneAdvertisementThenSellsItsPackWithoutOne) {
    const AppTestSupport::FixtureRun game("gold_offer");
    EXPECT_EQ(game.Pref("G_PlayerMoney"), 300);
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/gold_offer.json", "", game.data());
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    // The free 50 and the pack's 500, and the pack's 50 gems.
    EXPECT_EQ(game.Pref("G_PlayerMoney"), 850);
    EXPECT_EQ(game.Pref("G_PlayerGems"), 450);
    EXPECT_EQ(RewardedShows(Engine::Testing::ReadFile(game.data() / "trace/ads.jsonl")), "gold_double_offer;")
        << "one advertisement, for the free gold only";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / "gold_offer.png"));

    const AppTestSupport::GameRun next = game.NextStart();
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object() && loaded.contains("Proposals")) << next.output;
    EXPECT_TRUE(loaded["Proposals"].contains("GoldOfferRewardTargetTime")) << loaded["Proposals"].dump(1);
    EXPECT_NE(loaded["Proposals"]["GoldOfferRewardTargetTime"], nlohmann::json()) << "the cooldown is saved";
}

TEST(OffersEndToEnd, AGodUpgradeShortOfItsCurrencyOpensTheGemOfferByItsKey) {
    const AppTestSupport::FixtureRun game("gem_offer");
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/gem_offer.json", "", game.data());
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    EXPECT_EQ(game.Pref("G_PlayerMoney"), 100) << "nothing was paid";
    EXPECT_EQ(game.Pref("ZeusTokens"), 40);
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / "gem_offer.png"));
}

}  // namespace
