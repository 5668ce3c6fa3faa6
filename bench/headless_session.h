#pragma once
// The whole game started headless for a benchmark, as the executable starts it: the repository's
// data, no log file, seed 1, on the given data folder.
#include <memory>
#include <string>

#include "engine/app/scripted_play.h"
#include "engine/core/connection.h"
#include "engine/di/di_container.h"
#include "game/game_session.h"

namespace BenchSupport {

inline std::unique_ptr<Bowfolk::GameSession> StartHeadless(const std::string& dataDir) {
    Bowfolk::GameSessionOptions options;
    options.runtime.headless = true;
    options.runtime.dataDirOverride = dataDir;
    options.runtime.assetsDir = BOWFOLK_ASSET_DIR;
    options.runtime.logToFile = false;
    options.runtime.seed = 1;
    return Bowfolk::GameSession::Start(std::move(options));
}

// A script played over a started session: it hears the signals of the project container there is
// now and of every one made later.
struct ScriptOverSession {
    ScriptOverSession(Bowfolk::GameSession& session, const Engine::PlayScript& script)
        : play(session.world(), script) {
        watch = session.projectCreated().Subscribe(
            [this](Engine::DiContainer& container) { play.WatchSignals(container.signalBus()); });
        if (Engine::DiContainer* project = session.project()) play.WatchSignals(project->signalBus());
    }
    Engine::ScriptedPlay play;
    Engine::Connection watch;
};

}  // namespace BenchSupport
