// The terms and privacy window drawn offscreen by the built game in the phone's language: Latin,
// Arabic shaped and laid right to left, Thai in its own font and Hindi shaped in its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;

struct TermsCase {
    const char* language;
    const char* picture;
    const char* acceptPath;
    const char* accept;  // the label as drawn, left to right
};

TEST(ConsentTermsWindowTest, TheWindowDrawsInThePhonesLanguage) {
    const TermsCase cases[] = {
        {"en", "terms_en.png", "GDPRWindow/Window/Panel/AcceptButton/Label", "Accept"},
        // Meem, waw, alef, feh, qaf joined where they join, drawn from the right.
        {"ar", "terms_ar.png", "GDPRWindow/Window/Panel/AcceptButton/Label",
         "\xEF\xBB\x96\xEF\xBB\x93\xEF\xBA\x8D\xEF\xBB\xAE\xEF\xBB\xA3"},
        {"th", "terms_th.png", "GDPRWindow/Window/Panel/AcceptButton/Label",
         "\xE0\xB8\xA2\xE0\xB8\xAD\xE0\xB8\xA1\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A"},
        // Unicode Hindi, shaped when drawn: no legacy font is named.
        {"hi", "terms_hi.png", "GDPRWindow/Window/Panel/AcceptButton/Label",
         "\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xB5\xE0\xA5\x80\xE0\xA4\x95\xE0\xA4\xBE\xE0\xA4\xB0 "
         "\xE0\xA4\x95\xE0\xA4\xB0\xE0\xA5\x87\xE0\xA4\x82"},
    };
    for (const TermsCase& c : cases) {
        SCOPED_TRACE(c.language);
        Engine::Testing::TempDirectory data{"bowfolk-terms-data"};
        Engine::Testing::TempDirectory pictures{"bowfolk-terms-pictures"};
        std::ofstream(data.path() / "device.json") << nlohmann::json{{"language", c.language}}.dump();
        const nlohmann::json steps = nlohmann::json::array({
            {{"step", "wait"}, {"signal", "LevelStarted"}},
            {{"step", "wait"}, {"object", "ScreenCanvas/Screens/UIGameScreen"}, {"active", true}},
            {{"step", "showScreen"}, {"screen", "GDPRWindow"}},
            {{"step", "wait"}, {"object", "GDPRWindow"}, {"active", true}},
            {{"step", "wait"}, {"frames", 5}},
            {{"step", "expect"}, {"path", c.acceptPath}, {"text", c.accept}},
            {{"step", "screenshot"}, {"file", c.picture}},
        });
        const std::filesystem::path script = pictures.path() / "terms.json";
        std::ofstream(script) << nlohmann::json{{"timeout", 30}, {"steps", steps}}.dump(2);
        const GameRun run = PlayIn(data.path(), "--script '" + script.string() + "'", pictures.path());
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
        EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(pictures.path() / c.picture));
        // Every text of the window has the glyphs of its font.
        EXPECT_FALSE(run.Has("[Fonts] No font named")) << run.output;
        if (const char* keep = std::getenv("BOWFOLK_KEEP_PICTURES"))
            std::filesystem::copy_file(pictures.path() / c.picture, std::filesystem::path(keep) / c.picture,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
