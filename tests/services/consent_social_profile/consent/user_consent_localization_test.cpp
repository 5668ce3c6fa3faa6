/*
 * Checks which text record a device's language and region select, and how the texts of that record
 * come out. Prepare takes the choice from a Device, SetLanguage takes it from a code, and the
 * getters then read the record that was chosen. Most tests run on a table of four records built by
 * Texts, where the header tells the records apart. The tests of special languages fill a single
 * record directly, and the last test reads the shipped asset under the relative path "data", so it
 * depends on the directory the tests run in.
 */
#include "services/consent_social_profile/consent/user_consent_localization.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "platform/device/i_device_language.h"
#include "services/consent_social_profile/consent/gdpr_window_controller.h"
#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {
namespace {

struct Device final : Platform::IDeviceLanguage {
    std::string language, region;
    Device(std::string l, std::string r) : language(std::move(l)), region(std::move(r)) {}
    std::string Language() const override { return language; }
    std::string Region() const override { return region; }
};

// Apart from code and header the records are identical, so a test recognises the chosen record by
// its header. The shared texts each carry one thing to handle: a known and an unknown placeholder,
// outer blanks with a line end, and a button text long enough to break.
UserConsentLanguage Record(std::string iso, std::string header) {
    UserConsentLanguage record;
    record.languageIso = std::move(iso);
    record.GDPRHeader = std::move(header);
    record.GDPRDescription = "Hello <companyname>, <unknown> stays";
    record.GDPRAcceptButton = "  OK \n";
    record.GDPRTermsButton = "Terms of the service here";  // 25 characters, several blanks
    record.GDPRPrivacyButton = "Privacy";
    return record;
}

UserConsentLocalization Texts() {
    UserConsentLocalization texts;
    // The order matters: de-DE stands before de-CH, so a German region without a record of its own
    // lands on "Deutsch". Swapping the two would change the results for de-AT below.
    texts.localizations = {Record("en-US", "English"), Record("de-DE", "Deutsch"), Record("de-CH", "Schweiz"),
                           Record("pt-BR", "Brasil")};
    return texts;
}

TEST(UserConsentLocalizationTest, TheDeviceLanguagePicksItsRecordThenItsBaseLanguageThenEnglish) {
    struct {
        const char* language;
        const char* region;
        const char* header;
        bool error;
    } const cases[] = {
        {"de", "CH", "Schweiz", false},  // exact, whatever the case
        {"DE", "at", "Deutsch", false},  // no de-AT: the first German record
        {"pt", "", "Brasil", false},     // a language without a region
        {"fr", "FR", "English", true},   // no French at all
        {"", "", "English", true},
    };
    for (const auto& c : cases) {
        // A new capture and a new table for each case keep the error count and the chosen language
        // from carrying over.
        Engine::LogCapture log;
        UserConsentLocalization texts = Texts();
        texts.Prepare(Device(c.language, c.region));
        EXPECT_EQ(texts.GetGDPRHeaderLocalized(false), c.header) << c.language << "-" << c.region;
        // Falling back to another region of the same language is silent; only the fall to English
        // logs an error, and just one.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.error ? 1u : 0u) << c.language << "-" << c.region;
    }
}

TEST(UserConsentLocalizationTest, OnlyLanguageAndCountryOfALongerCodeCount) {
    Engine::LogCapture log;
    UserConsentLocalization texts = Texts();
    // Language and region join to de-CH-x. The third part is dropped and the rest lowered, which
    // gives the de-ch in the log, and that still finds the de-CH record.
    texts.Prepare(Device("de", "CH-x"));
    EXPECT_EQ(texts.GetGDPRHeaderLocalized(false), "Schweiz");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Ombrel User Consent Manager] Lang ISO de-ch"));
}

TEST(UserConsentLocalizationTest, SetLanguageSwitchesAndAnUnknownOneChangesNothing) {
    Engine::LogCapture log;
    UserConsentLocalization texts = Texts();
    texts.Prepare(Device("en", "US"));
    EXPECT_TRUE(texts.SetLanguage("de-AT"));
    // The code reported is that of the record found, not the one asked for.
    EXPECT_EQ(texts.GetCurrentLanguage(), "de-DE");
    // Unlike Prepare, SetLanguage has no fall to English: it returns false and the German record
    // stays current.
    EXPECT_FALSE(texts.SetLanguage("xx"));
    EXPECT_EQ(texts.GetCurrentLanguage(), "de-DE");
}

