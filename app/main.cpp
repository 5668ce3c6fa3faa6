// The bowfolk executable: reads the command line, starts the engine and runs frames.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/battle_trace.h"
#include "app/frame_times.h"
#include "app/show_screen_step.h"
#include "app/startup_landing.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/datetime/date_time.h"
#include "engine/datetime/time_zone.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/window/windowed_run.h"
#include "framework/boot/startup_observer.h"
#include "game/game_session.h"

namespace {

// A start-up that has not completed after a minute of frames is stuck, and so is one that has
// not landed anywhere a minute after it completed.
constexpr int kStartupFrameLimit = 3600;

struct CommandLine {
    bool headless = false;
    bool offline = false;
    bool online = false;
    int frames = -1;
    std::string dataDir;
    std::string assets = BOWFOLK_ASSET_DIR;
    std::string logLevel = "info";
    std::string seed;
    std::string screenshot;
    std::string script;
    std::string frameTimes;
    int32_t notificationIntent = -1;
    std::string startUtc;
    int utcOffsetMinutes = 0;
};

// The largest distance of a device's time zone from UTC, in minutes (UTC-12 to UTC+14).
constexpr int kMinZoneMinutes = -12 * 60;
constexpr int kMaxZoneMinutes = 14 * 60;

}  // namespace

