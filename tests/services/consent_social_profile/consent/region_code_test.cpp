/*
 * Checks how the player's region and the list of countries that need a consent form are found,
 * with scripted HTTP answers in place of the network. Both lookups are tasks, and the tests play
 * frames until they finish. A lookup takes today's cached value if there is one; otherwise it asks
 * its URL, stores a good answer and falls back to the older cached value when the request fails.
 * Preferences, answers and URLs have to be in place before the lookup starts. Log previews and the
 * splitting of country lists are checked directly, without the rig.
 */
#include "services/consent_social_profile/consent/region_code.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "tests/services/consent_social_profile/consent/consent_rig.h"

namespace UCM::RegionUtility::Runtime {
namespace {

using Engine::LogLevel;
using Testing::Answers;
using Testing::ConsentRig;

// Plays at most 600 frames, so a task that does not complete fails the test instead of hanging it.
// The result is read only from a completed task; otherwise "<pending>" makes the caller's
// comparison fail as well.
std::string Lookup(ConsentRig& rig) {
    Engine::Task<std::string> region = RegionCode::Get(rig.settings, rig.Environment());
    for (int i = 0; i < 600 && !region.IsCompleted(); ++i) rig.Play(1);
    EXPECT_TRUE(region.IsCompleted());
    return region.IsCompleted() ? region.Result() : "<pending>";
}

// Whatever the answer holds, only a two-letter code comes out, and only a code is cached.
TEST(RegionCode, OnlyATwoLetterCodeComesOutOfTheNetworkOrTheStore) {
    struct Case {
        const char* name;
        const char* body;  // null: the request fails
        const char* cached;
        const char* expected;
        const char* stored;  // after the lookup; "" = absent
        const char* logFragment;
    };
    // " de " is trimmed to "de" and stored that way. "d3" has two characters but not two letters,
    // so the cached "fr" is returned and stays stored. The cached "<script>" is refused as a
    // result, giving "", yet it is left in the store as it was.
    const Case cases[] = {
        {"upper case", R"({"country_code":"AT"})", nullptr, "at", "at", nullptr},
        {"blanks around", R"({"country_code":" de "})", nullptr, "de", "de", nullptr},
        {"one letter", R"({"country_code":"a"})", nullptr, "", "",
         "GeoIP country_code is no two-letter code (1 characters)"},
        {"letters that are no code", R"({"country_code":"d3"})", "fr", "fr", "fr", "no two-letter code"},
        {"no JSON", "<html>", "fr", "fr", "fr",
         "GeoIP parse error. url=https://consent.example.com/bowfolk/geoip"},
        {"no member", "{}", nullptr, "", "", "GeoIP missing country_code."},
        {"cached value that is no code", nullptr, "<script>", "", "<script>",
         "Cached region code is no two-letter code (8 characters)"},
        {"failed request, good cache", nullptr, "it", "it", "it", "GeoIP failure. reason=request_failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentRig rig;
        Engine::Testing::TempDirectory dir{"bowfolk-region"};
        rig.prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
        // No date is stored beside the code, so it does not count as today's and the request is
        // still made. The cached code then serves only as the fallback.
        if (c.cached) rig.prefs->SetString(RegionCode::PrefKey, c.cached);
        if (c.body)
            rig.answers.byUrl[rig.settings->GeoIpUrl] = Answers::Body(c.body);
        else
            rig.answers.byUrl[rig.settings->GeoIpUrl] =
                Platform::HttpGetResult{false, 503, "", "HTTP status 503"};
        Engine::LogCapture log;
        EXPECT_EQ(Lookup(rig), c.expected);
        EXPECT_EQ(rig.prefs->GetString(RegionCode::PrefKey), c.stored);
        if (c.logFragment) {
            EXPECT_TRUE(log.ContainsFragment(LogLevel::Info, c.logFragment) ||
                        log.ContainsFragment(LogLevel::Error, c.logFragment))
                << c.logFragment;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        }
        if (std::string(c.name) == "cached value that is no code") {
            EXPECT_FALSE(log.ContainsFragment(LogLevel::Error, "<script>"))
                << "a bad value is said by its length";
        }
    }
}

TEST(RegionCode, ALookupThatNeverAnswersTimesOutOnRealTimeAndLeavesNoQueryInTheLog) {
    ConsentRig rig;
    Engine::Testing::TempDirectory dir{"bowfolk-region"};
    rig.prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
    // No answer is set for this URL, so the request stays open until the lookup gives up by
    // itself.
    rig.settings->GeoIpUrl = "https://consent.example.com/geoip?key=secret";
    Engine::LogCapture log;
    EXPECT_EQ(Lookup(rig), "");
    // The blank after the path is part of the check: the logged URL ends there, without its query.
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Info,
                                     "GeoIP failure. reason=timeout url=https://consent.example.com/geoip "));
    EXPECT_FALSE(log.ContainsFragment(LogLevel::Info, "secret"));
}

TEST(RegionCode, ThePreviewCutsLongBodiesAndFlattensLines) {
    EXPECT_EQ(Preview("", 300), "<empty>");
    // Carriage return and line feed become one blank each, hence two blanks between the letters.
    EXPECT_EQ(Preview("a\r\nb", 300), "a  b");
    const std::string longBody(301, 'x');
    // The limit counts the characters kept: 301 are cut to 300 plus three dots, while exactly 300
    // pass unchanged.
    EXPECT_EQ(Preview(longBody, 300), std::string(300, 'x') + "...");
    EXPECT_EQ(Preview(std::string(300, 'x'), 300), std::string(300, 'x'));
}

// Entries typed as "at, be" all count: each is trimmed, lower-cased and checked.
TEST(UserConsentSettingsCountries, TheListKeepsEveryCodeWhateverTheSpacing) {
    size_t dropped = 0;
    // The three dropped entries are the empty one between the two commas, "x" and "<b>", so an
    // empty entry counts as dropped too.
    EXPECT_EQ(UserConsentSettings::SplitCountryCodes("at, BE ,fr,, x, <b>", &dropped),
              (std::vector<std::string>{"at", "be", "fr"}));
    EXPECT_EQ(dropped, 3u);
    UserConsentSettings settings;
    settings._cmpCountryCodes = UserConsentSettings::SplitCountryCodes("at, be");
    EXPECT_TRUE(settings.IsCmpRequiredForCountry("be"));
    // A region that could not be found comes out of the lookup as an empty string, and that must
    // not match an entry of the list.
    EXPECT_FALSE(settings.IsCmpRequiredForCountry(""));
    EXPECT_EQ(UserConsentSettings().CmpCountryCodes().size(), 34u);
    EXPECT_EQ(UserConsentSettings().GdprRegionCountryCodes().size(), 33u);
    EXPECT_FALSE(UserConsentSettings().IsCountryInGdprRegion("br"));
}

TEST(UserConsentSettingsCountries, AFailedDownloadFallsBackToYesterdaysCachedList) {
    ConsentRig rig;
    Engine::Testing::TempDirectory dir{"bowfolk-countries"};
    rig.prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
    rig.prefs->SetString(UserConsentSettings::CountryCodesKey, "pl, cz");
    rig.prefs->SetString(UserConsentSettings::CountryCodesDateKey, "2024-12-31");
    rig.answers.byUrl[rig.settings->UrlCmpCountriesList] = Platform::HttpGetResult{false, 0, "", "timed out"};
    Engine::LogCapture log;
    Engine::Task<void> update = UserConsentSettings::UpdateCountries(rig.settings, rig.Environment());
    rig.Play(2);
    ASSERT_TRUE(update.IsCompleted());
    EXPECT_EQ(rig.answers.asked.size(), 1u) << "yesterday's list is downloaded again";
    // The cached date is too old to spare the request, but the list itself is still used once that
    // request has failed.
    EXPECT_EQ(rig.settings->CmpCountryCodes(), (std::vector<std::string>{"pl", "cz"}));
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Info, "Failed to download CMP countries list: timed out"));
}

