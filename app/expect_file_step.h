#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/app/play_script.h"

namespace Bowfolk {

// Reads the "expectFile" script step, {"step": "expectFile", "file": "trace/ads.jsonl",
// "contains": "...", "lacks": "..."}: a file of the data directory (a trace, the save) holds
// every "contains" line fragment and no "lacks" one (each a text or a list of texts). A missing
// file holds nothing. `pathOf` gives the file's path in the running game's data directory.
Engine::CustomStepReader ExpectFileStep(std::function<std::filesystem::path(std::string_view)> pathOf);

}  // namespace Bowfolk
