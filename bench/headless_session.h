#pragma once
// The whole game started headless for a benchmark, as the executable starts it: the repository's
// data, no log file, seed 1, on the given data folder.
#include <memory>
#include <string>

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

}  // namespace BenchSupport