TEST(UserConsentLocalizationTest, TextsAreTrimmedAndOnlyTheCompanyPlaceholderIsFilled) {
    UserConsentLocalization texts = Texts();
    texts.Prepare(Device("en", "US"));
    EXPECT_EQ(texts.GetGDPRDescriptionLocalized("Bowfolk", false), "Hello Bowfolk, <unknown> stays");
    EXPECT_EQ(texts.GetAcceptText(false), "OK");
    // A long button text breaks at its last blank; the window puts it on one line again.
    EXPECT_EQ(texts.GetGDPRTermsButtonTextLocalized(false), "Terms of the service\nhere");
    EXPECT_EQ(GDPRWindowController::ToOneLine(texts.GetGDPRTermsButtonTextLocalized(false)),
              "Terms of the service here");
    // A short text without a blank comes back unchanged.
    EXPECT_EQ(texts.GetGDPRPrivacyButtonTextLocalized(false), "Privacy");
}

// Unlike the device lookup, these tests heed case, so "AR" is not Arabic. Hebrew is known by
// iw-IL, and "he" does not count.
TEST(UserConsentLanguageTest, SpecialLanguagesAreTestedByTheirExactCode) {
    struct {
        const char* iso;
        bool arabic, hebrew, hindi, thai;
    } const cases[] = {
        {"ar", true, false, false, false},  {"iw-IL", false, true, false, false},
        {"hi", false, false, true, false},  {"th", false, false, false, true},
        {"AR", false, false, false, false}, {"he", false, false, false, false},
    };
    for (const auto& c : cases) {
        UserConsentLanguage record;
        record.languageIso = c.iso;
        EXPECT_EQ(record.IsArabic(), c.arabic) << c.iso;
        EXPECT_EQ(record.IsHebrew(), c.hebrew) << c.iso;
        EXPECT_EQ(record.IsHindi(), c.hindi) << c.iso;
        EXPECT_EQ(record.IsThai(), c.thai) << c.iso;
        EXPECT_EQ(record.GoesOverflow(), c.arabic || c.hebrew) << c.iso;
    }
}

TEST(UserConsentLanguageTest, TheArabicDescriptionIsCutAtTheCompanyNameAndReadsTopToBottom) {
    UserConsentLanguage record;
    record.languageIso = "ar";
    // "beh beh <company> dal", one line in reading order.
    record.GDPRDescription = Utf8Text::Encode(U"\u0628\u0628 <companyname> \u062F");
    // Drawn: dal, blank, the name, blank, the joined behs; cut before the blank ahead of the name,
    // the piece drawn right (read first) goes on top.
    EXPECT_EQ(Utf8Text::Decode(record.Description("Bow", false)), U" Bow \uFE90\uFE91\n\uFEA9\n");
}

TEST(UserConsentLanguageTest, TheHebrewDescriptionIsTheBuiltInTextWithTheConfiguredName) {
    UserConsentLanguage record;
    record.languageIso = "iw-IL";
    record.GDPRDescription = "ignored";
    const std::string text = record.Description("Bowfolk", false);
    EXPECT_NE(text.find("Bowfolk"), std::string::npos);
    EXPECT_EQ(text.find("Ombrel"), std::string::npos);
    EXPECT_EQ(text.find("ignored"), std::string::npos);
}

// The shipped texts: every language the window knows has all five texts, and each description
// names the company.
TEST(UserConsentLocalizationTest, TheShippedTextsAreCompleteForEveryLanguage) {
    Engine::LogCapture log;
    Engine::AssetStore store(std::filesystem::path("data"));
    const Engine::JsonAsset asset = store.ReadJson(UserConsentLocalization::kAssetName);
    ASSERT_TRUE(asset) << asset.error;
    UserConsentLocalization texts;
    // ReadJsonText takes text, so the parsed document is written out again before it is read into
    // the table.
    ASSERT_TRUE(Engine::ReadJsonText(asset.document->dump(), texts));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    for (const char* iso : {"en-US", "de-DE", "ar", "iw-IL", "hi", "th"}) {
        ASSERT_TRUE(texts.SetLanguage(iso)) << iso;
        // SetLanguage also returns true when it only finds the base language, so the code is
        // compared as well; otherwise another English record could hide a lost en-US.
        EXPECT_EQ(texts.GetCurrentLanguage(), iso);
    }
    for (const UserConsentLanguage& record : texts.localizations) {
        for (const std::string* text : {&record.GDPRHeader, &record.GDPRAcceptButton, &record.GDPRTermsButton,
                                        &record.GDPRPrivacyButton})
            EXPECT_FALSE(text->empty()) << record.languageIso;
        // Finding the placeholder also proves that the description is not empty, which is why it
        // is left out of the loop above.
        EXPECT_NE(record.GDPRDescription.find("<companyname>"), std::string::npos) << record.languageIso;
    }
}

}  // namespace
}  // namespace UCM
