/*
 * Checks an on/off switch that lives in the prefs entry "local:configs.fetcher" and is on by
 * default. The objects under test are short-lived and share one Prefs instance, so what a later
 * one reports must come from the stored entry and not from the memory of an earlier one.
 */
#include "persistence/configs/fetcher_availability.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Thornvale::Configs::Availability::FetcherAvailability;

TEST(FetcherAvailability, IsOnAtFirstAndWritesTrueUnderItsLocalKey) {
    Engine::Testing::TempDirectory dir;
    auto prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    FetcherAvailability availability(prefs);
    EXPECT_TRUE(availability.IsAvailable());
    EXPECT_EQ(prefs->GetString("local:configs.fetcher"), "True");
}

TEST(FetcherAvailability, TheSwitchIsKeptAcrossRunsAndReadInAnyLetterCase) {
    Engine::Testing::TempDirectory dir;
    auto prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    FetcherAvailability(prefs).Toggle(false);
    EXPECT_EQ(prefs->GetString("local:configs.fetcher"), "False");
    EXPECT_FALSE(FetcherAvailability(prefs).IsAvailable());

    prefs->SetString("local:configs.fetcher", "  tRUE ");
    EXPECT_TRUE(FetcherAvailability(prefs).IsAvailable());

    Engine::LogCapture log;
    // Text that is no boolean counts as on, and the entry is rewritten to "True" with an error
    // logged, so the next reader finds a valid value.
    prefs->SetString("local:configs.fetcher", "yes");
    EXPECT_TRUE(FetcherAvailability(prefs).IsAvailable());
    EXPECT_EQ(prefs->GetString("local:configs.fetcher"), "True");
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);

    // Deleting the entry turns fetching on again.
    FetcherAvailability(prefs).Toggle(false);
    prefs->DeleteKey("local:configs.fetcher");
    EXPECT_TRUE(FetcherAvailability(prefs).IsAvailable());
}

}  // namespace
