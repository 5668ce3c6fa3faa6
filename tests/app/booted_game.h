#pragma once
// The real game started in-process the way the executable starts it, for end-to-end tests that
// need the battle's objects: a fresh data directory, the repository's data/ folder, the program's
// registration, the battle trace, headless on the fixed 1/60 s frame (optionally drawn offscreen,
// as --screenshot draws).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/connection.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace Engine {
class DiContainer;
class GlBackend;
class World;
}  // namespace Engine
namespace Bowfolk {
class AIController;
class GameSession;
class Level;
class PlayerController;
class BattleTrace;
}  // namespace Bowfolk

namespace AppTestSupport {

struct BootOptions {
    uint64_t seed = 1;
    // Draw every frame offscreen (SDL_VIDEODRIVER=offscreen), so pictures can be read back.
    bool draws = false;
    // Integer preferences written to prefs.json before the boot (for example "G_CurrentLevel"),
    // so a test starts at a later level the way a returning player does.
    std::vector<std::pair<std::string, int>> prefs;
    // The remote configuration the device fetched (remote-config.json), when not empty.
    std::string remoteConfig{};
};

// One run of the whole game booted in-process; frames are played only by the test.
class BootedGame {
public:
    explicit BootedGame(BootOptions options = {});
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // False when the session could not start (the reason is in the log).
    bool started() const { return session_ != nullptr; }
    // Frames until the first level's battle has given the player the first turn (its first
    // TurnBegin), at most maxFrames; false when it did not come.
    bool RunUntilPlayersFirstTurn(int maxFrames = 3600);

    // One frame, with the window's events first when drawing.
    void Frame();
    // Frames until `done` holds (checked before each frame), at most maxFrames; true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Frames until `seconds` of game time have passed.
    void RunFor(double seconds);
    // Game time in seconds.
    double Now() const;
    // Closes every popup the menu's arrival opens (the offer, the daily rewards, announcements, the
    // new skin, the hero cage...) as each comes, and plays until none has come for a second and a
    // half; how many there were. A returning player's menu visit may open several one after another
    // before the menu can be used.
    int CloseMenuPopups();
    // Frames until the main menu's Play button shows (at most maxFrames), then closes the popups
    // its arrival opens; false when the menu did not come.
    bool ReachMenu(int maxFrames = 1200);
    // ReachMenu, then Play, then frames until the player's first turn; false when a step failed.
    bool PlayFromMenu(int maxFrames = 1200);

    Engine::World& world();
    Bowfolk::GameSession& session() { return *session_; }
    Engine::DiContainer& project();
    // The container of the battle scene's context; null before the battle scene is up.
    Engine::DiContainer* battleScene();
    Bowfolk::Level* level();
    Bowfolk::PlayerController* player();
    Bowfolk::AIController* enemy();
    // The offscreen window's backend when drawing and a GL context could be made; else null.
    Engine::GlBackend* backend() const { return backend_.get(); }

    // The run's data directory, also the test's scratch folder (removed at the end).
    const std::filesystem::path& dataDir() const { return data_.path(); }
    // Every line of <data dir>/trace/battle.jsonl so far.
    std::vector<nlohmann::json> Trace() const;
    // The save document of <data dir>/save.dat as JSON; null when there is none yet, or while it
    // is being replaced (the next frame reads it whole).
    nlohmann::json SaveDocument();
    // Every log line since the boot began.
    const Engine::LogCapture& log() const { return log_; }
    std::string Summary() const;

private:
    Engine::Testing::TempDirectory data_;
    Engine::LogCapture log_;
    std::unique_ptr<Bowfolk::GameSession> session_;
    std::unique_ptr<Bowfolk::BattleTrace> trace_;
    std::unique_ptr<Engine::GlBackend> backend_;
    Engine::Connection watchProject_;
};

// The signal lines of a trace, in order, optionally only those from index `from` on.
std::vector<nlohmann::json> Lines(const std::vector<nlohmann::json>& trace, const std::string& signal,
                                  size_t from = 0);
// The index of the first line of the signal; trace.size() when there is none.
size_t IndexOf(const std::vector<nlohmann::json>& trace, const std::string& signal);

}  // namespace AppTestSupport
