#pragma once
#include <memory>

#include "engine/datetime/date_time.h"
#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "framework/commands/lockable_command.h"

namespace Bowfolk {
class LevelService;
namespace Signals {
class StartEntryPopupsChain;
}
}  // namespace Bowfolk
namespace Engine {
class IClock;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
namespace Save {
class AdDailyRewardSave;
}
}  // namespace Thornvale::Bowfolk
namespace Meta::DailyReward {
class ChainRewardsCollection;
}

namespace Thornvale::Bowfolk::Flow {

// The entry-popup step of the free daily reward: once per run of the game, from its unlock
// level on, when no offer popup is up and a new chain is due, it holds the chain while the
// free daily reward popup is open.
class ShowFreeRewardCommand final : public Core::LockableCommand {
public:
    // The show reason the popup reports when this step opens it.
    static constexpr const char* kShowReason = "launch";

    // Whether the free reward is due: a chain not begun, whose next proposal time (never set
    // counts as now) is not after `localNow`, the device's local time.
    static bool RewardsAvailable(const Save::AdDailyRewardSave& save, Engine::DateTime localNow);
    // The same for the injected save at the clock's local time.
    bool RewardsAvailable() const;

    // Set the first time the step shows its popup in this process.
    static inline bool shownThisSession = false;
    // For tests, which play several runs of the game in one process.
    static void ResetSession() { shownThisSession = false; }

    void Inject(Engine::Injector& injector);

    std::shared_ptr<Core::IProvider<Thornvale::UI::UIController>> UIController;
    std::shared_ptr<Save::AdDailyRewardSave> AdDailyRewardSave;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig;
    std::shared_ptr<::Bowfolk::LevelService> LevelService;
    std::shared_ptr<const ::Bowfolk::Signals::StartEntryPopupsChain> Signal;
    std::shared_ptr<Engine::IClock> Clock;
    // Optional: with no chain authored the popup would have nothing to offer.
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<::Meta::DailyReward::ChainRewardsCollection>>
        Chains;

protected:
    void Execute() override;
};

// The local time of a clock, or the minimum time without one.
Engine::DateTime LocalNow(const Engine::IClock* clock);

}  // namespace Thornvale::Bowfolk::Flow
