// The consent flow at start-up as a player meets it, drawn by the built game: the terms window and
// the consent form on the first start, answered by the script; nothing asked on the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;

TEST(ConsentFirstStartTest, TheFirstStartAsksAndTheNextStartRemembers) {
    Engine::Testing::TempDirectory data{"bowfolk-consent-data"};
    AppTestSupport::CopyFixture("consent_ask", data.path());
    const std::filesystem::path script = std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/consent_first_start.json";
    const GameRun first = PlayIn(data.path(), "--consent ask --script '" + script.string() + "'", data.path());
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(first.Has(AppTestSupport::AllStepsPassed(script))) << first.output;
    EXPECT_FALSE(first.Has("[Main] Nobody answers in this run")) << "--consent ask leaves the answers to the script";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(data.path() / "consent_form.png"));
    const nlohmann::json prefs = AppTestSupport::ReadJson(data.path() / "prefs.json");
    EXPECT_EQ(AppTestSupport::PrefInt(prefs, "cons"), 1);
    if (const char* keep = std::getenv("BOWFOLK_KEEP_PICTURES"))
        for (const char* picture : {"consent_terms.png", "consent_form.png"})
            std::filesystem::copy_file(data.path() / picture, std::filesystem::path(keep) / picture,
                                       std::filesystem::copy_options::overwrite_existing);

    // The next start: the stored answers stand, so neither window opens.
    const nlohmann::json steps = nlohmann::json::array({
        {{"step", "wait"}, {"signal", "LevelStarted"}},
        {{"step", "expect"}, {"log", "[Ombrel User Consent Manager] Found GDPR consent, skip the step."}},
        {{"step", "expect"}, {"log", "[Ombrel User Consent Manager] CMP was shown once, so we'll skip showing cmp!"}},
        {{"step", "expect"}, {"log", "[Ombrel User Consent Manager] UCM flow finished!"}},
    });
    const std::filesystem::path again = data.path() / "again.json";
    std::ofstream(again) << nlohmann::json{{"timeout", 60}, {"steps", steps}}.dump(2);
    const GameRun second = PlayIn(data.path(), "--consent ask --script '" + again.string() + "'", data.path());
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(second.Has(AppTestSupport::AllStepsPassed(again))) << second.output;
    EXPECT_FALSE(second.Has("GDPR window is shown!")) << second.output;
    EXPECT_FALSE(second.Has("[ConsentSdkStandIn]")) << "no form asked";
}

// A run nobody watches answers for the player, with one warning, and the game goes on.
TEST(ConsentFirstStartTest, AHeadlessRunAnswersTheWindowsItselfWithOneWarning) {
    Engine::Testing::TempDirectory data{"bowfolk-consent-unattended"};
    std::ofstream(data.path() / "consent.json") << R"({"formAnswer": "ask"})";
    const GameRun run = PlayIn(data.path(), "--frames 400");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("[Main] Nobody answers in this run")) << run.output;
    EXPECT_TRUE(run.Has("[Ombrel User Consent Manager] UCM flow finished!")) << run.output;
    const nlohmann::json prefs = AppTestSupport::ReadJson(data.path() / "prefs.json");
    EXPECT_EQ(AppTestSupport::PrefInt(prefs, "cons"), 1);
}

}  // namespace

namespace {

// The settings popup's terms button opens the terms window again, whose links go to the device.
TEST(ConsentFirstStartTest, TheSettingsTermsButtonOpensTheTermsLinkThroughTheDevice) {
    const AppTestSupport::FixtureRun game("menu");
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/consent_settings_links.json", "", game.data());
    EXPECT_TRUE(AppTestSupport::PlayedEveryStep(run));
    bool https = false;
    for (const nlohmann::json& line : AppTestSupport::ReadJsonLines(game.data() / "trace/url_opener.jsonl"))
        https = https || line.dump().find("\"https://example.com/bowfolk/terms\"") != std::string::npos;
    EXPECT_TRUE(https);
}

// The settings popup's own link buttons: each hands its https address to the device once, and
// the popup stays.
TEST(ConsentFirstStartTest, TheSettingsLinkButtonsOpenThePrivacyPolicyAndTheTermsOfUse) {
    const AppTestSupport::FixtureRun game("menu");
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/settings_links.json", "", game.data());
    EXPECT_TRUE(AppTestSupport::PlayedEveryStep(run));
    std::vector<std::string> opened;
    for (const nlohmann::json& line : AppTestSupport::ReadJsonLines(game.data() / "trace/url_opener.jsonl")) {
        const std::string text = line.dump();
        for (const char* url : {"https://example.com/bowfolk/privacy", "https://example.com/bowfolk/terms"})
            if (text.find(std::string("\"") + url + "\"") != std::string::npos) opened.push_back(url);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/bowfolk/privacy", "https://example.com/bowfolk/terms"}));
}

}  // namespace
