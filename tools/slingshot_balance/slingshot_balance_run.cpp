/*
 * Plays the presets' careers on one level area without the game running. Run checks the preset and
 * the area number, reads the settings, builds a private world with a container, loads the area
 * into it and lets a simulator component on the area's root do the calculation. Failures before
 * that come back as an empty result with a text in `error`. Line and Json only format the finished
 * Outcome and need no world.
 */
#include "tools/slingshot_balance/slingshot_balance_run.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "battle/battle_registration.h"
#include "collection/collection_registration.h"
#include "economy/economy_registration.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/framework_registration.h"
#include "meta/meta_registration.h"
#include "persistence/persistence_registration.h"
#include "screens/screens_registration.h"
#include "slingshot/flow/slingshot_balance_simulator_placer.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/services/slingshot_upgrades_settings.h"
#include "slingshot/slingshot_registration.h"
#include "slingshot/tools/slingshot_balance_simulator.h"
#include "slingshot/world/level_saveable_registry.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_markers_registry.h"
#include "slingshot/world/slingshot_theme_holder.h"
#include "framework/commands/provider.h"

namespace Bowfolk::SlingshotBalanceRun {

namespace {

// A file that cannot be opened, broken text and a document that is no object all end as nullopt,
// since parsing without exceptions yields a discarded value.
std::optional<nlohmann::json> ReadDocument(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    return document;
}

// Reads a settings file into a fresh T through its Visit method. Returns null and sets `error`
// when the file is missing or holds no JSON object.
template <typename T>
std::shared_ptr<T> ReadSettings(const std::filesystem::path& dataDir, std::string_view name, std::string& error) {
    const std::filesystem::path file = dataDir / (std::string(name) + ".json");
    std::ifstream in(file);
    const Engine::Json document = Engine::Json::parse(in, nullptr, false);
    if (!document.is_object()) {
        error = fmt::format("'{}' can not be read", file.string());
        return nullptr;
    }
    auto settings = std::make_shared<T>();
    Engine::JsonReaderOptions options;
    // The file may hold members that T does not visit; these pass without a warning.
    options.warnUnknownMembers = false;
    Engine::JsonReader reader(document, options);
    settings->Visit(reader);
    return settings;
}

}  // namespace

std::vector<std::string> PresetNames() {
    std::vector<std::string> names;
    for (const SlingshotGame::PlayerPreset& preset : SlingshotGame::DefaultPlayerPresets())
        names.push_back(preset.Name);
    return names;
}

// An empty preset means the whole default set. The order of the steps matters: component types,
// asset root and bindings must be in place before the area is instantiated, and the simulator
// needs its settings before the world steps.
std::optional<Outcome> Run(const std::filesystem::path& dataDir, int area, const std::string& preset,
                           std::string& error) {
    using SlingshotGame::SlingshotBalanceSimulator;
    std::vector<SlingshotGame::PlayerPreset> presets = SlingshotGame::DefaultPlayerPresets();
    if (!preset.empty()) {
        // Drops the presets with another name, so an unknown name leaves the list empty, which is
        // reported as an error.
        std::erase_if(presets, [&](const SlingshotGame::PlayerPreset& p) { return p.Name != preset; });
        if (presets.empty()) {
            error = fmt::format("no preset is named '{}'", preset);
            return std::nullopt;
        }
    }
    const std::optional<nlohmann::json> collection =
        ReadDocument(dataDir / "Settings/SlingshotLevelAreaCollection.json");
    // A collection that could not be read becomes a null value, which fails the array test below
    // and is reported as 0 areas.
    const nlohmann::json levels = collection ? collection->value("Levels", nlohmann::json::array()) : nlohmann::json();
    // The tests run from left to right: the size is asked only of an array and the entry only
    // within range. Area is 1-based, so area 1 reads index 0, and with 5 levels area 6 is refused.
    if (!levels.is_array() || area < 1 || area > static_cast<int>(levels.size()) ||
        !levels[static_cast<size_t>(area - 1)].is_string()) {
        error = fmt::format("there is no area {} in the level collection ({} areas)", area,
                            levels.is_array() ? levels.size() : 0);
        return std::nullopt;
    }
    Outcome outcome;
    outcome.area = levels[static_cast<size_t>(area - 1)].get<std::string>();

    // Both files are read before either result is tested. If both fail, `error` names the second
    // one.
    auto gameSettings = ReadSettings<SlingshotGame::SlingshotGameSettings>(
        dataDir, SlingshotBalanceSimulator::GameSettingsPath, error);
    auto upgradesSettings = ReadSettings<SlingshotGame::SlingshotUpgradesSettings>(
        dataDir, SlingshotBalanceSimulator::UpgradesSettingsPath, error);
    if (!gameSettings || !upgradesSettings) return std::nullopt;

    // The careers fly on the game's own physics step.
    float fixedStep = 0.02f;
    // The time settings are optional: without the file, or without a numeric fixedTimestep, the
    // step stays at 0.02.
    if (const std::optional<nlohmann::json> time = ReadDocument(dataDir / "Settings/TimeSettings.json"))
        if (time->contains("fixedTimestep") && (*time)["fixedTimestep"].is_number())
            fixedStep = (*time)["fixedTimestep"].get<float>();

    // Declared before the container, so it is destroyed after it. The instantiator bound in the
    // container refers to this world.
    Engine::World world;
    world.time().SetFixedDeltaTime(fixedStep);
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
    Engine::RegisterEngineComponents(registry);
    // The area's objects are made of the types of every layer up to the slingshot's.
    Bowfolk::RegisterFrameworkComponents(registry);
    Bowfolk::RegisterPersistenceComponents(registry);
    Bowfolk::RegisterBattleComponents(registry);
    Bowfolk::RegisterEconomyComponents(registry);
    Bowfolk::RegisterScreensComponents(registry);
    Bowfolk::RegisterCollectionComponents(registry);
    Bowfolk::RegisterMetaComponents(registry);
    Bowfolk::RegisterSlingshotComponents(registry);
    // The template below is looked up by name, so the store has to know the data directory first.
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dataDir);
    Engine::DiContainer container;
    container.SetWorld(world);
    container.Bind<Engine::ITemplateInstantiator>().FromInstance(
        std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
    // The registries the area's objects register with; the tool reads none of them.
    Thornvale::Core::BindProvider<SlingshotGame::LevelSaveableRegistry>(container);
    Thornvale::Core::BindProvider<SlingshotGame::SlingshotLevelMarkersRegistry>(container);
    Thornvale::Core::BindProvider<SlingshotGame::SlingshotThemeHolder>(container);
    gameSettings->UseWorld(&world);

    Engine::GameObject* root = container.InstantiateTemplate(outcome.area);
    // A template that cannot be instantiated and one without the level component end in the same
    // error.
    SlingshotGame::SlingshotLevelArea* level = root ? root->GetComponent<SlingshotGame::SlingshotLevelArea>() : nullptr;
    if (!level) {
        error = fmt::format("'{}' is no level area", outcome.area);
        return std::nullopt;
    }
    // The stuntman's own sweep is what stops a predicted flight.
    if (SlingshotGame::SlingshotStuntman* stuntman = level->Stuntman())
        stuntman->Use(gameSettings, nullptr, nullptr);
    // Added to the loaded root at run time, so the area's template does not need to carry a
    // simulator.
    auto* simulator = root->AddComponent<SlingshotBalanceSimulator>();
    simulator->collectRuntimeFlightData = false;
    simulator->playerPresets = presets;
    simulator->UseSettings(gameSettings, SlingshotGame::BalanceUpgradeTablesOf(*upgradesSettings));
    // The step comes after presets and settings are set, so whatever the simulator does when it
    // starts already finds them.
    world.Step(1);
    simulator->Validate();
    simulator->CalculateBalance();
    // Target and results are taken over into the outcome here, as the world and the simulator in
    // it end with this function.
    outcome.targetDistance = simulator->TargetDistance();
    outcome.results = simulator->Results();
    return outcome;
}

// A failed career has no distance worth printing, so its label stands alone.
std::string Line(const SlingshotGame::SimulationResult& result) {
    if (!result.Error.empty()) return result.GetLabel();
    return result.GetLabel() + " | final distance " + SlingshotGame::InvariantNumber(result.FinalDistance, 3) + " m";
}

std::string Json(const Outcome& outcome) {
    nlohmann::json presets = nlohmann::json::array();
    for (const SlingshotGame::SimulationResult& r : outcome.results) {
        nlohmann::json item = {{"name", r.PresetName},
                               {"label", r.GetLabel()},
                               {"attempts", r.Attempts},
                               {"reachedTarget", r.ReachedTarget},
                               {"slingshotLevel", r.SlingshotLevel},
                               {"characterLevel", r.CharacterLevel},
                               {"incomeLevel", r.IncomeLevel},
                               {"finalDistance", r.FinalDistance}};
        // Present only for a failed career, so a reader can test for the member itself. The other
        // members are written either way.
        if (!r.Error.empty()) item["error"] = r.Error;
        presets.push_back(std::move(item));
    }
    return nlohmann::json{{"area", outcome.area}, {"targetDistance", outcome.targetDistance}, {"presets", presets}}
        .dump(2);
}

}  // namespace Bowfolk::SlingshotBalanceRun
