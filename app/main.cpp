// The bowfolk executable: reads the command line, starts the engine and runs frames.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>

#include "app/battle_trace.h"
#include "app/command_line.h"
#include "app/expect_file_step.h"
#include "app/frame_times.h"
#include "app/show_screen_step.h"
#include "app/slingshot_trace.h"
#include "engine/core/heap_reserve.h"
#include "app/startup_landing.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/datetime/date_time.h"
#include "engine/datetime/time_zone.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/routines/worker_pool.h"
#include "engine/window/windowed_run.h"
#include "framework/boot/startup_observer.h"
#include "game/game_session.h"

namespace {

using Bowfolk::CommandLine;

// A start-up that has not completed after a minute of frames is stuck, and so is one that has
// not landed anywhere a minute after it completed.
constexpr int kStartupFrameLimit = 3600;

// The script of --script, read before anything starts: a broken one is one line and no run. Its
// log capture starts with it, so "expect log" sees the start-up's lines too. `session` is where
// its screen steps find the world once the game runs.
struct LoadedScript {
    bool broken = false;
    std::optional<Engine::PlayScript> script;
    std::shared_ptr<Engine::LogCapture> log;
};

LoadedScript LoadScript(const std::string& path, const std::unique_ptr<Bowfolk::GameSession>& session) {
    LoadedScript loaded;
    if (path.empty()) return loaded;
    const Engine::CustomStepKinds steps{
        {"showScreen", Bowfolk::ShowScreenStep([&session] { return session ? &session->world() : nullptr; })},
        {"expectFile", Bowfolk::ExpectFileStep([&session](std::string_view file) {
             if (!session) return std::filesystem::path(file);
             // A file is read as the game has committed it: the writes already queued land first.
             if (auto* workers = session->world().TryGetSystem<Engine::WorkerPool>()) workers->WaitIdle();
             return session->runtime().dataDirectory().PathOf(file);
         })}};
    std::string error;
    loaded.script = Engine::PlayScript::Load(path, error, steps);
    if (!loaded.script) {
        Engine::Log::Error("[Script] {}", error);
        loaded.broken = true;
        return loaded;
    }
    loaded.log = std::make_shared<Engine::LogCapture>();
    return loaded;
}

Bowfolk::GameSessionOptions SessionOptions(const CommandLine& cmd, bool draws) {
    Bowfolk::GameSessionOptions options;
    // A window plays on the real clock; a screenshot run keeps the headless clock, so its picture
    // is the same every time, and draws offscreen when there is no display.
    options.runtime.headless = cmd.headless || draws;
    options.runtime.dataDirOverride = cmd.dataDir;
    options.runtime.assetsDir = cmd.assets;
    // Save writes run beside the frames, as in a window: a frame never waits out their disk syncs.
    options.runtime.settleBackgroundJobs = false;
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
    options.profileBackend = cmd.profileBackend;
    options.timeServer = cmd.timeServer;
    options.askConsent = cmd.consent == "ask";
    return options;
}

// The watchers of a running session: every battle signal lands in the battle trace, each frame's
// wall time (with --frame-times) in its file for the benchmarks that look for the frames a player
// feels, and where start-up leaves the player is kept for the headless run that ends there.
struct Watchers {
    Bowfolk::BattleTrace battleTrace;
    Engine::Connection watchBattle;
    std::unique_ptr<Bowfolk::FrameTimes> frameTimes;
    std::optional<Bowfolk::StartupLanding> landing;
    Engine::Connection watchLanding;
    // The slingshot mode's signals, in their own trace.
    Bowfolk::SlingshotTrace slingshotTrace;
    Engine::Connection watchSlingshot;

