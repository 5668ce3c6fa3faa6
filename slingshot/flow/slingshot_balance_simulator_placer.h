#pragma once
// Development builds only: a release knows nothing of the balance simulator, so the slingshot
// scene's data cannot carry it; a development build places it from code.
#if BOWFOLK_DEVELOPMENT
#include <memory>
#include <string_view>

#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "slingshot/tools/slingshot_balance_records.h"

namespace SlingshotGame {

class SlingshotUpgradesSettings;

// The launch-force, aerodynamics and income tables of the upgrade settings, as the simulator's
// careers read them.
std::shared_ptr<const BalanceUpgradeTables> BalanceUpgradeTablesOf(const SlingshotUpgradesSettings& settings);

// Puts the balance simulator into the slingshot scene when the scene's context starts, with the
// upgrade tables of the mode's upgrade settings.
class SlingshotBalanceSimulatorPlacer final : public Engine::IInitializable {
public:
    static constexpr std::string_view kTemplate = "Slingshot/Debug/BalanceSimulator";

    explicit SlingshotBalanceSimulatorPlacer(Engine::Injector& injector);
    void Initialize() override;

private:
    Engine::DiContainer* container_;
};

// Binds the placer in the slingshot scene's container.
void BindSlingshotBalanceSimulatorPlacer(Engine::DiContainer& container);

}  // namespace SlingshotGame
#endif
