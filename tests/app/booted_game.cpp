/*
 * Boots a whole game session inside the test process on a temporary data directory and lets the
 * test drive it one frame at a time. The constructor writes the boot's input files, starts the
 * session, then hooks up the battle trace and, on request, an offscreen window; the destructor
 * takes these down in a fixed order. The waiting calls end in Frame, so game time moves only while
 * a test asks for it. Objects such as the level or the players are looked up on every call, so a
 * pointer kept across frames may be out of date. The trace and the save are read back from disk.
 */
#include "tests/app/booted_game.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "app/battle_trace.h"
#include "battle/level/level.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "engine/core/world.h"
#include "engine/datetime/time_zone.h"
#include "engine/di/di_container.h"
#include "engine/di/scene_context.h"
#include "engine/ui/ui_driver.h"
#include "engine/window/gl_backend.h"
#include "framework/boot/scene_context_component.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"
#include "framework/ui/ui_menu_screen.h"
#include "game/game_session.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_value_json.h"
#include "tests/app/product_run.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace AppTestSupport {

namespace {

void WritePrefs(const std::filesystem::path& dir, const std::vector<std::pair<std::string, int>>& prefs) {
    // Without preferences no prefs.json is written at all, as on a first start.
    if (prefs.empty()) return;
    nlohmann::json entries = nlohmann::json::object();
    // The pair ("G_CurrentLevel", 3) becomes "G_CurrentLevel": {"type": "int", "value": 3}; when a
    // key comes twice the later value stands.
    for (const auto& [key, value] : prefs) entries[key] = {{"type", "int"}, {"value", value}};
    std::ofstream(dir / "prefs.json") << nlohmann::json{{"format", 1}, {"entries", entries}}.dump(2);
}

}  // namespace

BootedGame::BootedGame(BootOptions options) {
    // Both files are written before the session starts, so the boot finds them in place.
    WritePrefs(data_.path(), options.prefs);
    if (!options.remoteConfig.empty())
        std::ofstream(data_.path() / "remote-config.json") << options.remoteConfig;
    Bowfolk::GameSessionOptions session;
    session.runtime.headless = true;
    session.runtime.dataDirOverride = data_.path().string();
    session.runtime.assetsDir = TestSupport::DataSource();
    session.runtime.logToFile = false;
    session.runtime.seed = options.seed;
    // The lines stay in the capture; the test's own output stays readable.
    Engine::Log::SetConsoleEnabled(false);
    session_ = Bowfolk::GameSession::Start(std::move(session));
    // After a failed start trace_ and backend_ stay null. Frame, Now, world and project
    // dereference the session, so a test checks started() or a false RunUntilPlayersFirstTurn
    // first.
    if (!session_) return;
    // The executable's battle trace, wired as it wires it: from the project container's start on.
    trace_ = std::make_unique<Bowfolk::BattleTrace>(
        world(), session_->runtime().dataDirectory().PathOf("trace/battle.jsonl"));
    watchProject_ = session_->projectCreated().Subscribe(
        [this](Engine::DiContainer& container) { trace_->Watch(container); });
    // A project container that exists by now is attached directly; the subscription above handles
    // those created later.
    if (Engine::DiContainer* container = session_->project()) trace_->Attach(*container);
    if (options.draws) {
        Engine::WindowOptions window;
        window.visible = false;
        backend_ = Engine::GlBackend::Create(world(), window);
    }
}

BootedGame::~BootedGame() {
    // The handler captures `this` and uses trace_, so it is cut off before trace_ is reset.
    watchProject_.Disconnect();
    // The backend goes before the world, the trace before the containers it listens to.
    backend_.reset();
    // The trace is still alive during the shutdown, because containers it listens to may signal
    // while they close.
    if (session_) session_->Shutdown();
    trace_.reset();
    session_.reset();
    // The console switch is shared by the process: left off, it would silence the tests that run
    // after this one.
    Engine::Log::SetConsoleEnabled(true);
}

bool BootedGame::RunUntilPlayersFirstTurn(int maxFrames) {
    if (!session_) return false;
    return RunUntil(
        [this] {
            // Looked up anew before each frame, since there is no level until the battle provides
            // one. Team 0 is the player's.
            Bowfolk::Level* l = level();
            return l && l->TurnTeam() == 0;
        },
        maxFrames);
}

void BootedGame::Frame() {
    if (backend_) backend_->PumpEvents();
    world().Frame();
}

bool BootedGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    // One last check, so a condition met by the very last frame counts. With maxFrames 0 the
    // condition is tested once and no frame is played.
    return done();
}

bool BootedGame::ReachMenu(int maxFrames) {
    Engine::UiDriver ui(world());
    if (!RunUntil([&] { return ui.IsActive("UIMenuScreen/PlayButton"); }, maxFrames)) return false;
    RunFor(0.6);
    CloseMenuPopups();
    return true;
}

