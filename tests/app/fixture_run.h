#pragma once
// The prologue the end-to-end runs of the built game share: a player's fixture copied into a fresh
// data directory, its preferences read, one of the shipped scripts played on it, and the next start
// that loads what the run saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/game_run.h"
#include "tests/engine/io/temp_directory.h"

namespace AppTestSupport {

// A run of one of the shipped scripts (a path under the source tree).
struct ScriptRun : GameRun {
    std::string script;
};

// A fresh data directory holding a copy of tests/fixtures/<fixture>, removed with the run.
class FixtureRun {
public:
    explicit FixtureRun(const std::string& fixture);

    const std::filesystem::path& data() const { return dir_.path(); }
    // The data directory's preferences (a discarded value when missing or broken).
    nlohmann::json Prefs() const;
    // An int preference, or -1 when it is not there.
    int Pref(const std::string& key) const;

    // Plays the script (a path under the source tree) on the data directory; with a picture name its
    // last frame is written to that file of the data directory. The game starts in `from`, away from
    // the source tree unless a test says otherwise, so nothing it writes lands there.
    ScriptRun Play(const std::string& script, const std::string& picture = "",
                   const std::filesystem::path& from = std::filesystem::temp_directory_path()) const;
    // The next start, 60 frames: the development build writes what it loaded as
    // savefile.loaded.json, so the old copy is removed first.
    GameRun NextStart(const std::filesystem::path& from = std::filesystem::temp_directory_path()) const;
    // What the last start loaded (a discarded value when it wrote nothing).
    nlohmann::json LoadedSave() const;

private:
    Engine::Testing::TempDirectory dir_;
};

// The run ended well and its whole script passed: the exit status is 0, the script has steps, and
// the run's summary line counts every one of them passed. A failure shows what the run printed.
::testing::AssertionResult PlayedEveryStep(const ScriptRun& run);

// A copy in `dir` of a script (a path under the source tree) without its screenshot steps, for runs
// that draw nothing.
std::string WithoutScreenshots(const std::string& script, const std::filesystem::path& dir);

// A purchase replayed through the built game on a copy of a player's fixture: the preferences the
// fixture starts with and the ones the payment leaves, a line the replay prints, and values the next
// start loads from the save, each named by its JSON pointer ("/Ads/NoAdsBought").
struct PurchaseReplay {
    std::string fixture;
    std::string script;
    std::string picture;
    std::string line;
    std::vector<std::pair<std::string, int>> prefsBefore;
    std::vector<std::pair<std::string, int>> prefsAfter;
    std::vector<std::pair<std::string, nlohmann::json>> loaded;
};

// Plays the replay from `from` and checks all of it: every step passed with no error line, the
// payment is in the preferences, the next start loads the save's values and pays nothing again,
// and the last frame is a picture of the headless window (skipped where no window can open).
void CheckPurchaseReplay(const PurchaseReplay& replay, const std::filesystem::path& from);

}  // namespace AppTestSupport
