#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/boot/i_late_initializable.h"

namespace Bowfolk {
class LevelService;
}
namespace Engine {
class IClock;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Bowfolk {
class FeaturesConfig;
namespace Save {
class AdDailyRewardSave;
}
}  // namespace Thornvale::Bowfolk

namespace Thornvale::Bowfolk::Flow {

// Starts the entry-popup chain once at start-up when the free daily reward is unlocked and due,
// so that a player who opens the game gets the popup without waiting for a menu visit.
class FreeRewardStartupPresenter final : public Engine::IInitializable, public Core::ILateInitializable {
public:
    void Inject(Engine::Injector& injector);
    // The saved level and free reward progress are not loaded yet when the container
    // initialises: the decision waits for the late initialisation of the start-up.
    void Initialize() override {}
    // Fires StartEntryPopupsChain(false, none, false) when the free reward is unlocked and due.
    void LateInitialize() override;

    std::shared_ptr<Engine::SignalBus> SignalBus;
    std::shared_ptr<Save::AdDailyRewardSave> AdDailyRewardSave;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig;
    std::shared_ptr<::Bowfolk::LevelService> LevelService;
    std::shared_ptr<Engine::IClock> Clock;
};

}  // namespace Thornvale::Bowfolk::Flow
