/*
 * Runs the built game on a private copy of a player's data and checks what each run leaves there.
 * The starts made through one FixtureRun share its directory, so a later start continues from what
 * an earlier one saved. CheckPurchaseReplay ties the pieces together: preferences before, the
 * scripted run, preferences after, then another start and the save it loaded.
 */
#include "tests/app/fixture_run.h"

#include <algorithm>
#include <fstream>

#include "tests/app/product_run.h"

namespace AppTestSupport {

namespace {

// An absolute path comes out unchanged, because joining paths drops the left side then; a copy
// made by WithoutScreenshots in an absolute directory can therefore be played too.
std::filesystem::path FromSource(const std::string& path) {
    return std::filesystem::path(BOWFOLK_SOURCE_DIR) / path;
}

}  // namespace

FixtureRun::FixtureRun(const std::string& fixture) {
    CopyFixture(fixture, dir_.path());
}

// The file is read again on each call, so the answer follows the latest run.
nlohmann::json FixtureRun::Prefs() const {
    return ReadJson(data() / "prefs.json");
}

int FixtureRun::Pref(const std::string& key) const {
    return PrefInt(Prefs(), key);
}

ScriptRun FixtureRun::Play(const std::string& script, const std::string& picture,
                           const std::filesystem::path& from) const {
    std::string arguments = "--script '" + FromSource(script).string() + "'";
    if (!picture.empty()) arguments += " --screenshot '" + (data() / picture).string() + "'";
    // The first value fills the GameRun base. The script path is kept as given, since
    // PlayedEveryStep resolves it again.
    ScriptRun run{PlayIn(data(), arguments, from), script};
    return run;
}

GameRun FixtureRun::NextStart(const std::filesystem::path& from) const {
    // The qualified name is needed: inside the class, plain NextStart would find this method.
    return AppTestSupport::NextStart(data(), from);
}

nlohmann::json FixtureRun::LoadedSave() const {
    return ReadJson(data() / "savefile.loaded.json");
}

::testing::AssertionResult PlayedEveryStep(const ScriptRun& run) {
    if (run.status != 0)
        return ::testing::AssertionFailure() << "exit status " << run.status << "\n" << run.output;
    const nlohmann::json document = ReadJson(FromSource(run.script));
    if (!document.is_object() || !document.contains("steps"))
        return ::testing::AssertionFailure() << run.script << " has no steps";
    // Counts top-level entries only, so an include or a repeat is one here. Ten entries expect
    // "[Script] 10 of 10 steps passed"; a log prefix before that text is allowed.
    const std::string steps = std::to_string(document["steps"].size());
    const std::string line = "[Script] " + steps + " of " + steps + " steps passed";
    if (!run.HasLine(line))
        return ::testing::AssertionFailure() << "no line \"" << line << "\"\n" << run.output;
    return ::testing::AssertionSuccess();
}

std::string WithoutScreenshots(const std::string& script, const std::filesystem::path& dir) {
    std::ifstream in(FromSource(script));
    nlohmann::json document = nlohmann::json::parse(in);
    // A script is its steps, or an object holding them.
    nlohmann::json& steps = document.is_array() ? document : document["steps"];
    // The reference edits the document in place, and the remaining steps keep their order.
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const nlohmann::json& s) { return s.value("step", "") == "screenshot"; }),
                steps.end());
    const std::filesystem::path copy = dir / "replay.json";
    // The unnamed stream closes at the end of this statement, so the copy is complete before its
    // path is returned.
    std::ofstream(copy) << document.dump(2);
    return copy.string();
}

void CheckPurchaseReplay(const PurchaseReplay& replay, const std::filesystem::path& from) {
    const FixtureRun game(replay.fixture);
    for (const auto& [key, value] : replay.prefsBefore) ASSERT_EQ(game.Pref(key), value) << key;
    const ScriptRun run = game.Play(replay.script, replay.picture, from);
    ASSERT_TRUE(PlayedEveryStep(run));
    EXPECT_TRUE(run.HasLine(replay.line)) << run.output;
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    for (const auto& [key, value] : replay.prefsAfter) EXPECT_EQ(game.Pref(key), value) << key;

    // The development build writes what the next start loaded as savefile.loaded.json.
    const GameRun next = game.NextStart(from);
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object()) << next.output;
    for (const auto& [pointer, value] : replay.loaded) {
        const nlohmann::json::json_pointer at(pointer);
        // Checked first because at() throws on a pointer that leads nowhere.
        ASSERT_TRUE(loaded.contains(at)) << pointer << " in " << loaded.dump(1);
        EXPECT_EQ(loaded.at(at), value) << pointer;
    }
    // Compared again after the second start: a balance that read 600 after the payment must still
    // read 600.
    for (const auto& [key, value] : replay.prefsAfter)
        EXPECT_EQ(game.Pref(key), value) << key << ": no second payment";

    // The skip comes last, so a machine without a window still checks the payment and the save.
    // The picture name must not be empty, or Play requests no screenshot.
    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    EXPECT_TRUE(IsHeadlessPicture(game.data() / replay.picture)) << run.output;
}

}  // namespace AppTestSupport