// Today's cached region and country list answer without a request, except in a development
// build, which always asks the network and stores the fresh answers.
TEST(RegionCode, DevelopmentBuildsBypassTodaysCachesAndStoreWhatTheNetworkSays) {
    for (const bool bypass : {false, true}) {
        SCOPED_TRACE(bypass ? "development build" : "release build");
        ConsentRig rig;
        Engine::Testing::TempDirectory dir{"bowfolk-bypass"};
        rig.prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
        ConsentEnvironment environment = rig.Environment();
        environment.bypassDailyCaches = bypass;
        // The caches and the network hold different values, so the results show which of the two
        // answered.
        rig.prefs->SetString(RegionCode::PrefKey, "it");
        rig.prefs->SetString(RegionCode::DateKey, environment.LocalDate());
        rig.prefs->SetString(UserConsentSettings::CountryCodesKey, "pl,cz");
        rig.prefs->SetString(UserConsentSettings::CountryCodesDateKey, environment.LocalDate());
        rig.answers.byUrl[rig.settings->GeoIpUrl] = Answers::Body(R"({"country_code":"de"})");
        rig.answers.byUrl[rig.settings->UrlCmpCountriesList] = Answers::Body("de,at");

        // Both tasks are started before a frame is played, so they are under way together on the
        // same store. The loop ends when both are done or after 60 frames.
        Engine::Task<std::string> region = RegionCode::Get(rig.settings, environment);
        Engine::Task<void> countries = UserConsentSettings::UpdateCountries(rig.settings, environment);
        for (int i = 0; i < 60 && !(region.IsCompleted() && countries.IsCompleted()); ++i) rig.Play(1);
        ASSERT_TRUE(region.IsCompleted() && countries.IsCompleted());
        // One request for the region and one for the countries, or none when both caches carry
        // today's date.
        EXPECT_EQ(rig.answers.asked.size(), bypass ? 2u : 0u);
        EXPECT_EQ(region.Result(), bypass ? "de" : "it");
        EXPECT_EQ(rig.prefs->GetString(RegionCode::PrefKey), bypass ? "de" : "it");
        EXPECT_EQ(rig.settings->CmpCountryCodes(),
                  bypass ? (std::vector<std::string>{"de", "at"}) : (std::vector<std::string>{"pl", "cz"}));
        EXPECT_EQ(rig.prefs->GetString(UserConsentSettings::CountryCodesKey), bypass ? "de,at" : "pl,cz");
    }
}

}  // namespace
}  // namespace UCM::RegionUtility::Runtime
