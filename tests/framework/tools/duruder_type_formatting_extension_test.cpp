#include "framework/tools/duruder_type_formatting_extension.h"

#include <gtest/gtest.h>

namespace {

using Bowfolk::AdFormat;
using Bowfolk::AdWatchResult;
using Bowfolk::CurrencyType;
using F = Bowfolk::DuruderTypeFormattingExtension;

TEST(DuruderTypeFormattingExtension, SpellsAdResultsAndFormats) {
    EXPECT_EQ(F::ToDuruderFormat(AdWatchResult::Watched), "watched");
    EXPECT_EQ(F::ToDuruderFormat(AdWatchResult::Clicked), "clicked");
    for (AdWatchResult other : {AdWatchResult::Closed, AdWatchResult::NotAvailable, AdWatchResult::Disabled})
        EXPECT_EQ(F::ToDuruderFormat(other), "canceled");
    EXPECT_EQ(F::ToDuruderFormat(AdFormat::Interstitial), "interstitial");
    EXPECT_EQ(F::ToDuruderFormat(AdFormat::Rewarded), "rewarded");
    EXPECT_EQ(F::ToDuruderFormat(AdFormat::Banner), "banner");
    EXPECT_EQ(F::ToDuruderFormat(static_cast<AdFormat>(7)), "unknown");
}

TEST(DuruderTypeFormattingExtension, SpellsTextsFlagsCurrenciesAndStepNumbers) {
    EXPECT_EQ(F::ToDuruderFormat("Daily-Reward-X2"), "daily_reward_x2");
    EXPECT_EQ(F::ToDuruderFormat(std::string("Shop")), "shop");
    EXPECT_EQ(F::ToDuruderFormat(true), "true");
    EXPECT_EQ(F::ToDuruderFormat(false), "false");
    EXPECT_EQ(F::ToDuruderFormat(CurrencyType::Free), "ads");
    EXPECT_EQ(F::ToDuruderFormat(CurrencyType::Coins), "coins");
    EXPECT_EQ(F::ToDuruderNumeric00(7), "07");
    EXPECT_EQ(F::ToDuruderNumeric00(12), "12");
    EXPECT_EQ(F::ToDuruderNumeric00(123), "123");
    EXPECT_EQ(F::ToDuruderNumeric00(0), "00");
}

}  // namespace