int main(int argc, char** argv) {
    CommandLine cmd;
    CLI::App cli{"Bowfolk: a castle-archery game"};
    cli.add_flag("--headless", cmd.headless, "Run without a window");
    cli.add_flag("--offline", cmd.offline, "Run as if the device had no network");
    cli.add_flag("--online", cmd.online, "Let a headless run use the network (time servers, remote config)");
    // The range in words: CLI11's own number checks print the largest double in full.
    cli.add_option("--frames", cmd.frames, "Run this many frames, then quit")
        ->check(CLI::Validator(
            [](std::string& text) {
                int value = 0;
                const char* end = text.data() + text.size();
                const auto [at, error] = std::from_chars(text.data(), end, value);
                return error == std::errc() && at == end && value >= 0
                           ? std::string()
                           : "the number of frames must be a whole number from 0 to 2147483647, not " + text;
            },
            "FRAMES"));
    cli.add_option("--data-dir", cmd.dataDir, "Directory for saves, preferences and logs");
    cli.add_option("--assets", cmd.assets, "Directory of the game's assets");
    cli.add_option("--seed", cmd.seed, "Seed of the shared random generator (0 to 18446744073709551615)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return Engine::Random::ParseSeed(text) ? std::string()
                                                       : "the seed must be a whole number from 0 to "
                                                         "18446744073709551615, not " +
                                                             text;
            },
            "UINT64"));
    cli.add_option("--screenshot", cmd.screenshot,
                   "Draw --frames frames (120 by default), write the last one to this PNG file and quit");
    cli.add_option("--log-level", cmd.logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    cli.add_option("--script", cmd.script,
                   "Play the steps of this JSON script, then quit (exit status 1 when a step fails)");
    cli.add_option("--frame-times", cmd.frameTimes,
                   "Write one JSON line per frame to this file: its number, game time, wall time and scene");
    cli.add_option("--notification-intent", cmd.notificationIntent,
                   "Start as if opened from the local notification with this id")
        ->check(CLI::NonNegativeNumber);
    // A headless run's device clock: today's date in UTC unless told otherwise, so a run about
    // days and hours (the calendar, the reminders) can be played at a chosen moment and zone.
    cli.add_option("--start-utc", cmd.startUtc,
                   "Headless: the device clock's UTC time at start, as 2026-03-07T12:00:00Z")
        ->check(CLI::Validator(
            [](std::string& text) {
                return Engine::DateTime::ParseIso(text, Engine::TimeZone::Utc())
                           ? std::string()
                           : "the start time must read as an ISO date and time, not " + text;
            },
            "ISO-8601"));
    cli.add_option("--utc-offset-minutes", cmd.utcOffsetMinutes,
                   "Headless: the device's time zone, in minutes east of UTC")
        ->check(CLI::Range(kMinZoneMinutes, kMaxZoneMinutes));
    CLI11_PARSE(cli, argc, argv);

    // A script is read before anything starts: a broken one is one line and no run. Its log
    // capture starts with it, so "expect log" sees the start-up's lines too.
    std::unique_ptr<Bowfolk::GameSession> session;
    std::optional<Engine::PlayScript> script;
    std::shared_ptr<Engine::LogCapture> scriptLog;
    if (!cmd.script.empty()) {
        const Engine::CustomStepKinds steps{{"showScreen", Bowfolk::App::ShowScreenStep([&session] {
                                                 return session ? &session->world() : nullptr;
                                             })}};
        std::string error;
        script = Engine::PlayScript::Load(cmd.script, error, steps);
        if (!script) {
            Engine::Log::Error("[Script] {}", error);
            return 1;
        }
        scriptLog = std::make_shared<Engine::LogCapture>();
    }
    // Pictures need a GL context: a script that takes them draws offscreen as --screenshot does.
    const bool draws = !cmd.screenshot.empty() || (script && script->HasScreenshot());

    Bowfolk::GameSessionOptions options;
    // A window plays on the real clock; a screenshot run keeps the headless clock, so its picture
    // is the same every time, and draws offscreen when there is no display.
    options.runtime.headless = cmd.headless || draws;
    options.runtime.dataDirOverride = cmd.dataDir;
    options.runtime.assetsDir = cmd.assets;
    if (!cmd.startUtc.empty())
        options.runtime.virtualStartUtcTicks =
            Engine::DateTime::ParseIso(cmd.startUtc, Engine::TimeZone::Utc())
                ->ToUniversalTime(Engine::TimeZone::Utc())
                .Ticks();
    options.runtime.virtualZoneOffsetSeconds = int64_t{cmd.utcOffsetMinutes} * 60;
    if (!cmd.seed.empty()) options.runtime.seed = Engine::Random::ParseSeed(cmd.seed);
    Engine::Log::ParseLevel(cmd.logLevel, options.runtime.logLevel);
    options.offline = cmd.offline;
    options.online = cmd.online;
    options.notificationIntent = cmd.notificationIntent;

    session = Bowfolk::GameSession::Start(std::move(options));
    if (!session) return 1;
    Engine::World& world = session->world();

    // Every battle signal of the run lands in the battle trace.
    Bowfolk::App::BattleTrace battleTrace(world,
                                          session->runtime().dataDirectory().PathOf("trace/battle.jsonl"));
    Engine::Connection watchBattle = session->projectCreated().Subscribe(
        [&battleTrace](Engine::DiContainer& container) { battleTrace.Watch(container); });
    if (Engine::DiContainer* project = session->project()) battleTrace.Attach(*project);
    // Each frame's wall time, for the benchmarks that look for the frames a player feels.
    std::unique_ptr<Bowfolk::App::FrameTimes> frameTimes;
    if (!cmd.frameTimes.empty())
        frameTimes = std::make_unique<Bowfolk::App::FrameTimes>(world, cmd.frameTimes);
    // Where start-up leaves the player, for the headless run that ends there.
    Bowfolk::App::StartupLanding landing(world);
    Engine::Connection watchLanding = session->projectCreated().Subscribe(
        [&landing](Engine::DiContainer& container) { landing.Watch(container); });
    if (Engine::DiContainer* project = session->project()) landing.Attach(*project);

    // The script plays from frame hooks, so the window's run and the headless loop both carry it.
    // Without --frames it ends the run; with them a failure still does.
    std::unique_ptr<Engine::ScriptedPlay> play;
    Engine::Connection watchProject;
    if (script) {
        Engine::ScriptedPlayOptions playOptions;
        playOptions.log = scriptLog;
        playOptions.quitWhenPassed = cmd.frames < 0;
        playOptions.quitWhenFailed = true;
        playOptions.prefs = &session->runtime().prefs();
        play = std::make_unique<Engine::ScriptedPlay>(world, std::move(*script), std::move(playOptions));
        watchProject = session->projectCreated().Subscribe(
            [&play](Engine::DiContainer& container) { play->WatchSignals(container.signalBus()); });
        if (Engine::DiContainer* project = session->project()) play->WatchSignals(project->signalBus());
    }

    int exitCode = 0;
    bool played = false;
    if (!cmd.headless || draws) {
        Engine::WindowOptions window;
        window.screenshot = cmd.screenshot;
        window.visible = !cmd.headless && cmd.screenshot.empty();
        // Headless, a script's pictures are all that is drawn: its screenshot steps ask for their
        // frames, and the frames between them are played undrawn.
        window.drawOnRequest = cmd.headless && play != nullptr;
        window.frames = play || cmd.screenshot.empty() || cmd.frames >= 0 ? cmd.frames : 120;
        exitCode = Engine::RunWindowed(world, window);
        played = exitCode != Engine::WindowedRunResult::kNoWindow;
        if (!played) {
            Engine::Log::Warning("[App] No window could be opened; the run goes on headless");
            exitCode = 0;
        }
    }
    if (played) {
        // The window ran the frames.
    } else if (play) {
        for (int i = 0; (cmd.frames < 0 || i < cmd.frames) && !world.time().quitRequested(); ++i)
            world.Frame();
    } else if (cmd.frames >= 0) {
        for (int i = 0; i < cmd.frames && !world.time().quitRequested(); ++i) world.Frame();
    } else {
        // Without frames or a script to play, a headless run ends where start-up leaves the player
        // (the battle, the menu, the islands map or the update prompt, which holds the start-up
        // sequence itself), says where, and plays a frame to settle.
        Engine::Runtime& runtime = session->runtime();
        const auto landedOrFailed = [&] { return landing.landed() || runtime.sceneLoadFailed(); };
        world.RunUntil([&] { return landedOrFailed() || session->startup().completed(); },
                       kStartupFrameLimit);
        if (session->startup().completed()) world.RunUntil(landedOrFailed, kStartupFrameLimit);
        if (landing.landed() && !runtime.sceneLoadFailed()) {
            std::printf("[App] Start-up ended on %s at frame %lld\n", landing.where().c_str(),
                        static_cast<long long>(landing.frame()));
            world.Frame();
        } else if (!session->startup().completed() || runtime.sceneLoadFailed()) {
            Engine::Log::Error("[App] The start-up sequence did not complete: {}",
                               session->startup().Summary());
            exitCode = 1;
        } else {
            Engine::Log::Error(
                "[App] The start-up sequence completed, but neither a battle, the menu nor the islands map "
                "came up within {} frames",
                kStartupFrameLimit);
            exitCode = 1;
        }
    }
    if (play && !play->ended())
        play->End(fmt::format("the run ended after {} frames", world.time().frameCount()));
    std::printf("Bowfolk %s run: %s; %s\n", played ? "windowed" : "headless", session->Summary().c_str(),
                battleTrace.Outcome().c_str());
    if (play) {
        if (!play->passed()) exitCode = 1;
        std::printf("[Script] %s\n", play->Summary().c_str());
    }
    session->Shutdown();
    return exitCode;
}
