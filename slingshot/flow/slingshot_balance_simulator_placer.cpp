/*
 * Makes the balance simulator from its template when the scene's container initializes its
 * objects, then hands it the game settings and a copy of the upgrade tables. Initialize has two
 * outcomes: without the object or its component it logs an error and stops, and otherwise it calls
 * UseSettings once, even if the upgrade tables could not be found.
 */
#include "slingshot/flow/slingshot_balance_simulator_placer.h"

#if BOWFOLK_DEVELOPMENT
#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "persistence/settings/settings_instance.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/services/slingshot_upgrades_settings.h"
#include "slingshot/tools/slingshot_balance_simulator.h"

namespace SlingshotGame {

std::shared_ptr<const BalanceUpgradeTables> BalanceUpgradeTablesOf(const SlingshotUpgradesSettings& settings) {
    auto tables = std::make_shared<BalanceUpgradeTables>();
    const auto table = [&settings](SlingshotUpgradeType type) {
        std::vector<BalanceUpgradeLevel> levels;
        // A type without a setup gives an empty table, not an error. The levels keep the setup's
        // order, so entry 0 is the setup's first level.
        if (const SlingshotUpgradeSetup* setup = settings.SetupFor(type))
            for (const SlingshotUpgradeLevelSetup& level : setup->Levels) levels.push_back({level.Value, level.Price});
        return levels;
    };
    tables->Slingshot = table(SlingshotUpgradeType::LaunchForce);
    tables->Character = table(SlingshotUpgradeType::Aerodynamics);
    tables->Income = table(SlingshotUpgradeType::Income);
    return tables;
}

SlingshotBalanceSimulatorPlacer::SlingshotBalanceSimulatorPlacer(Engine::Injector& injector)
    : container_(&injector.container()) {}

void SlingshotBalanceSimulatorPlacer::Initialize() {
    Engine::GameObject* object = container_->InstantiateTemplate(kTemplate);
    auto* simulator = object ? object->GetComponent<SlingshotBalanceSimulator>() : nullptr;
    if (!simulator) {
        Engine::Log::Error("[SlingshotBalanceSimulatorPlacer] The balance simulator '{}' could not be made",
                           kTemplate);
        return;
    }
    std::shared_ptr<const BalanceUpgradeTables> tables;
    // Either lookup can come back empty, and the tables then stay null. UseSettings is called all
    // the same, so the simulator has to accept null tables.
    if (auto instance = container_->TryResolve<Thornvale::Settings::ISettingsInstance<SlingshotUpgradesSettings>>())
        if (const std::shared_ptr<SlingshotUpgradesSettings> settings = instance->S())
            tables = BalanceUpgradeTablesOf(*settings);
    simulator->UseSettings(container_->TryResolve<SlingshotGameSettings>(), std::move(tables));
}

void BindSlingshotBalanceSimulatorPlacer(Engine::DiContainer& container) {
    container.Bind<Engine::IInitializable>().To<SlingshotBalanceSimulatorPlacer>().AsSingle();
}

}  // namespace SlingshotGame
#endif
