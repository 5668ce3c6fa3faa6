#pragma once
#include <memory>

#include "engine/routines/task.h"
#include "framework/commands/lockable_command.h"

namespace Engine {
class Injector;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk::Notifications {
class NotificationPermissionChecker;
class NotificationPermissionSave;
}  // namespace Thornvale::Bowfolk::Notifications

namespace Thornvale::Bowfolk::Meta::DailyRewards {

class DailyRewards;

// The menu's popup chain step for the calendar: when the calendar is open and a day can be
// taken, shows the calendar window; after a claim, may ask for the notification permission.
// Holds the chain until both have closed, and lets it go on whatever goes wrong.
class ShowDailyRewardCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<Thornvale::Bowfolk::Meta::DailyRewards::DailyRewards> DailyRewards;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController;
    std::shared_ptr<Thornvale::Bowfolk::Notifications::NotificationPermissionSave> NotificationPermissionSave;
    std::shared_ptr<Thornvale::Bowfolk::Notifications::NotificationPermissionChecker>
        NotificationPermissionChecker;

protected:
    void Execute() override;

private:
    static Engine::Task<void> Show(std::shared_ptr<ShowDailyRewardCommand> self);
    Engine::Task<void> AskForPermission();
    Thornvale::UI::UIController* Controller() const;
};

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