bool BootedGame::PlayFromMenu(int maxFrames) {
    if (!ReachMenu(maxFrames)) return false;
    Engine::UiDriver ui(world());
    // A failed click returns at once. The wait for the turn has its own default limit; maxFrames
    // bounds only the wait for the menu.
    return ui.Click("UIMenuScreen/PlayButton") && RunUntilPlayersFirstTurn();
}

int BootedGame::CloseMenuPopups() {
    // 90 frames of 1/60 s are the second and a half of quiet; 3600 frames, a minute, end the loop
    // even if popups keep coming.
    constexpr int kQuietFrames = 90;
    constexpr int kMostFrames = 3600;
    int closed = 0;
    int quiet = 0;
    for (int frame = 0; frame < kMostFrames && quiet < kQuietFrames; ++frame) {
        bool any = false;
        for (Thornvale::UI::UIController* ui : world().FindObjectsOfType<Thornvale::UI::UIController>())
            for (Thornvale::UI::UIScreen* screen : ui->ActiveScreens()) {
                // A screen may take several frames to close; skipping it keeps it from being
                // closed and counted twice.
                if (!screen || screen->IsClosing()) continue;
                // The menu and the game screen are what popups lie on, so they stay open.
                if (dynamic_cast<Thornvale::UI::UIMenuScreen*>(screen) ||
                    dynamic_cast<Thornvale::UI::UIGameScreen*>(screen))
                    continue;
                screen->Close(false);
                ++closed;
                any = true;
            }
        Frame();
        // A single closed popup starts the quiet count over, which catches popups that open one
        // after another.
        quiet = any ? 0 : quiet + 1;
    }
    return closed;
}

void BootedGame::RunFor(double seconds) {
    const double end = Now() + seconds;
    // A frame's delta is 1/60 s: the time never stalls, so the loop ends.
    while (Now() < end - 1e-9) Frame();
}

double BootedGame::Now() const {
    return session_->runtime().world().time().timeAsDouble();
}

Engine::World& BootedGame::world() {
    return session_->world();
}

Engine::DiContainer& BootedGame::project() {
    return *session_->project();
}

Engine::DiContainer* BootedGame::battleScene() {
    // The battle scene's context is the one that binds the volley controller.
    for (auto* context : world().FindObjectsOfType<Bowfolk::SceneContextComponent>())
        if (Engine::SceneContext* scene = context->context())
            if (scene->container().TryResolve<Bowfolk::BarrageController>()) return &scene->container();
    return nullptr;
}

Bowfolk::Level* BootedGame::level() {
    // Null at any stage gives null: no session, no project container, no provider, or a provider
    // without a level yet.
    Engine::DiContainer* container = session_ ? session_->project() : nullptr;
    auto provider = container ? container->TryResolve<Thornvale::Core::IProvider<Bowfolk::Level>>() : nullptr;
    return provider ? provider->instance() : nullptr;
}

Bowfolk::PlayerController* BootedGame::player() {
    return world().FindObjectOfType<Bowfolk::PlayerController>();
}

Bowfolk::AIController* BootedGame::enemy() {
    return world().FindObjectOfType<Bowfolk::AIController>();
}

nlohmann::json BootedGame::SaveDocument() {
    const std::filesystem::path file = dataDir() / "save.dat";
    auto packer = project().TryResolve<Thornvale::Saves::ISavePacker>();
    if (!packer || !std::filesystem::exists(file)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    Engine::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        std::optional<Thornvale::Saves::SaveValue> document = packer->Unpack(bytes);
        if (!document) return nullptr;
        // The save goes through JSON text with UTC as its zone, so the result does not hang on the
        // machine's own time zone.
        return nlohmann::json::parse(
            Thornvale::Saves::SaveValueJson::Dump(*document, Engine::TimeZone::Utc(), -1));
    } catch (const std::exception&) {
        // A file that cannot be unpacked or parsed counts as not there yet, so callers can play a
        // frame and ask again.
        return nullptr;
    }
}

std::vector<nlohmann::json> BootedGame::Trace() const {
    return AppTestSupport::ReadJsonLines(data_.path() / "trace/battle.jsonl");
}

std::string BootedGame::Summary() const {
    if (!session_) return "the session did not start";
    std::string text = session_->Summary();
    for (const std::string& line : log_.Lines(Engine::LogLevel::Error)) text += "\n[E] " + line;
    return text;
}

std::vector<nlohmann::json> Lines(const std::vector<nlohmann::json>& trace, const std::string& signal,
                                  size_t from) {
    std::vector<nlohmann::json> found;
    // A line without a signal reads as "" and is passed over; a `from` beyond the end gives an
    // empty list.
    for (size_t i = from; i < trace.size(); ++i)
        if (trace[i].value("signal", "") == signal) found.push_back(trace[i]);
    return found;
}

size_t IndexOf(const std::vector<nlohmann::json>& trace, const std::string& signal) {
    for (size_t i = 0; i < trace.size(); ++i)
        if (trace[i].value("signal", "") == signal) return i;
    return trace.size();
}

}  // namespace AppTestSupport
