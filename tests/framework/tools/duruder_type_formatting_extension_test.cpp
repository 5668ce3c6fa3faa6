/*
 * Checks the fixed wordings made from ad results, ad formats, texts, flags, currencies and step
 * numbers. The overloads of ToDuruderFormat are chosen by argument type, so an enum must arrive as
 * its own type and not as an integer. The expected strings are exact, including the wording for
 * values outside an enum's named ones.
 */
#include "framework/tools/duruder_type_formatting_extension.h"

#include <gtest/gtest.h>

#include "framework/game/progression_signals.h"

namespace {

using Bowfolk::AdFormat;
using Bowfolk::AdWatchResult;
using Bowfolk::Signals::CurrencyType;
using F = Bowfolk::DuruderTypeFormattingExtension;

TEST(DuruderTypeFormattingExtension, SpellsAdResultsAndFormats) {
    EXPECT_EQ(F::ToDuruderFormat(AdWatchResult::Watched), "watched");
    EXPECT_EQ(F::ToDuruderFormat(AdWatchResult::Clicked), "clicked");
    // Three different results share one wording, so the text alone can't tell them apart.
    for (AdWatchResult other : {AdWatchResult::Closed, AdWatchResult::NotAvailable, AdWatchResult::Disabled})
        EXPECT_EQ(F::ToDuruderFormat(other), "canceled");
    EXPECT_EQ(F::ToDuruderFormat(AdFormat::Interstitial), "interstitial");
    EXPECT_EQ(F::ToDuruderFormat(AdFormat::Rewarded), "rewarded");
    EXPECT_EQ(F::ToDuruderFormat(AdFormat::Banner), "banner");
    // A number without a named format gives a fixed word, unlike a currency, which gives its
    // number.
    EXPECT_EQ(F::ToDuruderFormat(static_cast<AdFormat>(7)), "unknown");
}

TEST(DuruderTypeFormattingExtension, SpellsTextsFlagsCurrenciesAndStepNumbers) {
    // Capitals become small letters and hyphens become underscores; digits stay.
    EXPECT_EQ(F::ToDuruderFormat("Daily-Reward-X2"), "daily_reward_x2");
    EXPECT_EQ(F::ToDuruderFormat(std::string("Shop")), "shop");
    EXPECT_EQ(F::ToDuruderFormat(true), "true");
    EXPECT_EQ(F::ToDuruderFormat(false), "false");
    // Two digits are a minimum width: 7 is padded to "07", while 123 keeps all three.
    EXPECT_EQ(F::ToDuruderNumeric00(7), "07");
    EXPECT_EQ(F::ToDuruderNumeric00(12), "12");
    EXPECT_EQ(F::ToDuruderNumeric00(123), "123");
    EXPECT_EQ(F::ToDuruderNumeric00(0), "00");
}

// The upgrade signal carries the currency by its own numbers; the wording reads the same enum.
TEST(DuruderTypeFormattingExtension, SpellsAPaidUpgradeAsCoinsAndAFreeOneAsAds) {
    struct Case {
        Bowfolk::Signals::UpgradeArmy upgrade;
        const char* wording;
    };
    // The rows with casts pin the enum's numbers, 0 for coins and 1 for free, so renumbering it
    // fails here. 5 has no wording and comes out as its digits.
    const Case cases[] = {
        {{"Castle", CurrencyType::Coins, 3}, "coins"},
        {{"Castle", CurrencyType::Free, 3}, "ads"},
        {{"Army", static_cast<CurrencyType>(0), 2}, "coins"},
        {{"Army", static_cast<CurrencyType>(1), 2}, "ads"},
        {{"Gear", static_cast<CurrencyType>(5), 1}, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::ToDuruderFormat(c.upgrade.CurrencyType), c.wording)
            << static_cast<int>(c.upgrade.CurrencyType);
}

}  // namespace