    Watchers(Bowfolk::GameSession& session, const std::string& frameTimesFile)
        : battleTrace(session.world(), session.runtime().dataDirectory().PathOf("trace/battle.jsonl")),
          slingshotTrace(session.world(), session.runtime().dataDirectory().PathOf("trace/slingshot.jsonl")) {
        watchBattle = session.projectCreated().Subscribe(
            [this](Engine::DiContainer& container) { battleTrace.Watch(container); });
        if (Engine::DiContainer* project = session.project()) battleTrace.Attach(*project);
        if (!frameTimesFile.empty())
            frameTimes = std::make_unique<Bowfolk::FrameTimes>(session.world(), frameTimesFile);
        landing.emplace(session.world());
        watchLanding = session.projectCreated().Subscribe(
            [this](Engine::DiContainer& container) { landing->Watch(container); });
        if (Engine::DiContainer* project = session.project()) landing->Attach(*project);
        watchSlingshot = session.projectCreated().Subscribe(
            [this](Engine::DiContainer& container) { slingshotTrace.Watch(container); });
        if (Engine::DiContainer* project = session.project()) slingshotTrace.Attach(*project);
    }
};

// The script plays from frame hooks, so the window's run and the headless loop both carry it.
// Without --frames it ends the run; with them a failure still does.
struct ScriptRun {
    std::unique_ptr<Engine::ScriptedPlay> play;
    Engine::Connection watchProject;
};

void StartScript(ScriptRun& run, Bowfolk::GameSession& session, LoadedScript& loaded, int frames) {
    if (!loaded.script) return;
    Engine::ScriptedPlayOptions playOptions;
    playOptions.log = loaded.log;
    playOptions.quitWhenPassed = frames < 0;
    playOptions.quitWhenFailed = true;
    playOptions.prefs = &session.runtime().prefs();
    run.play = std::make_unique<Engine::ScriptedPlay>(session.world(), std::move(*loaded.script),
                                                      std::move(playOptions));
    Engine::ScriptedPlay* play = run.play.get();
    run.watchProject = session.projectCreated().Subscribe(
        [play](Engine::DiContainer& container) { play->WatchSignals(container.signalBus()); });
    if (Engine::DiContainer* project = session.project()) play->WatchSignals(project->signalBus());
}

// The windowed run (also a headless one that draws). Returns the exit code; `played` says whether
// a window ran the frames (without one the run goes on headless).
int RunWindow(Engine::World& world, const CommandLine& cmd, bool scripted, bool& played) {
    Engine::WindowOptions window;
    window.screenshot = cmd.screenshot;
    window.visible = !cmd.headless && cmd.screenshot.empty();
    // Headless, a script's pictures are all that is drawn: its screenshot steps ask for their
    // frames, and the frames between them are played undrawn.
    window.drawOnRequest = cmd.headless && scripted;
    window.frames = scripted || cmd.screenshot.empty() || cmd.frames >= 0 ? cmd.frames : 120;
    const int exitCode = Engine::RunWindowed(world, window);
    played = exitCode != Engine::WindowedRunResult::kNoWindow;
    if (played) return exitCode;
    Engine::Log::Warning("[App] No window could be opened; the run goes on headless");
    return 0;
}

// Without frames or a script to play, a headless run ends where start-up leaves the player (the
// battle, the menu, the islands map or the update prompt, which holds the start-up sequence
// itself), says where, and plays a frame to settle. Returns the exit code.
int RunToLanding(Bowfolk::GameSession& session, const Bowfolk::StartupLanding& landing) {
    Engine::World& world = session.world();
    Engine::Runtime& runtime = session.runtime();
    const auto landedOrFailed = [&] { return landing.landed() || runtime.sceneLoadFailed(); };
    world.RunUntil([&] { return landedOrFailed() || session.startup().completed(); }, kStartupFrameLimit);
    if (session.startup().completed()) world.RunUntil(landedOrFailed, kStartupFrameLimit);
    if (landing.landed() && !runtime.sceneLoadFailed()) {
        std::printf("[App] Start-up ended on %s at frame %lld\n", landing.where().c_str(),
                    static_cast<long long>(landing.frame()));
        world.Frame();
        return 0;
    }
    if (!session.startup().completed() || runtime.sceneLoadFailed()) {
        Engine::Log::Error("[App] The start-up sequence did not complete: {}", session.startup().Summary());
        return 1;
    }
    Engine::Log::Error(
        "[App] The start-up sequence completed, but neither a battle, the menu nor the islands map "
        "came up within {} frames",
        kStartupFrameLimit);
    return 1;
}

// The headless run: a script's frames (all it needs, or --frames), --frames, or up to where
// start-up lands. Returns the exit code.
int RunHeadless(Bowfolk::GameSession& session, const Watchers& watchers, const CommandLine& cmd,
                bool scripted) {
    Engine::World& world = session.world();
    if (scripted) {
        for (int i = 0; (cmd.frames < 0 || i < cmd.frames) && !world.time().quitRequested(); ++i)
            world.Frame();
        return 0;
    }
    if (cmd.frames >= 0) {
        for (int i = 0; i < cmd.frames && !world.time().quitRequested(); ++i) world.Frame();
        return 0;
    }
    return RunToLanding(session, *watchers.landing);
}

// The run's last lines: how it ran, the session and the battle, then the script's summary (a
// failed script fails the run). Returns the exit code.
int PrintSummary(Bowfolk::GameSession& session, const Watchers& watchers, Engine::ScriptedPlay* play,
                 bool played, int exitCode) {
    if (play && !play->ended())
        play->End(fmt::format("the run ended after {} frames", session.world().time().frameCount()));
    std::printf("Bowfolk %s run: %s; %s\n", played ? "windowed" : "headless", session.Summary().c_str(),
                watchers.battleTrace.Outcome().c_str());
    if (play) {
        if (!play->passed()) exitCode = 1;
        std::printf("[Script] %s\n", play->Summary().c_str());
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // A battle's first frames would otherwise pay for touching fresh memory.
    Engine::PrepareProcessForFrames();
    CommandLine cmd;
    CLI::App cli{"Bowfolk: a castle-archery game"};
    Bowfolk::AddOptions(cli, cmd);
    CLI11_PARSE(cli, argc, argv);

    std::unique_ptr<Bowfolk::GameSession> session;
    LoadedScript script = LoadScript(cmd.script, session);
    if (script.broken) return 1;
    // Pictures need a GL context: a script that takes them draws offscreen as --screenshot does.
    const bool draws = !cmd.screenshot.empty() || (script.script && script.script->HasScreenshot());

    session = Bowfolk::GameSession::Start(SessionOptions(cmd, draws));
    if (!session) return 1;
    if (session->answersConsentUnattended())
        Engine::Log::Warning(
            "[Main] Nobody answers in this run: the terms window is accepted and the consent form consented "
            "for the player (--consent ask leaves them to the script)");
    Watchers watchers(*session, cmd.frameTimes);
    ScriptRun scriptRun;
    StartScript(scriptRun, *session, script, cmd.frames);
    const bool scripted = scriptRun.play != nullptr;

    int exitCode = 0;
    bool played = false;
    if (!cmd.headless || draws) exitCode = RunWindow(session->world(), cmd, scripted, played);
    // Without a window the frames run here.
    if (!played) exitCode = RunHeadless(*session, watchers, cmd, scripted);
    exitCode = PrintSummary(*session, watchers, scriptRun.play.get(), played, exitCode);
    session->Shutdown();
    return exitCode;
}
