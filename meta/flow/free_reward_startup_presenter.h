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
class GameStagesSave;
}  // namespace Save
}  // namespace Thornvale::Bowfolk

namespace Thornvale::Bowfolk::Flow {

// Starts the entry-popup chain once at start-up when the free daily reward is unlocked and due,
// so that a player who opens the game gets the popup without waiting for a menu visit. A start-up
// that ends in the main menu needs none: the menu's arrival starts the chain a few frames later,
// and a firing of its own on the loading screen would run a second chain for the same arrival.
class FreeRewardStartupPresenter final : public Engine::IInitializable, public Core::ILateInitializable {
public:
    void Inject(Engine::Injector& injector);
    // The saved level and free reward progress are not loaded yet when the container
    // initialises: the decision waits for the late initialisation of the start-up.
    void Initialize() override {}
    // Fires StartEntryPopupsChain(false, none, false) when the free reward is unlocked and due
    // and the start-up goes straight into a battle (the first level, or a fast restart).
    void LateInitialize() override;
    // Whether the level the start-up loads opens the main menu, which starts the chain itself.
    bool StartupEndsInTheMenu() const;

    std::shared_ptr<Engine::SignalBus> SignalBus;
    std::shared_ptr<Save::AdDailyRewardSave> AdDailyRewardSave;
    std::shared_ptr<Save::GameStagesSave> GameStagesSave;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig;
    std::shared_ptr<::Bowfolk::LevelService> LevelService;
    std::shared_ptr<Engine::IClock> Clock;
};

}  // namespace Thornvale::Bowfolk::Flow
