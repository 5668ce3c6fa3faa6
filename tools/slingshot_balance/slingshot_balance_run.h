#pragma once
// The balance tool's work, as a library the tests run too: a headless world with one level area
// of the shipped data, the mode's two settings assets, and the balance simulator placed on the
// area, run over the player presets.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "slingshot/tools/slingshot_balance_records.h"

namespace Bowfolk::SlingshotBalanceRun {

struct Outcome {
    // The area's asset name, "Slingshot/Areas/Area_01".
    std::string area;
    float targetDistance = 0.0f;
    std::vector<SlingshotGame::SimulationResult> results;
};

// The names of the simulator's starting presets, in their order.
std::vector<std::string> PresetNames();

// The careers of the presets (of the one named, when `preset` is not empty) on the 1-based area
// number of the level collection. Nothing and one error line in `error` when the area, a
// settings asset or the preset can not be had.
std::optional<Outcome> Run(const std::filesystem::path& dataDir, int area, const std::string& preset,
                           std::string& error);

// One preset's line: its label and the last attempt's distance.
std::string Line(const SlingshotGame::SimulationResult& result);

// The outcome as a JSON document (one object per preset).
std::string Json(const Outcome& outcome);

}  // namespace Bowfolk::SlingshotBalanceRun
