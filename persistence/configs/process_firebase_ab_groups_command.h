#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"
#include "persistence/configs/analytics_game_event_tracker.h"
#include "persistence/configs/firebase_ab_group_service.h"

namespace Platform {
class RemoteConfig;
}

namespace Bowfolk::Firebase {

// Start-up step: reads the remote test groups from the remote-config client's active values
// ("ab_group", else "ab_groups"), applies them and sends one "ab_group" event per change.
// It goes on at once; a missing client or key changes nothing.
class ProcessFirebaseAbGroupsCommand final : public Thornvale::Core::LockableCommand {
public:
    static constexpr std::array<std::string_view, 2> RemoteKeys{"ab_group", "ab_groups"};

    void Inject(Engine::Injector& injector);

    std::shared_ptr<FirebaseAbGroupService> AbGroupService;
    std::shared_ptr<IAnalyticsGameEventTracker> AnalyticsGameEventTracker;
    std::shared_ptr<Platform::RemoteConfig> RemoteConfig;

protected:
    void Execute() override;

private:
    std::vector<std::string> tags{"am"};
};

}  // namespace Bowfolk::Firebase
